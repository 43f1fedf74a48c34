/*
 * Implements the larger B2Vec2 operations: the ring of pooled temporaries, matrix products,
 * normalising and the text form. The pooled getters draw from getFromPool, which moves the shared
 * index pooli.
 */
#include "box2D/common/math/B2Vec2.h"

#include <charconv>

#include "box2D/common/math/B2Mat22.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::common::math {

std::deque<B2Vec2> B2Vec2::pool;
int B2Vec2::pooli = 0;

B2Vec2& B2Vec2::getFromPool() {
  // Indices run from 0 to 500: once pooli reaches 501 it wraps, and the vector lent first is
  // zeroed and lent again.
  if (pooli > POOL_LIMIT) pooli = 0;
  if (pooli < static_cast<int>(pool.size())) {
    B2Vec2& v = pool[static_cast<size_t>(pooli)];
    v.x = 0.0;
    v.y = 0.0;
    ++pooli;
    return v;
  }
  pool.emplace_back(0.0, 0.0);
  ++pooli;
  return pool.back();
}

B2Vec2& B2Vec2::getNegativePooled() const {
  // Read before getFromPool, which may hand out and zero this very vector.
  double nx = -x, ny = -y;
  B2Vec2& v = getFromPool();
  v.x = nx;
  v.y = ny;
  return v;
}

B2Vec2& B2Vec2::copyPooled() const {
  double cx = x, cy = y;
  B2Vec2& v = getFromPool();
  v.x = cx;
  v.y = cy;
  return v;
}

void B2Vec2::mulM(const B2Mat22& A) {
  double tX = x;
  x = A.col1.x * tX + A.col2.x * y;
  y = A.col1.y * tX + A.col2.y * y;
}

void B2Vec2::mulTM(const B2Mat22& A) {
  double tX = B2Math::dot(*this, A.col1);
  // x is written last because both dot products read the old vector.
  y = B2Math::dot(*this, A.col2);
  x = tX;
}

double B2Vec2::normalize() {
  double len = std::sqrt(x * x + y * y);
  // A vector this short stays unchanged; otherwise (3, 4) becomes (0.6, 0.8) and 5 is returned.
  if (len < B2Math::MIN_VALUE) return 0.0;
  double invLength = 1.0 / len;
  x *= invLength;
  y *= invLength;
  return len;
}

double B2Vec2::winding(const B2Vec2& b, const B2Vec2& c) const {
  B2Vec2 ab = b.copy();
  ab.subtract(*this);
  B2Vec2 bc = c.copy();
  bc.subtract(b);
  return ab.perpDot(bc);
}

bool B2Vec2::isValid() const { return B2Math::isValid(x) && B2Math::isValid(y); }

std::string numberToText(double v) {
  if (v != v) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Keeps 100000 from printing as 1e+05; the bound keeps the cast within long long.
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(buf, r.ptr);
  }
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string B2Vec2::toString() const { return "(" + numberToText(x) + ", " + numberToText(y) + ")"; }

}  // namespace box2D::common::math

#pragma once

#include <cmath>
#include <deque>
#include <string>

namespace box2D::common::math {

class B2Mat22;

// Two-component physics vector. Owners keep vectors by value and hand out
// references, so a change through one holder is seen by every holder.
class B2Vec2 {
 public:
  double x = 0.0;
  double y = 0.0;

  B2Vec2() = default;
  B2Vec2(double x_, double y_) : x(x_), y(y_) {}
  explicit B2Vec2(double x_) : x(x_), y(0.0) {}

  void setZero() {
    x = 0.0;
    y = 0.0;
  }
  void set(double x_ = 0.0, double y_ = 0.0) {
    x = x_;
    y = y_;
  }
  void setV(const B2Vec2& v) {
    x = v.x;
    y = v.y;
  }
  B2Vec2 getNegative() const { return B2Vec2(-x, -y); }
  B2Vec2& getNegativePooled() const;
  void negativeSelf() {
    x = -x;
    y = -y;
  }
  static B2Vec2 make(double x_, double y_) { return B2Vec2(x_, y_); }
  B2Vec2 copy() const { return B2Vec2(x, y); }
  B2Vec2& copyPooled() const;
  void add(const B2Vec2& v) {
    x += v.x;
    y += v.y;
  }
  void subtract(const B2Vec2& v) {
    x -= v.x;
    y -= v.y;
  }
  void multiply(double a) {
    x *= a;
    y *= a;
  }
  void mulM(const B2Mat22& A);
  void mulTM(const B2Mat22& A);
  void crossVF(double s) {
    double tX = x;
    x = s * y;
    y = -s * tX;
  }
  void crossFV(double s) {
    double tX = x;
    x = -s * y;
    y = s * tX;
  }
  void minV(const B2Vec2& b) {
    x = x < b.x ? x : b.x;
    y = y < b.y ? y : b.y;
  }
  void maxV(const B2Vec2& b) {
    x = x > b.x ? x : b.x;
    y = y > b.y ? y : b.y;
  }
  void abs() {
    if (x < 0) x = -x;
    if (y < 0) y = -y;
  }
  double length() const { return std::sqrt(x * x + y * y); }
  double lengthSquared() const { return x * x + y * y; }
  double normalize();
  double perpDot(const B2Vec2& b) const { return x * b.y - y * b.x; }
  double winding(const B2Vec2& b, const B2Vec2& c) const;
  bool isValid() const;
  std::string toString() const;
  void reset() {
    x = 0.0;
    y = 0.0;
  }

  // Pool of temporary vectors: a ring of at most 501 vectors that are lent
  // out zeroed and handed out again after a wrap or a rewind. Addresses of
  // pooled vectors stay stable for the life of the process.
  static constexpr int POOL_LIMIT = 500;
  static std::deque<B2Vec2> pool;
  static int pooli;
  static void freePool() { pooli = 0; }
  static B2Vec2& getFromPool();
};

// Three-component sibling used by the joints' 3x3 solves.
class B2Vec3 {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  B2Vec3() = default;
  B2Vec3(double x_, double y_ = 0.0, double z_ = 0.0) : x(x_), y(y_), z(z_) {}

  void setZero() {
    x = 0.0;
    y = 0.0;
    z = 0.0;
  }
  void set(double x_, double y_, double z_) {
    x = x_;
    y = y_;
    z = z_;
  }
  void setV(const B2Vec3& v) {
    x = v.x;
    y = v.y;
    z = v.z;
  }
  B2Vec3 getNegative() const { return B2Vec3(-x, -y, -z); }
  void negativeSelf() {
    x = -x;
    y = -y;
    z = -z;
  }
  B2Vec3 copy() const { return B2Vec3(x, y, z); }
  void add(const B2Vec3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
  }
  void subtract(const B2Vec3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
  }
  void multiply(double a) {
    x *= a;
    y *= a;
    z *= a;
  }
};

// The system's default text form of a number (whole values without a
// fraction, others in their shortest round-trip form).
std::string numberToText(double v);

}  // namespace box2D::common::math

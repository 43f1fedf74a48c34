/*
 * Implements convex polygons, with boxes and two-vertex edges as special cases, stored as local
 * vertices and one outward normal per edge. Normal i belongs to the edge from vertex i to the
 * next, wrapping at the end, and the queries rely on counter-clockwise order. The setters drop the
 * kept world form and then write the points; worldForm later rebuilds it for a given transform and
 * hands out pointers into it. The ray, point and buoyancy queries instead bring their input into
 * the local frame and work on the stored points directly.
 */
#include "box2D/collision/shapes/B2PolygonShape.h"

#include <cmath>
#include <cstring>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision::shapes {

using common::B2Settings;
using common::math::B2Mat22;
using common::math::B2Math;
using B2Vec2 = common::math::B2Vec2;

namespace {
// Factor in the mass and centroid sums. Multiplying by it can differ in the last bit from dividing
// by 3.0, as computeSubmergedArea does, so swapping one form for the other may change results.
constexpr double k_inv3 = 0.3333333333333333;
}

B2PolygonShape::B2PolygonShape() { m_type = e_polygonShape; }

std::unique_ptr<B2Shape> B2PolygonShape::copy() const {
  auto s = std::make_unique<B2PolygonShape>();
  s->set(*this);
  return s;
}

// A shape of another kind passes on only its base part; the points here then stay as they were.
// The count is set before reserve so that both arrays have room for the loop.
void B2PolygonShape::set(const B2Shape& other) {
  forgetWorldForm();
  B2Shape::set(other);
  auto* other2 = dynamic_cast<const B2PolygonShape*>(&other);
  if (!other2) return;
  m_centroid.setV(other2->m_centroid);
  m_vertexCount = other2->m_vertexCount;
  reserve(m_vertexCount);
  for (int32_t i = 0; i < m_vertexCount; ++i) {
    m_vertices[static_cast<size_t>(i)].setV(other2->m_vertices[static_cast<size_t>(i)]);
    m_normals[static_cast<size_t>(i)].setV(other2->m_normals[static_cast<size_t>(i)]);
  }
}

namespace {
// Local directions first, then the moved vertices, normals and directions:
// the expressions of the narrow phase, term for term.
// The local directions depend on the points only and are left as they are
// unless asked for.
void fillWorldForm(const B2PolygonShape& shape, const common::math::B2Transform& xf, B2Vec2* out,
                   bool localTangentsToo) {
  // The buffer holds four blocks of n vectors. For a box, 0-3 are local directions, 4-7 world
  // vertices, 8-11 world normals and 12-15 world directions. formIn relies on the same layout, so
  // the two must change together.
  const size_t n = static_cast<size_t>(shape.m_vertexCount);
  B2Vec2* localTangents = out;
  B2Vec2* vertices = out + n;
  B2Vec2* normals = out + 2 * n;
  B2Vec2* tangents = out + 3 * n;
  // Skipping this is valid only if the first block still holds the directions of the current
  // points, because the loop below reads them.
  if (localTangentsToo) {
    for (size_t i = 0; i < n; ++i) {
      const B2Vec2& v = shape.m_vertices[i];
      const B2Vec2& next = shape.m_vertices[i + 1 < n ? i + 1 : 0];
      B2Vec2 t(next.x - v.x, next.y - v.y);
      t.normalize();
      localTangents[i] = t;
    }
  }
  const B2Mat22& r = xf.R;
  for (size_t i = 0; i < n; ++i) {
    const B2Vec2& v = shape.m_vertices[i];
    const B2Vec2& t = localTangents[i];
    vertices[i].x = xf.position.x + (r.col1.x * v.x + r.col2.x * v.y);
    vertices[i].y = xf.position.y + (r.col1.y * v.x + r.col2.y * v.y);
    // Normals and directions are rotated but not translated, unlike the vertices.
    const B2Vec2& nl = shape.m_normals[i];
    normals[i].x = r.col1.x * nl.x + r.col2.x * nl.y;
    normals[i].y = r.col1.y * nl.x + r.col2.y * nl.y;
    tangents[i].x = r.col1.x * t.x + r.col2.x * t.y;
    tangents[i].y = r.col1.y * t.x + r.col2.y * t.y;
  }
}

// The form only points into data: it goes stale when that buffer is refilled and dangles when it
// is resized or destroyed. The centroid alone is held by value.
B2PolygonShape::WorldForm formIn(const B2Vec2* data, size_t n, const B2Vec2& centroid) {
  B2PolygonShape::WorldForm form;
  form.centroid = centroid;
  form.localTangents = data;
  form.vertices = data + n;
  form.normals = data + 2 * n;
  form.tangents = data + 3 * n;
  return form;
}

B2Vec2 movedCentroid(const B2PolygonShape& shape, const common::math::B2Transform& xf) {
  const B2Vec2& c = shape.m_centroid;
  return B2Vec2(xf.position.x + (xf.R.col1.x * c.x + xf.R.col2.x * c.y),
                xf.position.y + (xf.R.col1.y * c.x + xf.R.col2.y * c.y));
}

// sameBits compares raw bytes, and padding bytes would have no defined value.
static_assert(sizeof(common::math::B2Transform) == 6 * sizeof(double), "a transform is six doubles, no padding");
// Stricter than == on the numbers: 0.0 and -0.0 count as different, which merely costs a refill.
bool sameBits(const common::math::B2Transform& a, const common::math::B2Transform& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Keeps the form of the last transform and rebuilds it only when the transform's bits change or
// the form was dropped. Though const, it writes members, so calls on one shape must not overlap
// between threads. The returned pointers show other values after a call with another transform.
B2PolygonShape::WorldForm B2PolygonShape::worldForm(const B2Transform& xf) const {
  const size_t n = static_cast<size_t>(m_vertexCount);
  if (!m_worldKept || !sameBits(m_worldXf, xf)) {
    if (m_world.size() < 4 * n) m_world.resize(4 * n);
    // Local directions do not depend on the transform, so they survive a move of the body and are
    // computed again only after the points change.
    fillWorldForm(*this, xf, m_world.data(), !m_localTangentsKept);
    m_localTangentsKept = true;
    m_worldCentroid = movedCentroid(*this, xf);
    m_worldXf = xf;
    m_worldKept = true;
  }
  return formIn(m_world.data(), n, m_worldCentroid);
}

// Leaves the kept form alone and writes to the caller's buffer, so forms for two transforms can
// exist side by side. The directions are computed on each call, since the buffer may hold another
// shape's data.
B2PolygonShape::WorldForm B2PolygonShape::worldFormInto(const B2Transform& xf, std::vector<B2Vec2>& buffer) const {
  const size_t n = static_cast<size_t>(m_vertexCount);
  if (buffer.size() < 4 * n) buffer.resize(4 * n);
  fillWorldForm(*this, xf, buffer.data(), true);
  return formIn(buffer.data(), n, movedCentroid(*this, xf));
}

// True only for the exact layout setAsBox writes. A box (2, 1) passes with v0 = (-2, -1) and v2 =
// (2, 1); the same box listed from another corner fails. Comparisons are exact, so a rounding
// difference in any vertex or normal also gives false.
bool B2PolygonShape::computeCentredBox() const {
  if (m_vertexCount != 4) return false;
  const B2Vec2& v0 = m_vertices[0];
  const B2Vec2& v1 = m_vertices[1];
  const B2Vec2& v2 = m_vertices[2];
  const B2Vec2& v3 = m_vertices[3];
  const bool vertices =
      v0.x == -v2.x && v0.y == -v2.y && v1.x == v2.x && v1.y == -v2.y && v3.x == -v2.x && v3.y == v2.y;
  auto is = [](const B2Vec2& n, double x, double y) { return n.x == x && n.y == y; };
  return vertices && is(m_normals[0], 0.0, -1.0) && is(m_normals[1], 1.0, 0.0) && is(m_normals[2], 0.0, 1.0) &&
         is(m_normals[3], -1.0, 0.0);
}

// Grows both arrays together so one index serves vertices and normals. It does not shrink them:
// after a change to fewer vertices the old entries remain, and m_vertexCount, not size(), tells
// how many count.
void B2PolygonShape::reserve(int32_t count) {
  forgetWorldForm();
  for (int32_t i = static_cast<int32_t>(m_vertices.size()); i < count; ++i) {
    m_vertices.emplace_back();
    m_normals.emplace_back();
  }
}

void B2PolygonShape::setAsArray(const std::vector<B2Vec2>& vertices, int32_t vertexCount) {
  std::vector<B2Vec2> v(vertices.begin(), vertices.end());
  setAsVector(v, vertexCount);
}

// Points must form a convex outline in counter-clockwise order. A count of 0 takes the whole
// array.
void B2PolygonShape::setAsVector(const std::vector<B2Vec2>& vertices, int32_t vertexCount) {
  forgetWorldForm();
  if (vertexCount == 0) vertexCount = static_cast<int32_t>(vertices.size());
  B2Settings::b2Assert(2 <= vertexCount);
  m_vertexCount = vertexCount;
  reserve(vertexCount);
  // A count larger than the array given fails when the missing vertex is read.
  for (int32_t i = 0; i < m_vertexCount; ++i)
    m_vertices[static_cast<size_t>(i)].setV(vertices.at(static_cast<size_t>(i)));
  for (int32_t i = 0; i < m_vertexCount; ++i) {
    int32_t i1 = i;
    int32_t i2 = i + 1 < m_vertexCount ? i + 1 : 0;
    B2Vec2 edge = B2Math::subtractVV(m_vertices[static_cast<size_t>(i2)], m_vertices[static_cast<size_t>(i1)]);
    // An edge needs length to have a normal, so neighbouring points, the last and first included,
    // must not coincide.
    B2Settings::b2Assert(edge.lengthSquared() > B2Math::MIN_VALUE);
    B2Vec2& n = m_normals[static_cast<size_t>(i)];
    // Crossing with 1.0 turns the edge clockwise by 90 degrees: (2, 0) becomes (0, -2), which
    // points outward from the bottom edge of a counter-clockwise polygon.
    n.setV(B2Math::crossVF(edge, 1.0));
    n.normalize();
  }
  m_centroid = computeCentroid(m_vertices, m_vertexCount);
}

// Takes half sizes: (2, 1) gives a box 4 wide and 2 high. The normals are written as exact
// constants, which computeCentredBox compares against.
void B2PolygonShape::setAsBox(double hx, double hy) {
  forgetWorldForm();
  m_vertexCount = 4;
  reserve(4);
  m_vertices[0].set(-hx, -hy);
  m_vertices[1].set(hx, -hy);
  m_vertices[2].set(hx, hy);
  m_vertices[3].set(-hx, hy);
  m_normals[0].set(0.0, -1.0);
  m_normals[1].set(1.0, 0.0);
  m_normals[2].set(0.0, 1.0);
  m_normals[3].set(-1.0, 0.0);
  m_centroid.setZero();
}

// Builds the box around the origin, then turns it by angle, in radians, and moves it to center; a
// null center means the origin. The centre is the centroid by symmetry, so no area sum is needed.
void B2PolygonShape::setAsOrientedBox(double hx, double hy, const B2Vec2* center, double angle) {
  forgetWorldForm();
  m_vertexCount = 4;
  reserve(4);
  m_vertices[0].set(-hx, -hy);
  m_vertices[1].set(hx, -hy);
  m_vertices[2].set(hx, hy);
  m_vertices[3].set(-hx, hy);
  m_normals[0].set(0.0, -1.0);
  m_normals[1].set(1.0, 0.0);
  m_normals[2].set(0.0, 1.0);
  m_normals[3].set(-1.0, 0.0);
  B2Vec2 c = center ? *center : B2Vec2(0.0, 0.0);
  m_centroid.setV(c);
  common::math::B2Transform xf;
  xf.position.setV(c);
  xf.R.set(angle);
  for (size_t i = 0; i < 4; ++i) {
    m_vertices[i] = B2Math::mulX(xf, m_vertices[i]);
    m_normals[i] = B2Math::mulMV(xf.R, m_normals[i]);
  }
}

// A two-vertex polygon with opposite normals, one for each side. The points must differ for the
// normal to have a direction. The centroid is the midpoint, because the area sum in
// computeCentroid is zero for two points.
void B2PolygonShape::setAsEdge(const B2Vec2& v1, const B2Vec2& v2) {
  forgetWorldForm();
  m_vertexCount = 2;
  reserve(2);
  m_vertices[0].setV(v1);
  m_vertices[1].setV(v2);
  m_centroid.x = 0.5 * (v1.x + v2.x);
  m_centroid.y = 0.5 * (v1.y + v2.y);
  m_normals[0] = B2Math::crossVF(B2Math::subtractVV(v2, v1), 1.0);
  m_normals[0].normalize();
  m_normals[1].x = -m_normals[0].x;
  m_normals[1].y = -m_normals[0].y;
}

// This and the factories below return a new shape owned by the caller and have the same
// preconditions as the setters they call.
std::unique_ptr<B2PolygonShape> B2PolygonShape::asArray(const std::vector<B2Vec2>& vertices, int32_t vertexCount) {
  auto s = std::make_unique<B2PolygonShape>();
  s->setAsArray(vertices, vertexCount);
  return s;
}

std::unique_ptr<B2PolygonShape> B2PolygonShape::asVector(const std::vector<B2Vec2>& vertices, int32_t vertexCount) {
  auto s = std::make_unique<B2PolygonShape>();
  s->setAsVector(vertices, vertexCount);
  return s;
}

std::unique_ptr<B2PolygonShape> B2PolygonShape::asBox(double hx, double hy) {
  auto s = std::make_unique<B2PolygonShape>();
  s->setAsBox(hx, hy);
  return s;
}

std::unique_ptr<B2PolygonShape> B2PolygonShape::asOrientedBox(double hx, double hy, const B2Vec2* center,
                                                              double angle) {
  auto s = std::make_unique<B2PolygonShape>();
  s->setAsOrientedBox(hx, hy, center, angle);
  return s;
}

std::unique_ptr<B2PolygonShape> B2PolygonShape::asEdge(const B2Vec2& v1, const B2Vec2& v2) {
  auto s = std::make_unique<B2PolygonShape>();
  s->setAsEdge(v1, v2);
  return s;
}

bool B2PolygonShape::testPoint(const B2Transform& xf, const B2Vec2& p) const {
  const B2Mat22& tMat = xf.R;
  double tX = p.x - xf.position.x;
  double tY = p.y - xf.position.y;
  // The dot products with the columns apply the inverse rotation, which moves one point instead of
  // all the vertices.
  double pLocalX = tX * tMat.col1.x + tY * tMat.col1.y;
  double pLocalY = tX * tMat.col2.x + tY * tMat.col2.y;
  for (int32_t i = 0; i < m_vertexCount; ++i) {
    const B2Vec2& tVec = m_vertices[static_cast<size_t>(i)];
    const B2Vec2& n = m_normals[static_cast<size_t>(i)];
    double dot = n.x * (pLocalX - tVec.x) + n.y * (pLocalY - tVec.y);
    // Being outside one edge is enough to reject; a point exactly on an edge has dot 0 and counts
    // as inside.
    if (dot > 0.0) return false;
  }
  return true;
}

// Clips the ray against each edge's half-plane, with lower as the latest entry and upper as the
// earliest exit. For a box (1, 1) and a ray (-3, 0) to (3, 0), the left edge gives -2 / -6, so
// lower = 1/3, and the right edge 4 / 6, so upper = 2/3. The hit is at 1/3 with normal (-1, 0).
bool B2PolygonShape::rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const {
  double lower = 0.0;
  double upper = input.maxFraction;
  const B2Mat22& tMat = transform.R;
  double tX = input.p1.x - transform.position.x;
  double tY = input.p1.y - transform.position.y;
  double p1X = tX * tMat.col1.x + tY * tMat.col1.y;
  double p1Y = tX * tMat.col2.x + tY * tMat.col2.y;
  tX = input.p2.x - transform.position.x;
  tY = input.p2.y - transform.position.y;
  double p2X = tX * tMat.col1.x + tY * tMat.col1.y;
  double p2Y = tX * tMat.col2.x + tY * tMat.col2.y;
  double dX = p2X - p1X;
  double dY = p2Y - p1Y;
  int32_t index = -1;
  for (int32_t i = 0; i < m_vertexCount; ++i) {
    const B2Vec2& tVec = m_vertices[static_cast<size_t>(i)];
    const B2Vec2& n = m_normals[static_cast<size_t>(i)];
    double numerator = n.x * (tVec.x - p1X) + n.y * (tVec.y - p1Y);
    double denominator = n.x * dX + n.y * dY;
    if (denominator == 0.0) {
      // The ray runs parallel to this edge, so a start outside it can never get in.
      if (numerator < 0.0) return false;
    } else {
      // The denominator is negative here, so this test means numerator / denominator > lower
      // without dividing.
      if (denominator < 0.0 && numerator < lower * denominator) {
        lower = numerator / denominator;
        index = i;
      } else if (denominator > 0.0 && numerator < upper * denominator) {
        upper = numerator / denominator;
      }
    }
    if (lower - B2Math::MIN_VALUE > upper) return false;
  }
  // No entering edge was recorded if the ray starts inside the polygon, and that counts as no hit.
  if (index >= 0) {
    output.fraction = lower;
    const B2Vec2& n = m_normals[static_cast<size_t>(index)];
    output.normal.x = tMat.col1.x * n.x + tMat.col2.x * n.y;
    output.normal.y = tMat.col1.y * n.x + tMat.col2.y * n.y;
    return true;
  }
  return false;
}

void B2PolygonShape::computeAABB(B2AABB& aabb, const B2Transform& xf) const {
  const B2Mat22& tMat = xf.R;
  // Seeds the bounds with a real vertex; at() throws when the polygon has no vertices yet.
  const B2Vec2& v0 = m_vertices.at(0);
  double lowerX = xf.position.x + (tMat.col1.x * v0.x + tMat.col2.x * v0.y);
  double lowerY = xf.position.y + (tMat.col1.y * v0.x + tMat.col2.y * v0.y);
  double upperX = lowerX;
  double upperY = lowerY;
  for (int32_t i = 1; i < m_vertexCount; ++i) {
    const B2Vec2& v = m_vertices[static_cast<size_t>(i)];
    double vX = xf.position.x + (tMat.col1.x * v.x + tMat.col2.x * v.y);
    double vY = xf.position.y + (tMat.col1.y * v.x + tMat.col2.y * v.y);
    lowerX = B2Math::min(lowerX, vX);
    lowerY = B2Math::min(lowerY, vY);
    upperX = B2Math::max(upperX, vX);
    upperY = B2Math::max(upperY, vY);
  }
  // Widens the box by the shape's radius on all sides.
  aabb.lowerBound.x = lowerX - m_radius;
  aabb.lowerBound.y = lowerY - m_radius;
  aabb.upperBound.x = upperX + m_radius;
  aabb.upperBound.y = upperY + m_radius;
}

void B2PolygonShape::computeMass(B2MassData& massData, double density) const {
  // An edge has no area, and the division by area below would fail for it.
  if (m_vertexCount == 2) {
    massData.center.x = 0.5 * (m_vertices[0].x + m_vertices[1].x);
    massData.center.y = 0.5 * (m_vertices[0].y + m_vertices[1].y);
    massData.mass = 0.0;
    massData.I = 0.0;
    return;
  }
  double centerX = 0.0;
  double centerY = 0.0;
  double area = 0.0;
  double I = 0.0;
  double p1X = 0.0;
  double p1Y = 0.0;
  const double k = k_inv3;
  // Sums signed triangles from the local origin to each edge. Where the origin lies outside the
  // polygon, the surplus cancels through negative areas. Clockwise points would give a negative
  // mass.
  for (int32_t i = 0; i < m_vertexCount; ++i) {
    const B2Vec2& p2 = m_vertices[static_cast<size_t>(i)];
    const B2Vec2& p3 = i + 1 < m_vertexCount ? m_vertices[static_cast<size_t>(i + 1)] : m_vertices[0];
    double e1X = p2.x - p1X;
    double e1Y = p2.y - p1Y;
    double e2X = p3.x - p1X;
    double e2Y = p3.y - p1Y;
    double D = e1X * e2Y - e1Y * e2X;
    double triangleArea = 0.5 * D;
    area += triangleArea;
    centerX += (p1X + p2.x + p3.x) * (triangleArea * k);
    centerY += (p1Y + p2.y + p3.y) * (triangleArea * k);
    double px = p1X;
    double py = p1Y;
    double ex1 = e1X;
    double ey1 = e1Y;
    double ex2 = e2X;
    double ey2 = e2Y;
    // Second moments of x and y over the triangle, divided by D. For a box (1, 1), the bottom edge
    // has D = 2, intx2 = 1/12 and inty2 = 1/4, adding 2/3; four edges give 8/3, the inertia about
    // the local origin at density 1.
    double intx2 = k * (0.25 * (ex1 * ex1 + ex2 * ex1 + ex2 * ex2) + (px * ex1 + px * ex2)) + 0.5 * px * px;
    double inty2 = k * (0.25 * (ey1 * ey1 + ey2 * ey1 + ey2 * ey2) + (py * ey1 + py * ey2)) + 0.5 * py * py;
    I += D * (intx2 + inty2);
  }
  massData.mass = density * area;
  centerX *= 1.0 / area;
  centerY *= 1.0 / area;
  massData.center.set(centerX, centerY);
  massData.I = density * I;
}

double B2PolygonShape::computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf,
                                            B2Vec2& c) const {
  // Moves the surface line into the local frame, so the vertices need no transform until the final
  // centre.
  B2Vec2 normalL = B2Math::mulTMV(xf.R, normal);
  double offsetL = offset - B2Math::dot(normal, xf.position);
  std::vector<double> depths(static_cast<size_t>(m_vertexCount > 0 ? m_vertexCount : 0));
  int32_t diveCount = 0;
  int32_t intoIndex = -1;
  int32_t outoIndex = -1;
  bool lastSubmerged = false;
  for (int32_t i = 0; i < m_vertexCount; ++i) {
    depths[static_cast<size_t>(i)] = B2Math::dot(normalL, m_vertices[static_cast<size_t>(i)]) - offsetL;
    bool isSubmerged = depths[static_cast<size_t>(i)] < -B2Math::MIN_VALUE;
    // Records where the outline crosses the surface: intoIndex is the last dry vertex before a wet
    // one, outoIndex the last wet one before a dry one. The closing edge from the last vertex to
    // the first is not seen here.
    if (i > 0) {
      if (isSubmerged) {
        if (!lastSubmerged) {
          intoIndex = i - 1;
          diveCount++;
        }
      } else {
        if (lastSubmerged) {
          outoIndex = i - 1;
          diveCount++;
        }
      }
    }
    lastSubmerged = isSubmerged;
  }
  switch (diveCount) {
    // No crossing means wholly wet or wholly dry. With density 1 the mass equals the area; when
    // dry, c stays unset.
    case 0:
      if (lastSubmerged) {
        B2MassData md;
        computeMass(md, 1.0);
        c.setV(B2Math::mulX(xf, md.center));
        return md.mass;
      }
      return 0.0;
    case 1:
      // One crossing found means the other lies on the closing edge. For a box (1, 1) with normal
      // (0, 1) and offset 0 the depths are -1, -1, 1, 1: outoIndex is 1 and intoIndex becomes 3.
      if (intoIndex == -1) intoIndex = m_vertexCount - 1;
      else outoIndex = m_vertexCount - 1;
      break;
    default: break;
  }
  const int32_t n = m_vertexCount;
  int32_t intoIndex2 = (intoIndex + 1) % n;
  int32_t outoIndex2 = (outoIndex + 1) % n;
  auto at = [&](int32_t i) -> const B2Vec2& { return m_vertices.at(static_cast<size_t>(i)); };
  auto depth = [&](int32_t i) { return depths.at(static_cast<size_t>(i)); };
  // Fraction along the edge at which the depth reaches zero. In the box example both are 0.5,
  // giving the crossings (-1, 0) and (1, 0).
  double intoLambda = (0.0 - depth(intoIndex)) / (depth(intoIndex2) - depth(intoIndex));
  double outoLambda = (0.0 - depth(outoIndex)) / (depth(outoIndex2) - depth(outoIndex));
  B2Vec2 intoVec((1.0 - intoLambda) * at(intoIndex).x + intoLambda * at(intoIndex2).x,
                 (1.0 - intoLambda) * at(intoIndex).y + intoLambda * at(intoIndex2).y);
  B2Vec2 outoVec((1.0 - outoLambda) * at(outoIndex).x + outoLambda * at(outoIndex2).x,
                 (1.0 - outoLambda) * at(outoIndex).y + outoLambda * at(outoIndex2).y);
  double area = 0.0;
  B2Vec2 center(0.0, 0.0);
  B2Vec2 p2 = at(intoIndex2);
  int32_t i = intoIndex2;
  // Fans out from intoVec over the wet vertices and ends at outoVec, which stands in for the dry
  // vertex at outoIndex2. The box example adds two triangles of area 1, half of the box's 4.
  while (i != outoIndex2) {
    i = (i + 1) % n;
    B2Vec2 p3 = i == outoIndex2 ? outoVec : at(i);
    double triangleArea = 0.5 * ((p2.x - intoVec.x) * (p3.y - intoVec.y) - (p2.y - intoVec.y) * (p3.x - intoVec.x));
    area += triangleArea;
    center.x += (intoVec.x + p2.x + p3.x) * triangleArea / 3.0;
    center.y += (intoVec.y + p2.y + p3.y) * triangleArea / 3.0;
    p2 = p3;
  }
  center.multiply(1.0 / area);
  c.setV(B2Math::mulX(xf, center));
  return area;
}

// Index of the vertex farthest along d, which is in the local frame and need not have unit length.
// On a tie the lowest index wins, because only a greater value replaces the best.
int32_t B2PolygonShape::getSupport(const B2Vec2& d) const {
  int32_t bestIndex = 0;
  double bestValue = m_vertices.at(0).x * d.x + m_vertices[0].y * d.y;
  for (int32_t i = 1; i < m_vertexCount; ++i) {
    double value = m_vertices[static_cast<size_t>(i)].x * d.x + m_vertices[static_cast<size_t>(i)].y * d.y;
    if (value > bestValue) {
      bestIndex = i;
      bestValue = value;
    }
  }
  return bestIndex;
}

// The reference points into m_vertices, so it shows later changes to the points and must not
// outlive the shape.
const B2Vec2& B2PolygonShape::getSupportVertex(const B2Vec2& d) const {
  return m_vertices[static_cast<size_t>(getSupport(d))];
}

// Area-weighted mean of the triangle centres, with the same fan from the local origin as
// computeMass. The signed area must not be zero. Winding does not matter here, since both sums
// change sign together.
B2Vec2 B2PolygonShape::computeCentroid(const std::vector<B2Vec2>& vs, int32_t count) {
  B2Vec2 c(0.0, 0.0);
  double area = 0.0;
  double p1X = 0.0;
  double p1Y = 0.0;
  const double inv3 = k_inv3;
  for (int32_t i = 0; i < count; ++i) {
    const B2Vec2& p2 = vs.at(static_cast<size_t>(i));
    const B2Vec2& p3 = i + 1 < count ? vs.at(static_cast<size_t>(i + 1)) : vs.at(0);
    double e1X = p2.x - p1X;
    double e1Y = p2.y - p1Y;
    double e2X = p3.x - p1X;
    double e2Y = p3.y - p1Y;
    double D = (e1X * e2Y - e1Y * e2X);
    double triangleArea = 0.5 * D;
    area += triangleArea;
    c.x += (p1X + p2.x + p3.x) * (triangleArea * inv3);
    c.y += (p1Y + p2.y + p3.y) * (triangleArea * inv3);
  }
  c.x *= 1.0 / area;
  c.y *= 1.0 / area;
  return c;
}

// Tries each edge as the box's x axis and measures the points in that frame. Neighbouring points
// must differ, or the axis is divided by a zero length. A count of 0 or less leaves obb as it was.
void B2PolygonShape::computeOBB(B2OBB& obb, const std::vector<B2Vec2>& vs, int32_t count) {
  if (count <= 0) return;
  std::vector<B2Vec2> p(static_cast<size_t>(count) + 1);
  for (int32_t i = 0; i < count; ++i) p[static_cast<size_t>(i)] = vs.at(static_cast<size_t>(i));
  // Repeats the first point at the end so that the closing edge needs no wrap-around index.
  p[static_cast<size_t>(count)] = p[0];
  double minArea = B2Math::MAX_VALUE;
  for (int32_t i = 1; i <= count; ++i) {
    const B2Vec2& root = p[static_cast<size_t>(i - 1)];
    double uxX = p[static_cast<size_t>(i)].x - root.x;
    double uxY = p[static_cast<size_t>(i)].y - root.y;
    double length = std::sqrt(uxX * uxX + uxY * uxY);
    uxX /= length;
    uxY /= length;
    double uyX = -uxY;
    double uyY = uxX;
    double lowerX = B2Math::MAX_VALUE;
    double lowerY = B2Math::MAX_VALUE;
    double upperX = -B2Math::MAX_VALUE;
    double upperY = -B2Math::MAX_VALUE;
    for (int32_t j = 0; j < count; ++j) {
      double dX = p[static_cast<size_t>(j)].x - root.x;
      double dY = p[static_cast<size_t>(j)].y - root.y;
      double rX = uxX * dX + uxY * dY;
      double rY = uyX * dX + uyY * dY;
      if (rX < lowerX) lowerX = rX;
      if (rY < lowerY) lowerY = rY;
      if (rX > upperX) upperX = rX;
      if (rY > upperY) upperY = rY;
    }
    double area = (upperX - lowerX) * (upperY - lowerY);
    // A later edge must beat the best area by more than 5 percent: after 10, an area of 9.6 is
    // ignored and 9.4 is taken. Near ties thus keep the earlier orientation, and the result can be
    // slightly larger than the smallest box.
    if (area < 0.95 * minArea) {
      minArea = area;
      obb.R.col1.x = uxX;
      obb.R.col1.y = uxY;
      obb.R.col2.x = uyX;
      obb.R.col2.y = uyY;
      // The middle is found in the edge's frame, relative to root, and then rotated back into the
      // frame of the points. Extents are half sizes.
      double centerX = 0.5 * (lowerX + upperX);
      double centerY = 0.5 * (lowerY + upperY);
      const common::math::B2Mat22& tMat = obb.R;
      obb.center.x = root.x + (tMat.col1.x * centerX + tMat.col2.x * centerY);
      obb.center.y = root.y + (tMat.col1.y * centerX + tMat.col2.y * centerY);
      obb.extents.x = 0.5 * (upperX - lowerX);
      obb.extents.y = 0.5 * (upperY - lowerY);
    }
  }
}

}  // namespace box2D::collision::shapes

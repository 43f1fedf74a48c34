#pragma once

#include <vector>

#include "box2D/collision/B2OBB.h"
#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision::shapes {

// Solid convex polygon: counter-clockwise vertices, the outward unit normal
// of each edge and the centroid. The vertex and normal arrays only grow;
// m_vertexCount says how many entries are in use.
class B2PolygonShape : public B2Shape {
 public:
  B2PolygonShape();

  std::unique_ptr<B2Shape> copy() const override;
  void set(const B2Shape& other) override;

  void setAsArray(const std::vector<B2Vec2>& vertices, int32_t vertexCount = 0);
  void setAsVector(const std::vector<B2Vec2>& vertices, int32_t vertexCount = 0);
  void setAsBox(double hx, double hy);
  // Without a centre the box is centred on the local origin.
  void setAsOrientedBox(double hx, double hy, const B2Vec2* center = nullptr, double angle = 0.0);
  void setAsEdge(const B2Vec2& v1, const B2Vec2& v2);

  static std::unique_ptr<B2PolygonShape> asArray(const std::vector<B2Vec2>& vertices, int32_t vertexCount = 0);
  static std::unique_ptr<B2PolygonShape> asVector(const std::vector<B2Vec2>& vertices, int32_t vertexCount = 0);
  static std::unique_ptr<B2PolygonShape> asBox(double hx, double hy);
  static std::unique_ptr<B2PolygonShape> asOrientedBox(double hx, double hy, const B2Vec2* center = nullptr,
                                                       double angle = 0.0);
  static std::unique_ptr<B2PolygonShape> asEdge(const B2Vec2& v1, const B2Vec2& v2);

  bool testPoint(const B2Transform& xf, const B2Vec2& p) const override;
  bool rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const override;
  void computeAABB(B2AABB& aabb, const B2Transform& xf) const override;
  void computeMass(B2MassData& massData, double density) const override;
  double computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf, B2Vec2& c) const override;

  int32_t getVertexCount() const { return m_vertexCount; }
  // The writable views forget the kept world form: the caller may move points.
  std::vector<B2Vec2>& getVertices() {
    forgetWorldForm();
    return m_vertices;
  }
  const std::vector<B2Vec2>& getVertices() const { return m_vertices; }
  std::vector<B2Vec2>& getNormals() {
    forgetWorldForm();
    return m_normals;
  }
  const std::vector<B2Vec2>& getNormals() const { return m_normals; }
  int32_t getSupport(const B2Vec2& d) const;
  const B2Vec2& getSupportVertex(const B2Vec2& d) const;
  bool validate() const { return false; }
  void reserve(int32_t count);

  static B2Vec2 computeCentroid(const std::vector<B2Vec2>& vs, int32_t count);
  static void computeOBB(B2OBB& obb, const std::vector<B2Vec2>& vs, int32_t count);

  // Centroid, vertices, edge normals and edge directions moved by one
  // transform, as the narrow phase works them out. In a step a body's shape
  // meets several others, and each meeting moved the same points again. Each
  // value comes from the same expression on the same numbers, so it has the
  // same bits. The pointers stay good until the shape is asked for another
  // transform or its points are set again.
  struct WorldForm {
    B2Vec2 centroid;
    const B2Vec2* vertices = nullptr;
    const B2Vec2* normals = nullptr;
    // Each edge's unit direction from its first vertex to the next, in the
    // shape's own frame and moved.
    const B2Vec2* localTangents = nullptr;
    const B2Vec2* tangents = nullptr;
  };
  // The form for xf: the one kept when xf is the same in every bit.
  WorldForm worldForm(const B2Transform& xf) const;
  // The form for xf written into a buffer of 4 * vertex count entries,
  // nothing kept (for a shape met with itself).
  WorldForm worldFormInto(const B2Transform& xf, std::vector<B2Vec2>& buffer) const;

  // The first vertex of least dot product with a direction in the shape's
  // own frame, as the narrow phase's separating-axis search takes it.
  int32_t lowestVertex(double x, double y) const {
    if (isCentredBox()) return lowestBoxVertex(x, y);
    int32_t index = 0;
    double minDot = common::math::B2Math::MAX_VALUE;
    for (int32_t i = 0; i < m_vertexCount; ++i) {
      const B2Vec2& v = m_vertices[static_cast<size_t>(i)];
      const double dot = v.x * x + v.y * y;
      if (dot < minDot) {
        minDot = dot;
        index = i;
      }
    }
    return index;
  }
  // The first edge whose normal has the greatest dot product with a
  // direction in the shape's own frame, and the first of the least, as the
  // separating-axis search and the incident edge search take them.
  int32_t highestNormal(double x, double y) const { return extremeNormal<true>(x, y); }
  int32_t lowestNormal(double x, double y) const { return extremeNormal<false>(x, y); }

  B2Vec2 m_centroid;
  std::vector<B2Vec2> m_vertices;
  std::vector<B2Vec2> m_normals;
  int32_t m_vertexCount = 0;

 private:
  template <bool Highest>
  int32_t extremeNormal(double x, double y) const {
    double dots[4];
    const bool box = boxNormalDots(x, y, dots);
    int32_t index = 0;
    double best = Highest ? -common::math::B2Math::MAX_VALUE : common::math::B2Math::MAX_VALUE;
    for (int32_t i = 0; i < m_vertexCount; ++i) {
      const double dot = box ? dots[i] : normalDot(i, x, y);
      if (Highest ? dot > best : dot < best) {
        best = dot;
        index = i;
      }
    }
    return index;
  }
  // Called by everything that sets the points.
  void forgetWorldForm() {
    m_worldKept = false;
    m_localTangentsKept = false;
    m_boxKnown = false;
  }

  // Vertices (-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy) and normals (0, -1),
  // (1, 0), (0, 1), (-1, 0) in this order, as setAsBox makes them: a dot
  // product with a vertex is then one of -(a + b), a - b, a + b, -(a - b) for
  // a = hx * x, b = hy * y, each equal to the product sum over the vertex
  // (rounding is symmetric in sign), so two products and two sums pick the
  // same vertex as the loop; with a normal it is a sum of the direction's
  // components, one of them negated or not, and the other times 0.
  bool isCentredBox() const {
    if (!m_boxKnown) {
      m_centredBox = computeCentredBox();
      m_boxKnown = true;
    }
    return m_centredBox;
  }
  bool computeCentredBox() const;
  double normalDot(int32_t i, double x, double y) const {
    const B2Vec2& n = m_normals[static_cast<size_t>(i)];
    return n.x * x + n.y * y;
  }
  // The normals' dot products for a centred box, false for another shape.
  bool boxNormalDots(double x, double y, double (&dots)[4]) const {
    if (!isCentredBox()) return false;
    const double zeroX = 0.0 * x;
    const double zeroY = 0.0 * y;
    dots[0] = zeroX + -y;
    dots[1] = x + zeroY;
    dots[2] = zeroX + y;
    dots[3] = -x + zeroY;
    return true;
  }
  int32_t lowestBoxVertex(double x, double y) const {
    const double a = m_vertices[2].x * x;
    const double b = m_vertices[2].y * y;
    const double sum = a + b;
    const double difference = a - b;
    const double dots[4] = {-sum, difference, sum, -difference};
    int32_t index = 0;
    double minDot = common::math::B2Math::MAX_VALUE;
    for (int32_t i = 0; i < 4; ++i) {
      if (dots[i] < minDot) {
        minDot = dots[i];
        index = i;
      }
    }
    return index;
  }

  mutable B2Transform m_worldXf;
  mutable bool m_worldKept = false;
  mutable bool m_localTangentsKept = false;
  mutable bool m_boxKnown = false;
  mutable bool m_centredBox = false;
  // Local directions, then world vertices, normals and directions.
  mutable std::vector<B2Vec2> m_world;
  mutable B2Vec2 m_worldCentroid;
};

}  // namespace box2D::collision::shapes

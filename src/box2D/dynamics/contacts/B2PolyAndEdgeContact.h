/*
 * Declares the collider for an edge against a polygon and the small records passed between its
 * steps. Each separation pass fills an EPAxis, the better axis decides the ReferenceFace, and
 * pairs of ClipVertex carry the other shape's segment through two clips. The working data is
 * static and shared by all instances, while the vertex pointers, the side and the radius belong to
 * each contact.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "box2D/collision/B2ContactID.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/math/B2Mat22.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics::contacts {

// A clipped point of the polygon-edge collider with its feature id.
class ClipVertex {
 public:
  void set(const ClipVertex& other) {
    v.x = other.v.x;
    v.y = other.v.y;
    id.set_key(other.id.get_key());
    id.indexA = other.id.indexA;
    id.indexB = other.id.indexB;
    id.typeA = other.id.typeA;
    id.typeB = other.id.typeB;
  }

  common::math::B2Vec2 v;
  collision::B2ContactID id;
};

// The face that the other shape's segment is clipped against, in the edge's frame. A point is
// within a side when its dot product with that side normal does not exceed the matching offset.
class ReferenceFace {
 public:
  int32_t i1 = 0;
  int32_t i2 = 0;
  common::math::B2Vec2 v1;
  common::math::B2Vec2 v2;
  common::math::B2Vec2 normal;
  common::math::B2Vec2 sideNormal1;
  double sideOffset1 = 0.0;
  common::math::B2Vec2 sideNormal2;
  double sideOffset2 = 0.0;
};

enum class Type { UNKNOWN = 0, EDGE_A = 1, EDGE_B = 2 };

class EPAxis {
 public:
  Type type = Type::UNKNOWN;
  // For EDGE_A, 0 is the front and 1 the back; for EDGE_B it is the polygon's face. A search that
  // finds no face leaves -1.
  int32_t index = 0;
  double separation = 0.0;
};

// Room for the polygon in the edge's frame. Polygons are built with any
// number of vertices, so the collider grows this to fit.
class TempPolygon {
 public:
  TempPolygon() : vertices(32), normals(32) {}
  std::vector<common::math::B2Vec2> vertices;
  std::vector<common::math::B2Vec2> normals;
  // Number of entries in use, which may be less than the size of the vectors.
  int32_t count = 0;
};

// An edge (fixture A, whatever order the factory passes) and a polygon
// (fixture B). The collision normal is chosen with the edge's neighbour
// vertices so polygons slide over the joints of a chain.
class B2PolyAndEdgeContact : public B2Contact {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Mat22 = common::math::B2Mat22;
  using B2Transform = common::math::B2Transform;
  using ClipVertices = std::array<ClipVertex, 2>;

  static B2Contact* create(void* allocator);
  static void destroy(B2Contact* contact, void* allocator);
  void reset(B2Fixture* fixtureA = nullptr, B2Fixture* fixtureB = nullptr) override;
  void evaluate() override;

  void b2CollidePolyAndEdge(collision::B2Manifold& manifold, const collision::shapes::B2EdgeShape& edgeA,
                            const B2Transform& xfA, const collision::shapes::B2PolygonShape& polygonB,
                            const B2Transform& xfB);
  void computeEdgeSeparation(EPAxis& axis);
  void computePolygonSeparation(EPAxis& axis);
  static int32_t clipSegmentToLine(ClipVertices& vOut, const ClipVertices& vIn, const B2Vec2& normal, double offset,
                                   int32_t vertexIndexA);

  void multiplyRotationVector(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const;
  void multiplyRotationVectorInverse(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const;
  void multiplyRotationsInverse(const B2Mat22& A, const B2Mat22& B, B2Mat22& out) const;
  void multiplyTransformVector(const B2Transform& T, const B2Vec2& v, B2Vec2& out) const;
  void multiplyTransformsInverse(const B2Transform& A, const B2Transform& B, B2Transform& out) const;

  // Borrowed from the edge shape and set again by each collision, so they are not freed here. m_v0
  // and m_v3 are read only when the edge has those neighbours.
  const B2Vec2* m_v0 = nullptr;
  const B2Vec2* m_v1 = nullptr;
  const B2Vec2* m_v2 = nullptr;
  const B2Vec2* m_v3 = nullptr;
  bool m_front = false;
  // Largest separation that still counts as touching.
  double m_radius = 0.0;

  static B2Transform m_xf;
  static B2Vec2 temp;
  static B2Vec2 m_centroidB;
  // Bounds for the polygon normals on either side of m_normal, meaningful only together with it.
  static B2Vec2 m_lowerLimit;
  static B2Vec2 m_upperLimit;
  static TempPolygon m_polygonB;
  static EPAxis edgeAxis;
  static EPAxis polygonAxis;
  static B2Vec2 perp;
  static B2Vec2 n;
  static ReferenceFace rf;
  static B2Mat22 mat;
  static B2Vec2 temp2;
  static ClipVertices ie;
  static ClipVertices clipPoints1;
  static ClipVertices clipPoints2;
  static B2Vec2 edge0;
  static B2Vec2 edge1;
  static B2Vec2 edge2;
  static B2Vec2 m_normal;
  static B2Vec2 m_normal0;
  static B2Vec2 m_normal1;
  static B2Vec2 m_normal2;
};

}  // namespace box2D::dynamics::contacts

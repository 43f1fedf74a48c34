/*
 * Finds up to two contact points between an edge and a polygon, working in the edge's frame. The
 * collision step picks the side of the edge the polygon is on and a window of allowed normals,
 * copies the polygon into that frame, measures separation along the edge normal and the polygon's
 * face normals, then clips one shape's segment against the face of the better axis. The helper
 * passes read the normal, limits, polygon copy and radius from shared state, so this order has to
 * hold. The static scratch serves all instances, so evaluations cannot overlap.
 */
#include "box2D/dynamics/contacts/B2PolyAndEdgeContact.h"

#include <stdexcept>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2ContactStores.h"

namespace box2D::dynamics::contacts {

using collision::B2ContactID;
using collision::B2Manifold;
using collision::shapes::B2EdgeShape;
using collision::shapes::B2PolygonShape;
using collision::shapes::B2Shape;
using common::B2Settings;
using common::math::B2Math;
using B2Vec2 = common::math::B2Vec2;

common::math::B2Transform B2PolyAndEdgeContact::m_xf;
B2Vec2 B2PolyAndEdgeContact::temp;
B2Vec2 B2PolyAndEdgeContact::m_centroidB;
B2Vec2 B2PolyAndEdgeContact::m_lowerLimit;
B2Vec2 B2PolyAndEdgeContact::m_upperLimit;
TempPolygon B2PolyAndEdgeContact::m_polygonB;
EPAxis B2PolyAndEdgeContact::edgeAxis;
EPAxis B2PolyAndEdgeContact::polygonAxis;
B2Vec2 B2PolyAndEdgeContact::perp;
B2Vec2 B2PolyAndEdgeContact::n;
ReferenceFace B2PolyAndEdgeContact::rf;
common::math::B2Mat22 B2PolyAndEdgeContact::mat;
B2Vec2 B2PolyAndEdgeContact::temp2;
B2PolyAndEdgeContact::ClipVertices B2PolyAndEdgeContact::ie;
B2PolyAndEdgeContact::ClipVertices B2PolyAndEdgeContact::clipPoints1;
B2PolyAndEdgeContact::ClipVertices B2PolyAndEdgeContact::clipPoints2;
B2Vec2 B2PolyAndEdgeContact::edge0;
B2Vec2 B2PolyAndEdgeContact::edge1;
B2Vec2 B2PolyAndEdgeContact::edge2;
B2Vec2 B2PolyAndEdgeContact::m_normal;
B2Vec2 B2PolyAndEdgeContact::m_normal0;
B2Vec2 B2PolyAndEdgeContact::m_normal1;
B2Vec2 B2PolyAndEdgeContact::m_normal2;

namespace {
double dot(const B2Vec2& a, const B2Vec2& b) { return a.x * b.x + a.y * b.y; }
double cross(const B2Vec2& a, const B2Vec2& b) { return a.x * b.y - a.y * b.x; }
void setNeg(B2Vec2& out, const B2Vec2& v) {
  out.x = -v.x;
  out.y = -v.y;
}
void setId(B2ContactID& id, int32_t indexA, int32_t indexB, int32_t typeA, int32_t typeB) {
  id.indexA = indexA;
  id.indexB = indexB;
  id.typeA = typeA;
  id.typeB = typeB;
}
}  // namespace

// The cast is unchecked, so stores has to point to a B2ContactStores.
B2Contact* B2PolyAndEdgeContact::create(void* stores) {
  return static_cast<B2ContactStores*>(stores)->polygonsAndEdges.make();
}
void B2PolyAndEdgeContact::destroy(B2Contact*, void*) {}

void B2PolyAndEdgeContact::reset(B2Fixture* fixtureA, B2Fixture* fixtureB) {
  // A polygon passed first is swapped into second place, because evaluate() throws unless
  // m_fixtureA holds the edge. The asserts test the arguments, not the stored members, which is
  // why the expected types look reversed in this branch.
  if (fixtureA && fixtureA->getShape()->getType() == B2Shape::e_polygonShape) {
    B2Contact::reset(fixtureB, fixtureA);
    B2Settings::b2Assert(fixtureA->getType() == B2Shape::e_polygonShape);
    B2Settings::b2Assert(fixtureB->getType() == B2Shape::e_edgeShape);
  } else {
    B2Contact::reset(fixtureA, fixtureB);
    B2Settings::b2Assert(fixtureA && fixtureA->getType() == B2Shape::e_edgeShape);
    B2Settings::b2Assert(fixtureB && fixtureB->getType() == B2Shape::e_polygonShape);
  }
}

void B2PolyAndEdgeContact::evaluate() {
  const B2Shape* shapeA = m_fixtureA->getShape();
  const B2Shape* shapeB = m_fixtureB->getShape();
  if (shapeA->getType() != B2Shape::e_edgeShape || shapeB->getType() != B2Shape::e_polygonShape)
    throw std::runtime_error("Invalid Cast");
  b2CollidePolyAndEdge(*m_manifold, static_cast<const B2EdgeShape&>(*shapeA), m_fixtureA->getBody()->m_xf,
                       static_cast<const B2PolygonShape&>(*shapeB), m_fixtureB->getBody()->m_xf);
}

void B2PolyAndEdgeContact::b2CollidePolyAndEdge(B2Manifold& manifold, const B2EdgeShape& edgeA, const B2Transform& xfA,
                                                const B2PolygonShape& polygonB, const B2Transform& xfB) {
  // m_xf takes points from the polygon's body frame to the edge's. From here on the edge's
  // vertices can be used as they are.
  multiplyTransformsInverse(xfA, xfB, m_xf);
  multiplyTransformVector(m_xf, polygonB.m_centroid, temp);
  m_centroidB.setV(temp);

  m_v0 = edgeA.m_v0.get();
  m_v1 = edgeA.m_v1.get();
  m_v2 = edgeA.m_v2.get();
  m_v3 = edgeA.m_v3.get();
  const bool hasVertex0 = edgeA.m_hasVertex0;
  const bool hasVertex3 = edgeA.m_hasVertex3;

  edge1.setV(*m_v2);
  edge1.subtract(*m_v1);
  edge1.normalize();
  // The edge direction turned clockwise by a quarter. For v1 (0,0) and v2 (4,0) it is (0,-1), so a
  // centroid at (2,-1) gives offset1 = 1, the front, and one at (2,1) gives -1, the back.
  m_normal1.set(edge1.y, -edge1.x);
  temp.setV(m_centroidB);
  temp.subtract(*m_v1);
  const double offset1 = dot(m_normal1, temp);
  double offset0 = 0.0;
  double offset2 = 0.0;
  bool convex1 = false;
  bool convex2 = false;

  if (hasVertex0) {
    edge0.setV(*m_v1);
    edge0.subtract(*m_v0);
    edge0.normalize();
    m_normal0.set(edge0.y, -edge0.x);
    // A left turn from edge0 into edge1 is convex: directions (1,0) then (0,1) give 1. A straight
    // joint gives 0 and counts as convex here but not in convex2; the neighbouring normals are
    // then equal, so the window comes out the same either way.
    convex1 = cross(edge0, edge1) >= 0.0;
    temp.setV(m_centroidB);
    temp.subtract(*m_v0);
    offset0 = dot(m_normal0, temp);
  }
  if (hasVertex3) {
    edge2.setV(*m_v3);
    edge2.subtract(*m_v2);
    edge2.normalize();
    m_normal2.set(edge2.y, -edge2.x);
    convex2 = cross(edge1, edge2) > 0.0;
    temp.setV(m_centroidB);
    temp.subtract(*m_v2);
    offset2 = dot(m_normal2, temp);
  }

  // Side and window of admissible normals. Each case names the front
  // normal, lower and upper limits, then the back ones.
  const B2Vec2 &N0 = m_normal0, &N1 = m_normal1, &N2 = m_normal2;
  // Sets m_front, m_normal and the two limits together, because the separation passes read them as
  // one set. A limit equal to the chosen normal closes its side of the window, a neighbour's
  // normal opens it as far as that neighbour, and the opposite of the chosen normal leaves it
  // open.
  auto choose = [&](bool front, const B2Vec2& fn, bool fnNeg, const B2Vec2& fl, bool flNeg, const B2Vec2& fu,
                    bool fuNeg, const B2Vec2& bn, bool bnNeg, const B2Vec2& bl, bool blNeg, const B2Vec2& bu,
                    bool buNeg) {
    m_front = front;
    auto put = [](B2Vec2& out, const B2Vec2& v, bool neg) {
      if (neg) setNeg(out, v);
      else out.setV(v);
    };
    if (front) {
      put(m_normal, fn, fnNeg);
      put(m_lowerLimit, fl, flNeg);
      put(m_upperLimit, fu, fuNeg);
    } else {
      put(m_normal, bn, bnNeg);
      put(m_lowerLimit, bl, blNeg);
      put(m_upperLimit, bu, buNeg);
    }
  };
  const double d0 = offset0, d1 = offset1, d2 = offset2;
  // For the front side, a convex joint widens the test with "or" and a concave one narrows it with
  // "and". The limits follow: seen from the front, a convex joint opens the window to the
  // neighbour's normal and a concave one closes it. From the back the roles are reversed, so there
  // the concave joints open it.
  if (hasVertex0 && hasVertex3) {
    if (convex1 && convex2) {
      choose(d0 >= 0.0 || d1 >= 0.0 || d2 >= 0.0, N1, false, N0, false, N2, false, N1, true, N1, true, N1, true);
    } else if (convex1) {
      choose(d0 >= 0.0 || (d1 >= 0.0 && d2 >= 0.0), N1, false, N0, false, N1, false, N1, true, N2, true, N1, true);
    } else if (convex2) {
      choose(d2 >= 0.0 || (d0 >= 0.0 && d1 >= 0.0), N1, false, N1, false, N2, false, N1, true, N1, true, N0, true);
    } else {
      choose(d0 >= 0.0 && d1 >= 0.0 && d2 >= 0.0, N1, false, N1, false, N1, false, N1, true, N2, true, N0, true);
    }
  } else if (hasVertex0) {
    // With no vertex 3, the limit on that end is the opposite of the chosen normal, which rejects
    // nothing there.
    if (convex1) {
      choose(d0 >= 0.0 || d1 >= 0.0, N1, false, N0, false, N1, true, N1, true, N1, false, N1, true);
    } else {
      choose(d0 >= 0.0 && d1 >= 0.0, N1, false, N1, false, N1, true, N1, true, N1, false, N0, true);
    }
  } else if (hasVertex3) {
    if (convex2) {
      choose(d1 >= 0.0 || d2 >= 0.0, N1, false, N1, true, N2, false, N1, true, N1, true, N1, false);
    } else {
      choose(d1 >= 0.0 && d2 >= 0.0, N1, false, N1, true, N1, false, N1, true, N2, true, N1, false);
    }
  } else {
    // A lone edge has no joints to protect, so both limits are open and the centroid's side alone
    // decides the normal.
    choose(d1 >= 0.0, N1, false, N1, true, N1, true, N1, true, N1, false, N1, false);
  }

  const int32_t count = polygonB.m_vertexCount;
  // Grows the shared buffers but never shrinks them, so entries past count may be left from a
  // larger polygon. Loops must stop at count, not at the vector's size.
  if (static_cast<int32_t>(m_polygonB.vertices.size()) < count) {
    m_polygonB.vertices.resize(static_cast<size_t>(count));
    m_polygonB.normals.resize(static_cast<size_t>(count));
  }
  m_polygonB.count = count;
  for (int32_t i = 0; i < count; ++i) {
    const size_t k = static_cast<size_t>(i);
    multiplyTransformVector(m_xf, polygonB.m_vertices[k], temp);
    m_polygonB.vertices[k].setV(temp);
    // Normals are directions, so they get the rotation without the translation.
    multiplyRotationVector(m_xf.R, polygonB.m_normals[k], temp);
    m_polygonB.normals[k].setV(temp);
  }

  // One polygon radius for each shape; gaps up to this sum still produce contact points. It has to
  // be set before computePolygonSeparation(), which compares against it.
  m_radius = 2.0 * B2Settings::b2_polygonRadius;
  manifold.m_pointCount = 0;

  // Either axis alone can prove the shapes apart, and returning then leaves the point count at 0.
  computeEdgeSeparation(edgeAxis);
  if (edgeAxis.separation > m_radius) return;
  computePolygonSeparation(polygonAxis);
  if (polygonAxis.type != Type::UNKNOWN && polygonAxis.separation > m_radius) return;

  const double k_relativeTol = 0.98;
  const double k_absoluteTol = 0.001;
  const EPAxis* primaryAxis;
  // UNKNOWN means that the window rejected each polygon normal, which leaves the edge axis.
  if (polygonAxis.type == Type::UNKNOWN) primaryAxis = &edgeAxis;
  else if (polygonAxis.separation > k_relativeTol * edgeAxis.separation + k_absoluteTol) primaryAxis = &polygonAxis;
  else primaryAxis = &edgeAxis;

  if (primaryAxis->type == Type::EDGE_A) {
    manifold.m_type = B2Manifold::e_faceA;
    int32_t bestIndex = 0;
    // Looks for the polygon face that points most directly against m_normal; its two vertices form
    // the segment to be clipped.
    double bestValue = dot(m_normal, m_polygonB.normals[0]);
    for (int32_t i = 1; i < m_polygonB.count; ++i) {
      const double value = dot(m_normal, m_polygonB.normals[static_cast<size_t>(i)]);
      if (value < bestValue) {
        bestValue = value;
        bestIndex = i;
      }
    }
    const int32_t i1 = bestIndex;
    const int32_t i2 = i1 + 1 < m_polygonB.count ? i1 + 1 : 0;
    ie[0].v.setV(m_polygonB.vertices[static_cast<size_t>(i1)]);
    setId(ie[0].id, 0, i1, B2ContactID::FACE, B2ContactID::VERTEX);
    ie[1].v.setV(m_polygonB.vertices[static_cast<size_t>(i2)]);
    setId(ie[1].id, 0, i2, B2ContactID::FACE, B2ContactID::VERTEX);
    if (m_front) {
      rf.i1 = 0;
      rf.i2 = 1;
      rf.v1.setV(*m_v1);
      rf.v2.setV(*m_v2);
      rf.normal.setV(m_normal1);
    } else {
      // Seen from the back, the ends trade places along with the sign of the normal, so the side
      // normals derived below still point outward.
      rf.i1 = 1;
      rf.i2 = 0;
      rf.v1.setV(*m_v2);
      rf.v2.setV(*m_v1);
      setNeg(rf.normal, m_normal1);
    }
  } else {
    manifold.m_type = B2Manifold::e_faceB;
    // The roles are reversed here: the edge is the segment to be clipped and the polygon's face is
    // the reference.
    ie[0].v.setV(*m_v1);
    setId(ie[0].id, 0, primaryAxis->index, B2ContactID::VERTEX, B2ContactID::FACE);
    ie[1].v.setV(*m_v2);
    setId(ie[1].id, 0, primaryAxis->index, B2ContactID::VERTEX, B2ContactID::FACE);
    rf.i1 = primaryAxis->index;
    rf.i2 = rf.i1 + 1 < m_polygonB.count ? rf.i1 + 1 : 0;
    rf.v1.setV(m_polygonB.vertices[static_cast<size_t>(rf.i1)]);
    rf.v2.setV(m_polygonB.vertices[static_cast<size_t>(rf.i2)]);
    rf.normal.setV(m_polygonB.normals[static_cast<size_t>(rf.i1)]);
  }

  // Side normals point out of the face past v1 and v2. With v1 (0,0), v2 (4,0) and normal (0,-1)
  // they are (-1,0) with offset 0 and (1,0) with offset 4, which keeps x from 0 to 4.
  rf.sideNormal1.set(rf.normal.y, -rf.normal.x);
  setNeg(rf.sideNormal2, rf.sideNormal1);
  rf.sideOffset1 = dot(rf.sideNormal1, rf.v1);
  rf.sideOffset2 = dot(rf.sideNormal2, rf.v2);

  int32_t np = clipSegmentToLine(clipPoints1, ie, rf.sideNormal1, rf.sideOffset1, rf.i1);
  // Fewer than two points means the segment lies beyond this side of the face, so there is no
  // contact.
  if (np < B2Settings::b2_maxManifoldPoints) return;
  np = clipSegmentToLine(clipPoints2, clipPoints1, rf.sideNormal2, rf.sideOffset2, rf.i2);
  if (np < B2Settings::b2_maxManifoldPoints) return;

  if (primaryAxis->type == Type::EDGE_A) {
    manifold.m_localPlaneNormal.setV(rf.normal);
    manifold.m_localPoint.setV(rf.v1);
  } else {
    // The manifold keeps the plane in the reference body's own frame, so this takes the polygon's
    // original data instead of the copy in m_polygonB.
    manifold.m_localPlaneNormal.setV(polygonB.m_normals[static_cast<size_t>(rf.i1)]);
    manifold.m_localPoint.setV(polygonB.m_vertices[static_cast<size_t>(rf.i1)]);
  }

  int32_t pointCount = 0;
  for (int32_t i = 0; i < B2Settings::b2_maxManifoldPoints; ++i) {
    const ClipVertex& cv = clipPoints2[static_cast<size_t>(i)];
    temp.setV(cv.v);
    temp.subtract(rf.v1);
    const double separation = dot(rf.normal, temp);
    // Clipping trims only sideways, so each point is still tested for depth. Those kept are packed
    // from slot 0, whichever of the two passed.
    if (separation <= m_radius) {
      collision::B2ManifoldPoint& cp = manifold.m_points[static_cast<size_t>(pointCount)];
      if (primaryAxis->type == Type::EDGE_A) {
        // With the edge as reference, points are stored in the polygon's frame, so the move into
        // the edge's frame is undone. In the other case they are already in the frame they need,
        // that of the edge.
        const B2Vec2& local = B2Math::mulXT(m_xf, cv.v);
        cp.m_localPoint.x = local.x;
        cp.m_localPoint.y = local.y;
        cp.m_id.set_key(cv.id.get_key());
        cp.m_id.indexA = cv.id.indexA;
        cp.m_id.indexB = cv.id.indexB;
        cp.m_id.typeA = cv.id.typeA;
        cp.m_id.typeB = cv.id.typeB;
      } else {
        cp.m_localPoint.setV(cv.v);
        // The A and B halves of the id trade places in this case.
        cp.m_id.typeA = cv.id.typeB;
        cp.m_id.typeB = cv.id.typeA;
        cp.m_id.indexA = cv.id.indexB;
        cp.m_id.indexB = cv.id.indexA;
      }
      ++pointCount;
    }
  }
  manifold.m_pointCount = pointCount;
}

// Takes the smallest distance of a polygon vertex from the edge's line along m_normal. It is
// negative once a vertex has crossed the line; a lowest vertex 0.2 past it gives -0.2.
void B2PolyAndEdgeContact::computeEdgeSeparation(EPAxis& axis) {
  axis.type = Type::EDGE_A;
  axis.index = m_front ? 0 : 1;
  axis.separation = B2Math::MAX_VALUE;
  for (int32_t i = 0; i < m_polygonB.count; ++i) {
    temp.setV(m_polygonB.vertices[static_cast<size_t>(i)]);
    temp.subtract(*m_v1);
    const double s = dot(m_normal, temp);
    if (s < axis.separation) axis.separation = s;
  }
}

void B2PolyAndEdgeContact::computePolygonSeparation(EPAxis& axis) {
  axis.type = Type::UNKNOWN;
  axis.index = -1;
  axis.separation = -B2Math::MAX_VALUE;
  // Perpendicular to m_normal; its sign against a face normal tells which of the two limits
  // applies.
  perp.set(-m_normal.y, m_normal.x);
  for (int32_t i = 0; i < m_polygonB.count; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Reversed so that it points from the polygon toward the edge, comparable with m_normal and
    // the limits. The nearer edge vertex then gives the separation for this face.
    setNeg(n, m_polygonB.normals[k]);
    temp.setV(m_polygonB.vertices[k]);
    temp.subtract(*m_v1);
    const double s1 = dot(n, temp);
    temp.setV(m_polygonB.vertices[k]);
    temp.subtract(*m_v2);
    const double s2 = dot(n, temp);
    const double s = s1 < s2 ? s1 : s2;
    // Tested before the window, because a gap on any face proves the shapes apart even if its
    // normal would not be allowed for a contact.
    if (s > m_radius) {
      axis.type = Type::EDGE_B;
      axis.index = i;
      axis.separation = s;
      return;
    }
    // Skips normals that lean further from m_normal than the limit does. For m_normal (0,-1) and n
    // (0.6,-0.8), a limit equal to m_normal gives 0.8 - 1 = -0.2 and n is skipped if that is below
    // the negative slop; the opposite limit gives 1.8 and n stays.
    if (dot(n, perp) >= 0.0) {
      temp.setV(n);
      temp.subtract(m_upperLimit);
      if (dot(temp, m_normal) < -B2Settings::b2_angularSlop) continue;
    } else {
      temp.setV(n);
      temp.subtract(m_lowerLimit);
      if (dot(temp, m_normal) < -B2Settings::b2_angularSlop) continue;
    }
    if (s > axis.separation) {
      axis.type = Type::EDGE_B;
      axis.index = i;
      axis.separation = s;
    }
  }
}

// Keeps the part of a segment on the inner side of a line and returns the number of points
// written. vOut must be a different array from vIn, since v0 and v1 refer into vIn while vOut is
// being filled.
int32_t B2PolyAndEdgeContact::clipSegmentToLine(ClipVertices& vOut, const ClipVertices& vIn, const B2Vec2& normal,
                                                double offset, int32_t vertexIndexA) {
  int32_t numOut = 0;
  const B2Vec2& v0 = vIn[0].v;
  const B2Vec2& v1 = vIn[1].v;
  const double distance0 = dot(normal, v0) - offset;
  const double distance1 = dot(normal, v1) - offset;
  if (distance0 <= 0.0) vOut[static_cast<size_t>(numOut++)].set(vIn[0]);
  if (distance1 <= 0.0) vOut[static_cast<size_t>(numOut++)].set(vIn[1]);
  // True only when the ends lie strictly on opposite sides, so just one was kept and the crossing
  // fits in the second slot. Distances of -1 and 3 give interp = -1 / -4 = 0.25, a quarter of the
  // way from v0 to v1.
  if (distance0 * distance1 < 0.0) {
    const double interp = distance0 / (distance0 - distance1);
    ClipVertex& cv = vOut[static_cast<size_t>(numOut)];
    cv.v.x = v1.x;
    cv.v.y = v1.y;
    cv.v.subtract(v0);
    cv.v.multiply(interp);
    cv.v.add(v0);
    // The new point is named after the reference vertex whose side line cut it, which sets it
    // apart from the segment's own ends.
    cv.id.indexA = vertexIndexA;
    cv.id.indexB = vIn[0].id.indexB;
    cv.id.typeA = B2ContactID::VERTEX;
    cv.id.typeB = B2ContactID::FACE;
    ++numOut;
  }
  return numOut;
}

void B2PolyAndEdgeContact::multiplyRotationVector(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const {
  out.x = R.col1.x * v.x + R.col2.x * v.y;
  out.y = R.col1.y * v.x + R.col2.y * v.y;
}

void B2PolyAndEdgeContact::multiplyRotationVectorInverse(const B2Mat22& R, const B2Vec2& v, B2Vec2& out) const {
  out.x = R.col1.x * v.x + R.col1.y * v.y;
  out.y = R.col2.x * v.x + R.col2.y * v.y;
}

void B2PolyAndEdgeContact::multiplyRotationsInverse(const B2Mat22& A, const B2Mat22& B, B2Mat22& out) const {
  out.col1.x = A.col1.x * B.col1.x + A.col1.y * B.col1.y;
  out.col1.y = A.col2.x * B.col1.x + A.col2.y * B.col1.y;
  out.col2.x = A.col1.x * B.col2.x + A.col1.y * B.col2.y;
  out.col2.y = A.col2.x * B.col2.x + A.col2.y * B.col2.y;
}

// out must not be the same vector as v, because out.x is written before v.x is read for out.y.
void B2PolyAndEdgeContact::multiplyTransformVector(const B2Transform& T, const B2Vec2& v, B2Vec2& out) const {
  out.x = T.R.col1.x * v.x + T.R.col2.x * v.y + T.position.x;
  out.y = T.R.col1.y * v.x + T.R.col2.y * v.y + T.position.y;
}

// Gives the transform from B's frame to A's. The results go through mat and temp2 first, so out
// may be A or B itself.
void B2PolyAndEdgeContact::multiplyTransformsInverse(const B2Transform& A, const B2Transform& B,
                                                     B2Transform& out) const {
  multiplyRotationsInverse(A.R, B.R, mat);
  temp2.setV(B.position);
  temp2.subtract(A.position);
  multiplyRotationVectorInverse(A.R, temp2, out.position);
  out.R.col1.setV(mat.col1);
  out.R.col2.setV(mat.col2);
}

}  // namespace box2D::dynamics::contacts

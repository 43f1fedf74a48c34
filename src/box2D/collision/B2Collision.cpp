/*
 * Builds contact manifolds for pairs of circles and polygons. Each collide function first sets the
 * point count to 0 and returns early once it finds a gap, so a count of 0 means no contact and the
 * other fields are then not to be read. Points and planes are stored in the shapes' own frames,
 * not in world coordinates. For two polygons, the edge of greatest separation is sought on both,
 * one becomes the reference edge, and the facing edge of the other is clipped to its sides. The
 * inner helpers share world forms computed once per pair.
 */
#include "box2D/collision/B2Collision.h"

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"

namespace box2D::collision {

using common::B2Settings;
using common::math::B2Mat22;
using common::math::B2Math;
using B2Vec2 = common::math::B2Vec2;
using B2Transform = common::math::B2Transform;
using shapes::B2CircleShape;
using shapes::B2PolygonShape;

namespace {
// T * p = position + R * p
inline double txX(const B2Transform& t, const B2Vec2& p) {
  return t.position.x + (t.R.col1.x * p.x + t.R.col2.x * p.y);
}
inline double txY(const B2Transform& t, const B2Vec2& p) {
  return t.position.y + (t.R.col1.y * p.x + t.R.col2.y * p.y);
}
inline const B2Vec2& vtx(const std::vector<B2Vec2>& vs, int32_t i) { return vs[static_cast<size_t>(i)]; }
}  // namespace

// Compares squared distances, so no root is needed. Circles that just touch count as a contact:
// radii 1 and 2 with centres 3 apart give 9 against 9. With no face involved the plane normal is
// zero, and the two centres are stored, each in its own circle's frame.
void B2Collision::collideCircles(B2Manifold& manifold, const B2CircleShape& circle1, const B2Transform& xf1,
                                 const B2CircleShape& circle2, const B2Transform& xf2) {
  manifold.m_pointCount = 0;
  double p1X = txX(xf1, circle1.m_p);
  double p1Y = txY(xf1, circle1.m_p);
  double p2X = txX(xf2, circle2.m_p);
  double p2Y = txY(xf2, circle2.m_p);
  double dX = p2X - p1X;
  double dY = p2Y - p1Y;
  double distSqr = dX * dX + dY * dY;
  double radius = circle1.m_radius + circle2.m_radius;
  if (distSqr > radius * radius) return;
  manifold.m_type = B2Manifold::e_circles;
  manifold.m_localPoint.setV(circle1.m_p);
  manifold.m_localPlaneNormal.setZero();
  manifold.m_pointCount = 1;
  manifold.m_points[0].m_localPoint.setV(circle2.m_p);
  manifold.m_points[0].m_id.set_key(0);
}

// Takes the circle's centre into the polygon's frame, finds the face it is farthest outside of,
// and then decides whether that face or one of its two corners is nearest. The result is of type
// e_faceA in all cases, a corner contact having a normal that points from the corner to the
// centre.
void B2Collision::collidePolygonAndCircle(B2Manifold& manifold, const B2PolygonShape& polygon, const B2Transform& xf1,
                                          const B2CircleShape& circle, const B2Transform& xf2) {
  manifold.m_pointCount = 0;
  double cX = txX(xf2, circle.m_p);
  double cY = txY(xf2, circle.m_p);
  double dX = cX - xf1.position.x;
  double dY = cY - xf1.position.y;
  const B2Mat22& tMat = xf1.R;
  // Dotting with the columns of R applies its transpose, which undoes the rotation.
  double cLocalX = dX * tMat.col1.x + dY * tMat.col1.y;
  double cLocalY = dX * tMat.col2.x + dY * tMat.col2.y;

  int32_t normalIndex = 0;
  double separation = -B2Math::MAX_VALUE;
  double radius = polygon.m_radius + circle.m_radius;
  int32_t vertexCount = polygon.m_vertexCount;
  const auto& vertices = polygon.m_vertices;
  const auto& normals = polygon.m_normals;

  for (int32_t i = 0; i < vertexCount; ++i) {
    const B2Vec2& v = vtx(vertices, i);
    const B2Vec2& n = vtx(normals, i);
    double s = n.x * (cLocalX - v.x) + n.y * (cLocalY - v.y);
    // One face with the centre more than the radius outside it is enough to prove a gap.
    if (s > radius) return;
    if (s > separation) {
      separation = s;
      normalIndex = i;
    }
  }
  int32_t vertIndex1 = normalIndex;
  int32_t vertIndex2 = vertIndex1 + 1 < vertexCount ? vertIndex1 + 1 : 0;
  const B2Vec2& v1 = vtx(vertices, vertIndex1);
  const B2Vec2& v2 = vtx(vertices, vertIndex2);

  // The centre is inside the polygon or on its edge. The face it is least deep under gives the
  // normal, and the corner cases are skipped, as the direction from a corner would not point out
  // of the polygon reliably.
  if (separation < B2Math::MIN_VALUE) {
    manifold.m_pointCount = 1;
    manifold.m_type = B2Manifold::e_faceA;
    manifold.m_localPlaneNormal.setV(vtx(normals, normalIndex));
    manifold.m_localPoint.x = 0.5 * (v1.x + v2.x);
    manifold.m_localPoint.y = 0.5 * (v1.y + v2.y);
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
    manifold.m_points[0].m_id.set_key(0);
    return;
  }

  // These tell where the centre falls along the face. With v1 at x = 0 and v2 at x = 4, a centre
  // at x = 1 gives u1 = 4 and u2 = 12, so it is over the face; at x = -1, u1 is -4 and v1 is
  // nearest.
  double u1 = (cLocalX - v1.x) * (v2.x - v1.x) + (cLocalY - v1.y) * (v2.y - v1.y);
  double u2 = (cLocalX - v2.x) * (v1.x - v2.x) + (cLocalY - v2.y) * (v1.y - v2.y);
  if (u1 <= 0.0) {
    double ex = cLocalX - v1.x;
    double ey = cLocalY - v1.y;
    // Near a corner the face test is too generous. With radius 1 and a centre 0.8 beyond both
    // faces of a square corner, each face separation passes, but 1.28 is more than 1 and there is
    // no contact.
    if (ex * ex + ey * ey > radius * radius) return;
    manifold.m_pointCount = 1;
    manifold.m_type = B2Manifold::e_faceA;
    manifold.m_localPlaneNormal.x = ex;
    manifold.m_localPlaneNormal.y = ey;
    manifold.m_localPlaneNormal.normalize();
    manifold.m_localPoint.setV(v1);
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
    manifold.m_points[0].m_id.set_key(0);
  } else if (u2 <= 0.0) {
    double ex = cLocalX - v2.x;
    double ey = cLocalY - v2.y;
    if (ex * ex + ey * ey > radius * radius) return;
    manifold.m_pointCount = 1;
    manifold.m_type = B2Manifold::e_faceA;
    manifold.m_localPlaneNormal.x = ex;
    manifold.m_localPlaneNormal.y = ey;
    manifold.m_localPlaneNormal.normalize();
    manifold.m_localPoint.setV(v2);
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
    manifold.m_points[0].m_id.set_key(0);
  } else {
    // Over the face the contact plane goes through the middle of the edge, with the face's own
    // normal.
    double faceCenterX = 0.5 * (v1.x + v2.x);
    double faceCenterY = 0.5 * (v1.y + v2.y);
    const B2Vec2& n = vtx(normals, vertIndex1);
    double s = (cLocalX - faceCenterX) * n.x + (cLocalY - faceCenterY) * n.y;
    if (s > radius) return;
    manifold.m_pointCount = 1;
    manifold.m_type = B2Manifold::e_faceA;
    manifold.m_localPlaneNormal.setV(n);
    manifold.m_localPlaneNormal.normalize();
    manifold.m_localPoint.set(faceCenterX, faceCenterY);
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
    manifold.m_points[0].m_id.set_key(0);
  }
}

namespace {
using WorldForm = B2PolygonShape::WorldForm;

// A contact id's key with its reference edge, incident edge and incident
// vertex bytes set, as the id's feature setters set them one by one.
int32_t withFeatures(int32_t key, int32_t referenceEdge, int32_t incidentEdge, int32_t incidentVertex) {
  // From the lowest byte up: reference edge, incident edge, incident vertex, flip. Edges 2 and 3
  // with vertex 1 give 0x00010302. The flip byte is kept as it was, and the shifts are done
  // unsigned to stay clear of the sign bit.
  const uint32_t k = (static_cast<uint32_t>(key) & 0xff000000u) | (static_cast<uint32_t>(referenceEdge) & 0xffu) |
                     ((static_cast<uint32_t>(incidentEdge) << 8) & 0xff00u) |
                     ((static_cast<uint32_t>(incidentVertex) << 16) & 0xff0000u);
  return static_cast<int32_t>(k);
}

// The key with its flip byte set, as the id's set_flip sets it.
int32_t withFlip(int32_t key, int32_t flip) {
  // With flip 1, the key 0x00010302 becomes 0x01010302.
  return static_cast<int32_t>((static_cast<uint32_t>(key) & 0x00ffffffu) | (static_cast<uint32_t>(flip) << 24));
}

// The world forms of the two polygons of a pair; a polygon met with itself
// gets its second form in a buffer of its own.
struct FormPair {
  FormPair(const B2PolygonShape& poly1, const B2Transform& xf1, const B2PolygonShape& poly2, const B2Transform& xf2)
      : first(poly1.worldForm(xf1)),
        second(&poly1 == &poly2 ? poly2.worldFormInto(xf2, buffer) : poly2.worldForm(xf2)) {}
  // Must stay declared before `second`: members are initialised in this order, and the initialiser
  // of `second` may fill the buffer.
  std::vector<B2Vec2> buffer;
  WorldForm first;
  WorldForm second;
};

// The separation of poly2 from edge1 of poly1: inlined into the search for
// the edge of greatest separation, which calls it three or more times per pair.
[[gnu::always_inline]] inline double separationOfEdge(const WorldForm& form1, int32_t edge1,
                                                      const B2PolygonShape& poly2, const B2Transform& xf2,
                                                      const WorldForm& form2) {
  // Finds poly2's vertex lying farthest back against the edge's normal and measures how far it is
  // in front of the edge. Positive is a gap, negative an overlap: an edge at x = 1 facing right
  // and a vertex at x = 0.8 give -0.2.
  const B2Vec2& normal1World = form1.normals[edge1];
  const double normal1WorldX = normal1World.x;
  const double normal1WorldY = normal1World.y;
  const B2Mat22& r2 = xf2.R;
  // The vertex search works in poly2's frame, so the world normal is rotated back into it; the
  // distance itself is taken in world coordinates.
  double normal1X = normal1WorldX * r2.col1.x + normal1WorldY * r2.col1.y;
  double normal1Y = normal1WorldX * r2.col2.x + normal1WorldY * r2.col2.y;

  const int32_t index = poly2.lowestVertex(normal1X, normal1Y);
  const B2Vec2& v1 = form1.vertices[edge1];
  const B2Vec2& v2 = form2.vertices[index];
  return (v2.x - v1.x) * normal1WorldX + (v2.y - v1.y) * normal1WorldY;
}

// Climbs from edge to edge instead of trying them all. It starts at the edge of poly1 that faces
// poly2's centroid best, looks at both neighbours, and walks on in the direction that rises. The
// edge found goes to edgeIndex, and its separation is returned.
double maxSeparation(int32_t& edgeIndex, const B2PolygonShape& poly1, const B2Transform& xf1, const WorldForm& form1,
                     const B2PolygonShape& poly2, const B2Transform& xf2, const WorldForm& form2) {
  int32_t count1 = poly1.m_vertexCount;
  double dX = form2.centroid.x - form1.centroid.x;
  double dY = form2.centroid.y - form1.centroid.y;
  const B2Mat22& r1 = xf1.R;
  double dLocal1X = dX * r1.col1.x + dY * r1.col1.y;
  double dLocal1Y = dX * r1.col2.x + dY * r1.col2.y;

  int32_t edge = poly1.highestNormal(dLocal1X, dLocal1Y);

  double s = separationOfEdge(form1, edge, poly2, xf2, form2);
  int32_t prevEdge = edge - 1 >= 0 ? edge - 1 : count1 - 1;
  double sPrev = separationOfEdge(form1, prevEdge, poly2, xf2, form2);
  int32_t nextEdge = edge + 1 < count1 ? edge + 1 : 0;
  double sNext = separationOfEdge(form1, nextEdge, poly2, xf2, form2);

  int32_t bestEdge;
  double bestSeparation;
  int32_t increment;
  // The previous edge must beat both others; if the two neighbours tie above s, the walk goes
  // forward.
  if (sPrev > s && sPrev > sNext) {
    increment = -1;
    bestEdge = prevEdge;
    bestSeparation = sPrev;
  } else if (sNext > s) {
    increment = 1;
    bestEdge = nextEdge;
    bestSeparation = sNext;
  } else {
    // Neither neighbour is better, so the starting edge is already the peak.
    edgeIndex = edge;
    return s;
  }

  while (true) {
    // The index wraps at both ends: with 4 edges, going back from 0 gives 3.
    if (increment == -1) edge = bestEdge - 1 >= 0 ? bestEdge - 1 : count1 - 1;
    else edge = bestEdge + 1 < count1 ? bestEdge + 1 : 0;
    s = separationOfEdge(form1, edge, poly2, xf2, form2);
    // Only a strict rise goes on, so equal separations cannot keep the walk circling the polygon.
    if (s > bestSeparation) {
      bestEdge = edge;
      bestSeparation = s;
    } else {
      break;
    }
  }
  edgeIndex = bestEdge;
  return bestSeparation;
}

// Picks the edge of poly2 whose normal is most opposed to the reference edge's normal and puts its
// two ends, in world coordinates, into c. Their keys record which features met, so that a contact
// point can be recognised from one step to the next.
void findIncident(ClipVertices& c, const WorldForm& form1, int32_t edge1, const B2PolygonShape& poly2,
                  const B2Transform& xf2, const WorldForm& form2) {
  int32_t count2 = poly2.m_vertexCount;
  double normal1X = form1.normals[edge1].x;
  double normal1Y = form1.normals[edge1].y;
  const B2Mat22& r2 = xf2.R;
  // Held apart because the next line still needs the unrotated normal1X.
  double tX = normal1X * r2.col1.x + normal1Y * r2.col1.y;
  normal1Y = normal1X * r2.col2.x + normal1Y * r2.col2.y;
  normal1X = tX;

  int32_t i1 = poly2.lowestNormal(normal1X, normal1Y);
  int32_t i2 = i1 + 1 < count2 ? i1 + 1 : 0;

  c[0].v = form2.vertices[i1];
  c[0].key = withFeatures(c[0].key, edge1, i1, 0);
  c[1].v = form2.vertices[i2];
  // The second end carries its own index i2 in the incident edge byte, and 1 as its vertex, so the
  // two keys differ.
  c[1].key = withFeatures(c[1].key, edge1, i2, 1);
}

// The clip of B2Collision::clipSegmentToLine, inlined into the narrow phase.
[[gnu::always_inline]] inline int32_t clipToLine(ClipVertices& vOut, const ClipVertices& vIn, const B2Vec2& normal,
                                                 double offset) {
  // Keeps the part of the segment where normal * v <= offset and returns the number of points
  // written. With distances -1 and 3, v0 stays and a new point is added a quarter of the way to
  // v1. vOut and vIn must be different arrays, since v0 and v1 are still read after vOut has been
  // written.
  int32_t numOut = 0;
  const B2Vec2& v0 = vIn[0].v;
  const B2Vec2& v1 = vIn[1].v;
  double distance0 = normal.x * v0.x + normal.y * v0.y - offset;
  double distance1 = normal.x * v1.x + normal.y * v1.y - offset;
  if (distance0 <= 0.0) vOut[static_cast<size_t>(numOut++)].set(vIn[0]);
  if (distance1 <= 0.0) vOut[static_cast<size_t>(numOut++)].set(vIn[1]);
  // Opposite signs mean exactly one end was kept above, so the crossing point is the second and
  // never a third. An end right on the line gives 0 and adds nothing.
  if (distance0 * distance1 < 0.0) {
    double interp = distance0 / (distance0 - distance1);
    ClipVertex& out = vOut[static_cast<size_t>(numOut)];
    double x = v0.x + interp * (v1.x - v0.x);
    double y = v0.y + interp * (v1.y - v0.y);
    out.v.x = x;
    out.v.y = y;
    // The crossing point takes the key of the end that was cut off, which keeps the two keys
    // apart.
    out.key = distance0 > 0.0 ? vIn[0].key : vIn[1].key;
    ++numOut;
  }
  return numOut;
}
}  // namespace

// This and the next two functions compute the world forms anew for each call; collidePolygons
// computes them once and calls the inner helpers itself.
double B2Collision::edgeSeparation(const B2PolygonShape& poly1, const B2Transform& xf1, int32_t edge1,
                                   const B2PolygonShape& poly2, const B2Transform& xf2) {
  const FormPair forms(poly1, xf1, poly2, xf2);
  return separationOfEdge(forms.first, edge1, poly2, xf2, forms.second);
}

double B2Collision::findMaxSeparation(int32_t& edgeIndex, const B2PolygonShape& poly1, const B2Transform& xf1,
                                      const B2PolygonShape& poly2, const B2Transform& xf2) {
  const FormPair forms(poly1, xf1, poly2, xf2);
  return maxSeparation(edgeIndex, poly1, xf1, forms.first, poly2, xf2, forms.second);
}

void B2Collision::findIncidentEdge(ClipVertices& c, const B2PolygonShape& poly1, const B2Transform& xf1, int32_t edge1,
                                   const B2PolygonShape& poly2, const B2Transform& xf2) {
  const FormPair forms(poly1, xf1, poly2, xf2);
  findIncident(c, forms.first, edge1, poly2, xf2, forms.second);
}

int32_t B2Collision::clipSegmentToLine(ClipVertices& vOut, const ClipVertices& vIn, const B2Vec2& normal,
                                       double offset) {
  return clipToLine(vOut, vIn, normal, offset);
}

// Looks for a separating edge on both polygons, then clips the incident edge to the reference
// edge's sides and keeps the points close enough to its face. The manifold's type may be set even
// when clipping then leaves no contact.
void B2Collision::collidePolygons(B2Manifold& manifold, const B2PolygonShape& polyA, const B2Transform& xfA,
                                  const B2PolygonShape& polyB, const B2Transform& xfB) {
  manifold.m_pointCount = 0;
  double totalRadius = polyA.m_radius + polyB.m_radius;

  const FormPair forms(polyA, xfA, polyB, xfB);
  const WorldForm& formA = forms.first;
  const WorldForm& formB = forms.second;
  int32_t edgeA = 0;
  double separationA = maxSeparation(edgeA, polyA, xfA, formA, polyB, xfB, formB);
  if (separationA > totalRadius) return;

  int32_t edgeB = 0;
  double separationB = maxSeparation(edgeB, polyB, xfB, formB, polyA, xfA, formA);
  if (separationB > totalRadius) return;

  const B2PolygonShape* poly1;
  const B2PolygonShape* poly2;
  const B2Transform* xf2;
  const WorldForm* form1;
  const WorldForm* form2;
  int32_t edge1;
  int32_t flip;
  const double k_relativeTol = 0.98;
  const double k_absoluteTol = 0.001;
  // B's edge must be clearly better to become the reference, so near ties do not make the choice
  // jump between steps. With separationA at -0.1 the limit is -0.097: -0.099 leaves A as the
  // reference, -0.09 takes B.
  if (separationB > k_relativeTol * separationA + k_absoluteTol) {
    poly1 = &polyB;
    poly2 = &polyA;
    xf2 = &xfA;
    form1 = &formB;
    form2 = &formA;
    edge1 = edgeB;
    manifold.m_type = B2Manifold::e_faceB;
    flip = 1;
  } else {
    poly1 = &polyA;
    poly2 = &polyB;
    xf2 = &xfB;
    form1 = &formA;
    form2 = &formB;
    edge1 = edgeA;
    manifold.m_type = B2Manifold::e_faceA;
    flip = 0;
  }

  // Scratch kept in locals: stores into the manifold cannot be taken for them.
  ClipVertices incidentEdge;
  // Two buffers, as each clip reads one array while writing another.
  ClipVertices clipPoints1;
  ClipVertices clipPoints2;
  findIncident(incidentEdge, *form1, edge1, *poly2, *xf2, *form2);

  int32_t count1 = poly1->m_vertexCount;
  const int32_t edge1End = edge1 + 1 < count1 ? edge1 + 1 : 0;
  const B2Vec2& local_v11 = vtx(poly1->m_vertices, edge1);
  const B2Vec2& local_v12 = vtx(poly1->m_vertices, edge1End);

  const B2Vec2& localTangent = form1->localTangents[edge1];
  // The tangent turned a quarter clockwise: (1, 0) gives (0, -1), which points outward when the
  // vertices run counter-clockwise with y up.
  const B2Vec2 localNormal(localTangent.y, -localTangent.x);
  const B2Vec2 planePoint(0.5 * (local_v11.x + local_v12.x), 0.5 * (local_v11.y + local_v12.y));

  const B2Vec2& tangent = form1->tangents[edge1];
  const B2Vec2 tangent2(-tangent.x, -tangent.y);
  const B2Vec2 normal(tangent.y, -tangent.x);

  const B2Vec2& v11 = form1->vertices[edge1];
  const B2Vec2& v12 = form1->vertices[edge1End];

  double frontOffset = normal.x * v11.x + normal.y * v11.y;
  // The side planes stand at the edge's two ends, each moved outward by totalRadius. For an edge
  // from x = 0 to 4 and a radius of 0.01, points from -0.01 to 4.01 are kept. The first plane uses
  // the reversed tangent, hence the minus sign.
  double sideOffset1 = -(tangent.x * v11.x + tangent.y * v11.y) + totalRadius;
  double sideOffset2 = tangent.x * v12.x + tangent.y * v12.y + totalRadius;

  int32_t np = clipToLine(clipPoints1, incidentEdge, tangent2, sideOffset1);
  // Fewer than two points means the incident edge lies beyond this side; the count is still 0.
  if (np < 2) return;
  np = clipToLine(clipPoints2, clipPoints1, tangent, sideOffset2);
  if (np < 2) return;

  manifold.m_localPlaneNormal.setV(localNormal);
  manifold.m_localPoint.setV(planePoint);

  int32_t pointCount = 0;
  for (int32_t i = 0; i < B2Settings::b2_maxManifoldPoints; ++i) {
    const ClipVertex& cv = clipPoints2[static_cast<size_t>(i)];
    // Height above the reference face. Clipping only trimmed the sides, so an end may still be too
    // far in front and is dropped here.
    double separation = normal.x * cv.v.x + normal.y * cv.v.y - frontOffset;
    if (separation <= totalRadius) {
      // Indexed by pointCount, not i, so a dropped point leaves no hole.
      B2ManifoldPoint& cp = manifold.m_points[static_cast<size_t>(pointCount)];
      double tX = cv.v.x - xf2->position.x;
      double tY = cv.v.y - xf2->position.y;
      // Back into the frame of poly2, the polygon the point lies on, which is polyA when the flip
      // is set.
      cp.m_localPoint.x = tX * xf2->R.col1.x + tY * xf2->R.col1.y;
      cp.m_localPoint.y = tX * xf2->R.col2.x + tY * xf2->R.col2.y;
      cp.m_id.set_key(withFlip(cv.key, flip));
      ++pointCount;
    }
  }
  manifold.m_pointCount = pointCount;
}

// Boxes that only touch overlap, since a difference of 0 is not a gap. A NaN bound makes its
// comparisons false, so it does not separate the boxes.
bool B2Collision::testOverlap(const B2AABB& a, const B2AABB& b) {
  double t1X = b.lowerBound.x - a.upperBound.x;
  double t1Y = b.lowerBound.y - a.upperBound.y;
  double t2X = a.lowerBound.x - b.upperBound.x;
  double t2Y = a.lowerBound.y - b.upperBound.y;
  if (t1X > 0.0 || t1Y > 0.0) return false;
  if (t2X > 0.0 || t2Y > 0.0) return false;
  return true;
}

}  // namespace box2D::collision

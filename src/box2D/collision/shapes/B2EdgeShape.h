#pragma once

#include <memory>

#include "box2D/collision/shapes/B2Shape.h"

namespace box2D::collision::shapes {

// Line segment. Its end points (and ghost vertices, and corner vectors set by
// the chain setters) are shared objects: edges of one loop hold the same
// point objects, so moving a point moves it for every edge that shares it.
class B2EdgeShape : public B2Shape {
 public:
  using VecRef = std::shared_ptr<B2Vec2>;

  B2EdgeShape(VecRef v1, VecRef v2);
  B2EdgeShape(const B2Vec2& v1, const B2Vec2& v2);

  std::unique_ptr<B2Shape> copy() const override;
  bool testPoint(const B2Transform& transform, const B2Vec2& p) const override;
  bool rayCast(B2RayCastOutput& output, const B2RayCastInput& input, const B2Transform& transform) const override;
  void computeAABB(B2AABB& aabb, const B2Transform& transform) const override;
  void computeMass(B2MassData& massData, double density) const override;
  double computeSubmergedArea(const B2Vec2& normal, double offset, const B2Transform& xf, B2Vec2& c) const override;

  double getLength() const { return m_length; }
  B2Vec2& getVertex1() const { return *m_v1; }
  B2Vec2& getVertex2() const { return *m_v2; }
  B2Vec2& getCoreVertex1() const { return *m_coreV1; }
  B2Vec2& getCoreVertex2() const { return *m_coreV2; }
  B2Vec2& getNormalVector() const { return *m_normal; }
  B2Vec2& getDirectionVector() const { return *m_direction; }
  B2Vec2& getCorner1Vector() const { return *m_cornerDir1; }
  B2Vec2& getCorner2Vector() const { return *m_cornerDir2; }
  bool corner1IsConvex() const { return m_cornerConvex1; }
  bool corner2IsConvex() const { return m_cornerConvex2; }
  B2Vec2 getFirstVertex(const B2Transform& xf) const;
  B2EdgeShape* getNextEdge() const { return m_nextEdge; }
  B2EdgeShape* getPrevEdge() const { return m_prevEdge; }
  B2Vec2& support(const B2Transform& xf, double dX, double dY);
  void setPrevEdge(B2EdgeShape* edge, VecRef core, VecRef cornerDir, bool convex);
  void setNextEdge(B2EdgeShape* edge, VecRef core, VecRef cornerDir, bool convex);

  B2Vec2 s_supportVec;
  VecRef m_v1;
  VecRef m_v2;
  VecRef m_v0;
  VecRef m_v3;
  bool m_hasVertex0 = false;
  bool m_hasVertex3 = false;
  VecRef m_coreV1;
  VecRef m_coreV2;
  double m_length = 0.0;
  VecRef m_normal;
  VecRef m_direction;
  VecRef m_cornerDir1;
  VecRef m_cornerDir2;
  bool m_cornerConvex1 = false;
  bool m_cornerConvex2 = false;
  // Chain neighbours; not owned.
  B2EdgeShape* m_nextEdge = nullptr;
  B2EdgeShape* m_prevEdge = nullptr;
};

}  // namespace box2D::collision::shapes

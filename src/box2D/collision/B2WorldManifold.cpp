/*
 * Converts a local manifold into a world normal and world contact points, using the current
 * transforms and radii of both shapes. The manifold's type selects which shape's frame holds the
 * reference point or plane. Each contact point is put midway between the two surfaces, and the
 * normal points from A to B in all three cases.
 */
#include "box2D/collision/B2WorldManifold.h"

#include <cmath>

namespace box2D::collision {

void B2WorldManifold::initialize(const B2Manifold& manifold, const common::math::B2Transform& xfA, double radiusA,
                                 const common::math::B2Transform& xfB, double radiusB) {
  // With no contact points the previous normal and points stay untouched, so callers must check
  // the point count before reading them.
  if (manifold.m_pointCount == 0) return;

  m_normal.setZero();
  for (auto& p : m_points) p.setZero();

  switch (manifold.m_type) {
    case B2Manifold::e_circles: {
      const auto& lpA = manifold.m_localPoint;
      const auto& lpB = manifold.m_points[0].m_localPoint;
      double pointAX = xfA.position.x + (xfA.R.col1.x * lpA.x + xfA.R.col2.x * lpA.y);
      double pointAY = xfA.position.y + (xfA.R.col1.y * lpA.x + xfA.R.col2.y * lpA.y);
      double pointBX = xfB.position.x + (xfB.R.col1.x * lpB.x + xfB.R.col2.x * lpB.y);
      double pointBY = xfB.position.y + (xfB.R.col1.y * lpB.x + xfB.R.col2.y * lpB.y);
      double dX = pointBX - pointAX;
      double dY = pointBY - pointAY;
      double d2 = dX * dX + dY * dY;
      if (d2 > 0.0) {
        double d = std::sqrt(d2);
        m_normal.x = dX / d;
        m_normal.y = dY / d;
      } else {
        // Coinciding centres have no direction between them; a fixed unit normal avoids dividing
        // by zero.
        m_normal.x = 1.0;
        m_normal.y = 0.0;
      }
      // Takes the surface point of each circle along the normal and averages them. Centres at x =
      // 0 and x = 3 with radii of 2 give surface points at 2 and 1, and a contact at 1.5.
      double cAX = pointAX + radiusA * m_normal.x;
      double cAY = pointAY + radiusA * m_normal.y;
      double cBX = pointBX - radiusB * m_normal.x;
      double cBY = pointBY - radiusB * m_normal.y;
      m_points[0].x = 0.5 * (cAX + cBX);
      m_points[0].y = 0.5 * (cAY + cBY);
      break;
    }
    case B2Manifold::e_faceA: {
      const auto& ln = manifold.m_localPlaneNormal;
      const auto& lp = manifold.m_localPoint;
      double normalX = xfA.R.col1.x * ln.x + xfA.R.col2.x * ln.y;
      double normalY = xfA.R.col1.y * ln.x + xfA.R.col2.y * ln.y;
      double planePointX = xfA.position.x + (xfA.R.col1.x * lp.x + xfA.R.col2.x * lp.y);
      double planePointY = xfA.position.y + (xfA.R.col1.y * lp.x + xfA.R.col2.y * lp.y);
      m_normal.x = normalX;
      m_normal.y = normalY;
      for (int i = 0; i < manifold.m_pointCount; ++i) {
        const auto& mp = manifold.m_points.at(static_cast<size_t>(i)).m_localPoint;
        double clipPointX = xfB.position.x + (xfB.R.col1.x * mp.x + xfB.R.col2.x * mp.y);
        double clipPointY = xfB.position.y + (xfB.R.col1.y * mp.x + xfB.R.col2.y * mp.y);
        // Moves the clip point along the normal to the middle of the two surfaces. With radiusA
        // 0.2, radiusB 0.1 and the point 0.25 above the plane, s is 0.5 * (0.2 - 0.25 - 0.1) =
        // -0.075. The contact lands at 0.175, halfway between A's surface at 0.2 and B's at 0.15.
        double s =
            0.5 * (radiusA - (clipPointX - planePointX) * normalX - (clipPointY - planePointY) * normalY - radiusB);
        m_points.at(static_cast<size_t>(i)).x = clipPointX + s * normalX;
        m_points.at(static_cast<size_t>(i)).y = clipPointY + s * normalY;
      }
      break;
    }
    case B2Manifold::e_faceB: {
      const auto& ln = manifold.m_localPlaneNormal;
      const auto& lp = manifold.m_localPoint;
      double normalX = xfB.R.col1.x * ln.x + xfB.R.col2.x * ln.y;
      double normalY = xfB.R.col1.y * ln.x + xfB.R.col2.y * ln.y;
      double planePointX = xfB.position.x + (xfB.R.col1.x * lp.x + xfB.R.col2.x * lp.y);
      double planePointY = xfB.position.y + (xfB.R.col1.y * lp.x + xfB.R.col2.y * lp.y);
      // The plane belongs to B, so its outward normal is negated for storage to keep the direction
      // from A to B. The loop below still needs the unnegated normalX and normalY, as it measures
      // from B's plane.
      m_normal.x = -normalX;
      m_normal.y = -normalY;
      for (int i = 0; i < manifold.m_pointCount; ++i) {
        const auto& mp = manifold.m_points.at(static_cast<size_t>(i)).m_localPoint;
        double clipPointX = xfA.position.x + (xfA.R.col1.x * mp.x + xfA.R.col2.x * mp.y);
        double clipPointY = xfA.position.y + (xfA.R.col1.y * mp.x + xfA.R.col2.y * mp.y);
        double s =
            0.5 * (radiusB - (clipPointX - planePointX) * normalX - (clipPointY - planePointY) * normalY - radiusA);
        m_points.at(static_cast<size_t>(i)).x = clipPointX + s * normalX;
        m_points.at(static_cast<size_t>(i)).y = clipPointY + s * normalY;
      }
      break;
    }
    // A type matching no constant leaves the normal and points at the zeros set above.
    default: break;
  }
}

}  // namespace box2D::collision

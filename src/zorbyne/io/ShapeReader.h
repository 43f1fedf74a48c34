// Point arrays and physics shapes from shape records. Points are in pixels; every
// coordinate handed to a physics shape passes through the physics-unit conversion.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/math/B2Vec2.h"
#include "platform/geom/Point.h"

namespace vrk::io {
class VrkList;
template <class T>
class VrkRecordList;
}
namespace zorbyne::io::vrk {
class VrkPoint;
}

namespace zorbyne::io {

// What createPolygon gives: a polygon for "VrkPolygon" / "VrkPolyRegion", the closed
// edge loop with its extent (physics units) for "VrkWireframe", nothing otherwise.
struct ShapeResult {
  std::shared_ptr<box2D::collision::shapes::B2PolygonShape> polygon;
  bool isWireframe = false;
  std::vector<std::shared_ptr<box2D::collision::shapes::B2EdgeShape>> edges;
  double width = 0;
  double height = 0;
  bool isNull() const { return !polygon && !isWireframe; }
};

class ShapeReader {
 public:
  using Vertices = std::vector<box2D::common::math::B2Vec2>;

  static platform::geom::Point readPoint(vrk::VrkPoint& point);
  static std::vector<platform::geom::Point> readPoints(::vrk::io::VrkRecordList<vrk::VrkPoint>& list);
  // Negative width / height stand for "absent" (measured from -1).
  static std::shared_ptr<box2D::collision::shapes::B2CircleShape> createCircle(double radius, double x, double y,
                                                                               double width = -1.0,
                                                                               double height = -1.0);
  // A polygon with fewer than two vertices or a zero-length side cannot be a physics
  // polygon: it is logged and gives nothing.
  static ShapeResult createPolygon(const std::string& type, const std::vector<platform::geom::Point>& points,
                                   int width = 0, int height = 0);
  static double getWidth(const Vertices& vertices);
  static double getHeight(const Vertices& vertices);
  static bool CheckVertexDirection(const Vertices& vertices);
  static bool EnsureCorrectVertexDirection(Vertices& vertices);
  static void ReverseVertices(Vertices& vertices);
  static std::string verticesText(const Vertices& vertices);
};

}  // namespace zorbyne::io

/*
 * Turns point and shape records into pixel points and Box2D shapes. The points that readPoints
 * gathers are the input of createPolygon, which converts them to physics units and builds either
 * one polygon or a closed loop of edges, chosen by the record type's name. The polygon path fixes
 * the vertex order before Box2D sees it, using the direction check and the in-place reversal
 * below. The methods share no state; failures are logged and show up as an empty ShapeResult.
 */
#include "zorbyne/io/ShapeReader.h"

#include <cmath>

#include "box2D/common/B2Settings.h"
#include "runtime/Convert.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::io {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2EdgeShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::common::math::B2Vec2;
using models::ActorEngine;

platform::geom::Point ShapeReader::readPoint(vrk::VrkPoint& point) {
  const auto v = point.values();
  return {v.x, v.y};
}

std::vector<platform::geom::Point> ShapeReader::readPoints(::vrk::io::VrkRecordList<vrk::VrkPoint>& list) {
  const int n = list.length();
  std::vector<platform::geom::Point> out;
  // A negative length would become a huge size_t in the cast, so it reserves nothing.
  out.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) out.push_back(readPoint(*list.next<vrk::VrkPoint>()));
  return out;
}

std::shared_ptr<B2CircleShape> ShapeReader::createCircle(double radius, double x, double y, double width,
                                                         double height) {
  auto shape = std::make_shared<B2CircleShape>();
  shape->m_radius = EngineStatics::toPhysicalUnits(radius);
  // Moves the centre so it counts from the middle of the width by height box: with radius 10, x 0
  // and width 40 this gives 0 - (40 - 20) * 0.5 = -10 pixels.
  shape->m_p.x = EngineStatics::toPhysicalUnits(x - (width - 2 * radius) * 0.5);
  shape->m_p.y = EngineStatics::toPhysicalUnits(y - (height - 2 * radius) * 0.5);
  return shape;
}

ShapeResult ShapeReader::createPolygon(const std::string& type, const std::vector<platform::geom::Point>& points,
                                       int width, int height) {
  ShapeResult r;
  // Half the box, cut toward zero: a width of 25 gives -12, not -12.5. Adding it moves points from
  // the box's corner to its middle.
  const int offsetX = static_cast<int>(-width * 0.5);
  const int offsetY = static_cast<int>(-height * 0.5);
  if (type == "VrkPolygon" || type == "VrkPolyRegion") {
    Vertices vs;
    vs.reserve(points.size());
    for (const auto& p : points)
      vs.emplace_back(EngineStatics::toPhysicalUnits(p.x + offsetX), EngineStatics::toPhysicalUnits(p.y + offsetY));
    // Has to come before asArray, which takes the vertices in the order given here.
    EnsureCorrectVertexDirection(vs);
    try {
      r.polygon = std::shared_ptr<B2PolygonShape>(B2PolygonShape::asArray(vs, static_cast<int32_t>(vs.size())));
    } catch (const box2D::common::B2AssertionError&) {
      utils::Log::error("Polygon shape without area left out: " + verticesText(vs));
    }
    return r;
  }
  if (type == "VrkWireframe") {
    std::vector<std::shared_ptr<B2Vec2>> vs;
    Vertices plain;
    // Wireframe points keep their own origin; width and height are not used on this path.
    for (const auto& p : points) {
      vs.push_back(std::make_shared<B2Vec2>(EngineStatics::toPhysicalUnits(p.x), EngineStatics::toPhysicalUnits(p.y)));
      plain.push_back(*vs.back());
    }
    r.isWireframe = true;
    r.width = getWidth(plain);
    r.height = getHeight(plain);
    const std::size_t n = vs.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The index wraps, so the last edge runs back to the first vertex and closes the loop.
      auto edge = std::make_shared<B2EdgeShape>(vs[i], vs[(i + 1) % n]);
      edge->m_hasVertex0 = true;
      edge->m_hasVertex3 = true;
      // The neighbouring vertices let Box2D slide bodies smoothly across joins. With four points,
      // edge 0 runs from 0 to 1, with 3 before it and 2 after it.
      edge->m_v0 = vs[(i + n - 1) % n];
      edge->m_v3 = vs[(i + 2) % n];
      r.edges.push_back(std::move(edge));
    }
    return r;
  }
  return r;
}

double ShapeReader::getWidth(const Vertices& vertices) {
  double maxX = 0, minX = 10000000;
  for (const auto& v : vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
  }
  return maxX - minX;
}

double ShapeReader::getHeight(const Vertices& vertices) {
  double maxY = 0, minY = 10000000;
  for (const auto& v : vertices) {
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return maxY - minY;
}

// The first corner that is not straight decides, so leading collinear points are skipped. Outlines
// with no turn at all, or with two points or fewer, count as correct.
bool ShapeReader::CheckVertexDirection(const Vertices& vertices) {
  const int n = static_cast<int>(vertices.size());
  if (n <= 2) return true;
  double turn = 0;
  for (int i = 0; turn == 0 && i < n - 2; ++i) turn = vertices[i].winding(vertices[i + 1], vertices[i + 2]);
  return !(turn < 0);
}

// Returns true when the order was already right, and false when the vertices were reversed in
// place.
bool ShapeReader::EnsureCorrectVertexDirection(Vertices& vertices) {
  if (CheckVertexDirection(vertices)) return true;
  utils::Log::verbose("HAD TO REVERSE VERTICES: " + verticesText(vertices));
  ReverseVertices(vertices);
  return false;
}

void ShapeReader::ReverseVertices(Vertices& vertices) {
  // Without this, size() - 1 would wrap around on an empty list.
  if (vertices.empty()) return;
  std::size_t lo = 0, hi = vertices.size() - 1;
  while (lo < hi) {
    std::swap(vertices[lo].x, vertices[hi].x);
    std::swap(vertices[lo].y, vertices[hi].y);
    ++lo;
    --hi;
  }
}

std::string ShapeReader::verticesText(const Vertices& vertices) {
  std::string s = "[";
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i) s += ",";
    s += "(" + runtime::formatNumber(vertices[i].x) + ", " + runtime::formatNumber(vertices[i].y) + ")";
  }
  return s + "]";
}

}  // namespace zorbyne::io

// Shapes from points: circles and polygons centred on the frame, vertex order, and the
// wireframe's closed edge loop.
#include "../models/ModelTestSupport.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/io/ShapeReader.h"

using namespace modeltest;
using zorbyne::io::ShapeReader;
using P = platform::geom::Point;

namespace {

class ShapeReaderTest : public ModelTest {};

TEST_F(ShapeReaderTest, CirclesMeasureFromTheFrameCentre) {
  zorbyne::EngineStatics::physicsScale = 10;
  auto c = ShapeReader::createCircle(10, 0, 0, 40, 40);
  EXPECT_DOUBLE_EQ(c->m_radius, 1.0);
  EXPECT_DOUBLE_EQ(c->m_p.x, -1.0);
  EXPECT_DOUBLE_EQ(c->m_p.y, -1.0);
  // Without a frame size the half sizes come from -1.
  auto d = ShapeReader::createCircle(5, 0, 0);
  EXPECT_DOUBLE_EQ(d->m_p.x, 0.55);
  EXPECT_DOUBLE_EQ(d->m_p.y, 0.55);
}

TEST_F(ShapeReaderTest, PolygonsAreShiftedByHalfTheSizeAndOrdered) {
  zorbyne::EngineStatics::physicsScale = 1;
  const std::vector<P> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto kept = ShapeReader::createPolygon("VrkPolygon", square, 15, 9);
  ASSERT_NE(kept.polygon, nullptr);
  const auto& v = kept.polygon->getVertices();
  EXPECT_DOUBLE_EQ(v[0].x, -7);
  EXPECT_DOUBLE_EQ(v[0].y, -4);
  EXPECT_DOUBLE_EQ(v[2].x, 3);
  EXPECT_FALSE(logged("HAD TO REVERSE VERTICES"));
  auto reversed = ShapeReader::createPolygon("VrkPolyRegion", {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  EXPECT_TRUE(logged("HAD TO REVERSE VERTICES: [(0, 0),(0, 10),(10, 10),(10, 0)]"));
  EXPECT_DOUBLE_EQ(reversed.polygon->getVertices()[0].x, 10);
  EXPECT_DOUBLE_EQ(reversed.polygon->getVertices()[0].y, 0);
  // Collinear start: the first bending triple decides.
  ShapeReader::Vertices col = {{0, 0}, {5, 0}, {10, 0}, {10, 10}};
  EXPECT_TRUE(ShapeReader::CheckVertexDirection(col));
  // Nine points make one polygon of nine vertices.
  std::vector<P> nine;
  for (int i = 0; i < 9; ++i) nine.emplace_back(10 * std::cos(-i * 0.698), 10 * std::sin(-i * 0.698));
  EXPECT_EQ(ShapeReader::createPolygon("VrkPolygon", nine).polygon->getVertexCount(), 9);
  // Other names give nothing; degenerate outlines are logged and give nothing.
  EXPECT_TRUE(ShapeReader::createPolygon("VrkCircle", square).isNull());
  EXPECT_TRUE(ShapeReader::createPolygon("VrkPolygon", {{1, 1}}).isNull());
  EXPECT_TRUE(logged("Polygon shape without area"));
}

TEST_F(ShapeReaderTest, WireframesAreClosedEdgeLoops) {
  zorbyne::EngineStatics::physicsScale = 10;
  auto w = ShapeReader::createPolygon("VrkWireframe", {{0, 0}, {30, 0}, {30, 20}}, 99, 99);
  ASSERT_TRUE(w.isWireframe);
  ASSERT_EQ(w.edges.size(), 3u);
  EXPECT_DOUBLE_EQ(w.width, 3.0);
  EXPECT_DOUBLE_EQ(w.height, 2.0);
  const auto& e0 = *w.edges[0];
  EXPECT_DOUBLE_EQ(e0.getVertex1().x, 0);
  EXPECT_DOUBLE_EQ(e0.getVertex2().x, 3);
  EXPECT_EQ(e0.m_v0, e0.m_v3);  // both the third point for three points
  EXPECT_TRUE(e0.m_hasVertex0 && e0.m_hasVertex3);
  EXPECT_DOUBLE_EQ(w.edges[2]->getVertex2().x, 0);  // back to the first point
  // Shared vertex objects: the end of one edge starts the next.
  EXPECT_EQ(&w.edges[0]->getVertex2(), &w.edges[1]->getVertex1());
  auto neg = ShapeReader::createPolygon("VrkWireframe", {{-50, 0}, {-20, 10}});
  EXPECT_DOUBLE_EQ(neg.width, 5.0);  // the maximum starts at 0
  auto none = ShapeReader::createPolygon("VrkWireframe", {});
  EXPECT_TRUE(none.edges.empty());
  EXPECT_DOUBLE_EQ(none.width, -10000000);
}

}  // namespace

/*
 * Checks the vertices and triangle indices built for quads and circles against positions worked
 * out by hand. Vertices depend on centre, scale per axis and size, while indices depend on the
 * shape alone. Each column is one vertex or one triangle, so the number of columns is the number
 * of items.
 */
#include "render/core/geometry.h"

#include <gtest/gtest.h>

namespace {

using Triangle = Eigen::Matrix<uint32_t, 3, 1>;

// The bottom edge lies 0.002 lower than the size asks for, at -1.002 instead of -1.
TEST(Geometry, FullScreenQuadReachesBelowTheBottomEdge) {
  const VertexList quad = buildShapeVertices(ShapeGeometry::Quad, {0, 0}, {1, 1}, 1.0f);
  ASSERT_EQ(quad.cols(), 4);
  const float expected[4][3] = {{-1, -1.002f, 0}, {1, -1.002f, 0}, {1, 1, 0}, {-1, 1, 0}};
  for (int v = 0; v < 4; ++v)
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(quad(k, v), expected[v][k]) << v << "," << k;

  const IndexList indices = buildShapeIndices(ShapeGeometry::Quad);
  ASSERT_EQ(indices.cols(), 2);
  EXPECT_TRUE(indices.col(0) == (Triangle() << 0, 1, 2).finished());
  // Both triangles share the diagonal from vertex 0 to vertex 2 and run the same way round.
  EXPECT_TRUE(indices.col(1) == (Triangle() << 2, 3, 0).finished());
}

// Triangle j joins rim vertices 0, j+1 and j+2, counted modulo 32. For j = 30 that gives 0, 31, 0
// and for j = 31 it gives 0, 0, 1, neither of which has any area.
TEST(Geometry, CircleFanHas32TrianglesAndTheLastTwoAreDegenerate) {
  const IndexList fan = buildShapeIndices(ShapeGeometry::Circle);
  ASSERT_EQ(fan.cols(), 32);
  EXPECT_TRUE(fan.col(0) == (Triangle() << 0, 1, 2).finished());
  EXPECT_TRUE(fan.col(29) == (Triangle() << 0, 30, 31).finished());
  EXPECT_TRUE(fan.col(30) == (Triangle() << 0, 31, 0).finished());
  EXPECT_TRUE(fan.col(31) == (Triangle() << 0, 0, 1).finished());
  // A fan from a rim vertex covers the 32-gon with triangles 0..29 of consecutive
  // rim vertices: no wedge is missing.
  for (int j = 0; j < 30; ++j) EXPECT_EQ(fan(2, j), fan(1, j) + 1);
}

TEST(Geometry, CircleVerticesLieOnTheScaledRim) {
  const VertexList circle = buildShapeVertices(ShapeGeometry::Circle, {0.5f, -0.25f}, {0.5f, 1.0f}, 0.1f);
  ASSERT_EQ(circle.cols(), 32);
  // The first vertex lies at angle zero: 0.5 + 0.5 * 0.1 = 0.55.
  EXPECT_FLOAT_EQ(circle(0, 0), 0.55f);
  EXPECT_FLOAT_EQ(circle(1, 0), -0.25f);
  for (int i = 0; i < 32; ++i) {
    // Dividing by the x scale of 0.5 turns the ellipse back into a circle of radius 0.1, whose
    // square is 0.01.
    const float dx = (circle(0, i) - 0.5f) / 0.5f, dy = circle(1, i) + 0.25f;
    EXPECT_NEAR(dx * dx + dy * dy, 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(circle(2, i), 0.0f);
  }
}

TEST(Geometry, ObjectQuadKeepsSquarePixelsOnAnyAspect) {
  // A 50 px square at the centre of a 1366 x 768 target.
  const float w = 1366, h = 768;
  // The x scale of h / w cancels the aspect ratio. Clip space is two units wide, so half the
  // target's size turns a difference into pixels.
  const VertexList quad = buildShapeVertices(ShapeGeometry::Quad, {0, 0}, {h / w, 1}, 50.0f / h);
  const float widthPx = (quad(0, 1) - quad(0, 0)) * 0.5f * w;
  const float heightPx = (quad(1, 2) - quad(1, 1)) * 0.5f * h;
  EXPECT_NEAR(widthPx, 50.0f, 1e-3f);
  // The lowered bottom edge is not scaled with the object: 0.002 in clip space adds 0.001 * 768,
  // about 0.77 px.
  EXPECT_NEAR(heightPx, 50.0f + 0.001f * h, 1e-3f);
}

}  // namespace

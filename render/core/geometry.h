#pragma once
// Vertex and index lists for the quads and circles every program draws.
// Vertices are columns (x, y, z) in normalised device coordinates, z = 0;
// indices are columns of three vertex numbers, one per triangle.
#include <Eigen/Core>
#include <cstdint>

enum class ShapeGeometry { Quad, Circle };

using VertexList = Eigen::Matrix<float, 3, Eigen::Dynamic>;
using IndexList = Eigen::Matrix<uint32_t, 3, Eigen::Dynamic>;

constexpr int kCircleSegments = 32;
// The turn from one circle vertex to the next, in single precision: each vertex's angle
// adds it to the last one's.
constexpr float kCircleSegmentAngle = static_cast<float>(2.0 * 3.14159265358979323846 / kCircleSegments);

IndexList buildShapeIndices(ShapeGeometry shape);
VertexList buildShapeVertices(ShapeGeometry shape, const Eigen::Vector2f& centre,
                              const Eigen::Vector2f& scale, float size);

inline int triangleCount(ShapeGeometry shape) {
  return shape == ShapeGeometry::Circle ? kCircleSegments : 2;
}

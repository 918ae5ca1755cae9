#include "render/core/geometry.h"

#include <cmath>

IndexList buildShapeIndices(ShapeGeometry shape) {
  if (shape == ShapeGeometry::Quad) {
    IndexList quad(3, 2);
    quad << 0, 2,
            1, 3,
            2, 0;
    return quad;
  }
  // A fan from vertex 0 on the rim; the last two triangles wrap onto it and are
  // degenerate, which costs nothing and keeps the list uniform.
  IndexList fan(3, kCircleSegments);
  for (uint32_t j = 0; j < kCircleSegments; ++j) {
    fan(0, j) = 0;
    fan(1, j) = (j + 1) % kCircleSegments;
    fan(2, j) = (j + 2) % kCircleSegments;
  }
  return fan;
}

VertexList buildShapeVertices(ShapeGeometry shape, const Eigen::Vector2f& centre,
                              const Eigen::Vector2f& scale, float size) {
  if (shape == ShapeGeometry::Quad) {
    // The lower edge reaches a little past the picture so the bottom row is covered.
    const float below = static_cast<float>(static_cast<double>(scale.y()) *
                                           (static_cast<double>(size) + 0.002));
    const float left = centre.x() - size * scale.x();
    const float right = centre.x() + size * scale.x();
    const float bottom = centre.y() - below;
    const float top = centre.y() + size * scale.y();
    VertexList quad(3, 4);
    quad << left, right, right, left,
            bottom, bottom, top, top,
            0.0f, 0.0f, 0.0f, 0.0f;
    return quad;
  }
  VertexList circle(3, kCircleSegments);
  float angle = 0.0f;
  for (int i = 0; i < kCircleSegments; ++i) {
    circle(0, i) = centre.x() + std::cos(angle) * size * scale.x();
    circle(1, i) = centre.y() + std::sin(angle) * size * scale.y();
    circle(2, i) = 0.0f;
    angle += kCircleSegmentAngle;
  }
  return circle;
}

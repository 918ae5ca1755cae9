#include "render/core/render_size.h"

#include <algorithm>
#include <cmath>

namespace {

float scaled(float v, int scaleIndex) {
  switch (scaleIndex) {
    case ScaleThird: return v * 0.33333334f;
    case ScaleHalf: return v * 0.5f;
    case ScaleTwoThirds: return static_cast<float>(static_cast<double>(v) * 0.6666666666666666);
    case ScaleOne: return v;
    case ScaleDouble: return v + v;
    default: return v;
  }
}

}  // namespace

Eigen::Vector2i screenSizeOf(const Eigen::Vector2i& window) {
  const int widest = static_cast<int>(static_cast<float>(window.x()) * 9.0f * 0.0625f);
  return {window.x(), std::min(window.y(), widest)};
}

Eigen::Vector2f computeRenderSize(Eigen::Vector2i& size, Eigen::Vector2f point, int scaleIndex,
                                  int maxResolution) {
  size.x() = static_cast<int>(scaled(static_cast<float>(size.x()), scaleIndex));
  size.y() = static_cast<int>(scaled(static_cast<float>(size.y()), scaleIndex));
  point.x() = scaled(point.x(), scaleIndex);
  point.y() = static_cast<float>(size.y()) - scaled(point.y(), scaleIndex);

  if (size.x() <= 0) size.x() = 1;
  if (size.y() <= 0) size.y() = 1;

  if (size.x() > maxResolution || size.y() > maxResolution) {
    const float m = static_cast<float>(maxResolution);
    const float aspect = static_cast<float>(size.x()) / static_cast<float>(size.y());
    const float relX = point.x() / static_cast<float>(size.x());
    const float relY = point.y() / static_cast<float>(size.y());
    if (aspect >= 1.0f) {
      size.x() = maxResolution;
      size.y() = static_cast<int>(m / aspect);
    } else {
      size.y() = maxResolution;
      size.x() = static_cast<int>(m * aspect);
    }
    // A cap far below the window's aspect would truncate the short side to nothing.
    if (size.x() <= 0) size.x() = 1;
    if (size.y() <= 0) size.y() = 1;
    point = {static_cast<float>(size.x()) * relX, static_cast<float>(size.y()) * relY};
  }
  return point;
}

Eigen::Vector2i chainViewport(int scaleIndex, const Eigen::Vector2i& renderSize,
                              const Eigen::Vector2i& screenSize) {
  const bool supersampled = scaleIndex > ScaleOne &&
                            (renderSize.x() > screenSize.x() || renderSize.y() > screenSize.y());
  if (!supersampled) return screenSize;
  // One pixel short of the render size on each side.
  return {static_cast<int>(static_cast<double>(renderSize.x()) - 0.01),
          static_cast<int>(static_cast<double>(renderSize.y()) - 0.01)};
}

/*
 * Works out the sizes used for drawing: the screen area within a window, the scaled render size
 * with a point carried along, and the viewport for the chain. computeRenderSize scales first, then
 * shrinks to the resolution cap and the device limit, keeping the aspect up to whole-pixel
 * truncation.
 */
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

// Shrinks `size` into `limit` with its aspect kept: the side that overshoots the
// limit more takes the limit exactly. The point keeps its place relative to the size.
void fitWithin(Eigen::Vector2i& size, Eigen::Vector2f& point, const Eigen::Vector2i& limit) {
  if (size.x() <= limit.x() && size.y() <= limit.y()) return;
  const float aspect = static_cast<float>(size.x()) / static_cast<float>(size.y());
  const float limitAspect = static_cast<float>(limit.x()) / static_cast<float>(limit.y());
  // Taken before the size changes, as the last line rebuilds the point from these fractions. The
  // divisions need non-zero sides, which computeRenderSize ensures before calling.
  const float relX = point.x() / static_cast<float>(size.x());
  const float relY = point.y() / static_cast<float>(size.y());
  // With 3000x1000 and a 2048x2048 limit, aspect 3 beats 1, so the width becomes 2048 and the
  // height 682.
  if (aspect >= limitAspect) {
    size.x() = limit.x();
    size.y() = static_cast<int>(static_cast<float>(limit.x()) / aspect);
  } else {
    size.y() = limit.y();
    size.x() = static_cast<int>(static_cast<float>(limit.y()) * aspect);
  }
  // A limit far below the size's aspect would truncate the short side to nothing.
  if (size.x() <= 0) size.x() = 1;
  if (size.y() <= 0) size.y() = 1;
  point = {static_cast<float>(size.x()) * relX, static_cast<float>(size.y()) * relY};
}

}  // namespace

// Caps the height at 9/16 of the width and leaves the width alone: 1920x1200 gives 1920x1080,
// while 2560x1080 stays as it is.
Eigen::Vector2i screenSizeOf(const Eigen::Vector2i& window) {
  const int widest = static_cast<int>(static_cast<float>(window.x()) * 9.0f * 0.0625f);
  return {window.x(), std::min(window.y(), widest)};
}

Eigen::Vector2i renderSizeLimitOf(int maxTextureSize, const Eigen::Vector2i& maxViewport) {
  return {std::min(maxTextureSize, maxViewport.x()), std::min(maxTextureSize, maxViewport.y())};
}

PlacementPoint computeRenderSize(Eigen::Vector2i& size, Eigen::Vector2f windowPoint, int scaleIndex,
                                 int maxResolution, const Eigen::Vector2i& limit) {
  size.x() = static_cast<int>(scaled(static_cast<float>(size.x()), scaleIndex));
  size.y() = static_cast<int>(scaled(static_cast<float>(size.y()), scaleIndex));
  PlacementPoint point;
  point.x() = scaled(windowPoint.x(), scaleIndex);
  // Flips y against the scaled height: at half scale, y 270 in a 1080 high window becomes 540 -
  // 135 = 405.
  point.y() = static_cast<float>(size.y()) - scaled(windowPoint.y(), scaleIndex);

  if (size.x() <= 0) size.x() = 1;
  if (size.y() <= 0) size.y() = 1;

  // The second fit can only shrink further, so the result meets both limits.
  fitWithin(size, point, {maxResolution, maxResolution});
  fitWithin(size, point, limit);
  return point;
}

// A doubled size that the limits brought back to the screen size or below uses the screen size.
// Otherwise 3840x2160 on a 1920x1080 screen gives 3839x2159.
Eigen::Vector2i chainViewport(int scaleIndex, const Eigen::Vector2i& renderSize,
                              const Eigen::Vector2i& screenSize) {
  const bool supersampled = scaleIndex > ScaleOne &&
                            (renderSize.x() > screenSize.x() || renderSize.y() > screenSize.y());
  if (!supersampled) return screenSize;
  // One pixel short of the render size on each side.
  return {static_cast<int>(static_cast<double>(renderSize.x()) - 0.01),
          static_cast<int>(static_cast<double>(renderSize.y()) - 0.01)};
}

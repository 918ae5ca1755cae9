/*
 * Finds the picture's place in the window and converts between window pixels and the guidance's
 * layout pixels.
 */
#include "ui/core/guide_layout.h"

#include <algorithm>

namespace {

constexpr float kLayoutWidth = 1366.0f;
constexpr float kLayoutHeight = 768.0f;

}  // namespace

GuideRect pictureRect(int windowHeight, int pictureWidth, int pictureHeight) {
  return {0.0f, static_cast<float>(windowHeight - pictureHeight), static_cast<float>(pictureWidth),
          static_cast<float>(pictureHeight)};
}

float guideScale(int pictureWidth, int pictureHeight) {
  const float byWidth = static_cast<float>(pictureWidth) / kLayoutWidth;
  const float byHeight = static_cast<float>(pictureHeight) / kLayoutHeight;
  // A picture of 2732 by 1152 gives 2 and 1.5, so the scale is 1.5; the lower bound also keeps
  // inGuidePixels from dividing by zero.
  return std::max(1.0f, std::min(byWidth, byHeight));
}

GuideRect inGuidePixels(const GuideRect& windowRect, float scale) {
  return {windowRect.x / scale, windowRect.y / scale, windowRect.width / scale, windowRect.height / scale};
}

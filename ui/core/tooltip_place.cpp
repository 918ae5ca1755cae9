#include "ui/core/tooltip_place.h"

#include <algorithm>

namespace {

constexpr float kGap = 12.0f;

}  // namespace

// A tooltip larger than the screen keeps to its top-left corner.
GuideRect tooltipBeside(const GuideRect& widget, const GuideRect& window, float width, float height,
                        float screenWidth, float screenHeight) {
  const float level = std::clamp(widget.y + (widget.height - height) * 0.5f, 0.0f, std::max(0.0f, screenHeight - height));
  if (window.right() + kGap + width <= screenWidth) return {window.right() + kGap, level, width, height};
  if (window.x - kGap - width >= 0.0f) return {window.x - kGap - width, level, width, height};
  const float across = std::clamp(widget.x + (widget.width - width) * 0.5f, 0.0f, std::max(0.0f, screenWidth - width));
  if (window.bottom() + kGap + height <= screenHeight) return {across, window.bottom() + kGap, width, height};
  return {across, std::max(0.0f, window.y - kGap - height), width, height};
}

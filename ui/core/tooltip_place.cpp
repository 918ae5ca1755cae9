/*
 * Tries four boxes around the window and returns the first that has room and covers nothing in
 * keepClear. If none passes, a second round asks only for room. The last box always counts as
 * having room, so a tip always gets a place.
 */
#include "ui/core/tooltip_place.h"

#include <algorithm>

namespace {

constexpr float kGap = 12.0f;

// The low bound wins when high falls below it, so a tip taller than the screen starts at 0.
float clampTo(float v, float low, float high) { return std::max(low, std::min(v, high)); }

bool overlaps(const GuideRect& a, const GuideRect& b) {
  // Strict comparisons, so boxes that only share an edge do not overlap.
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool coversAny(const GuideRect& box, const std::vector<GuideRect>& keepClear) {
  return std::any_of(keepClear.begin(), keepClear.end(), [&](const GuideRect& r) { return overlaps(box, r); });
}

}  // namespace

GuideRect tooltipBeside(const GuideRect& widget, const GuideRect& window, float width, float height,
                        float screenWidth, float screenHeight, const std::vector<GuideRect>& keepClear) {
  const float level = clampTo(widget.y + (widget.height - height) * 0.5f, 0.0f, screenHeight - height);
  const float across = clampTo(widget.x + (widget.width - width) * 0.5f, 0.0f, screenWidth - width);
  // The places in the order they are tried, each with whether the screen has room for it.
  const std::pair<GuideRect, bool> places[] = {
      {{window.right() + kGap, level, width, height}, window.right() + kGap + width <= screenWidth},
      {{window.x - kGap - width, level, width, height}, window.x - kGap - width >= 0.0f},
      {{across, window.bottom() + kGap, width, height}, window.bottom() + kGap + height <= screenHeight},
      {{across, std::max(0.0f, window.y - kGap - height), width, height}, true},
  };
  for (const auto& [box, fits] : places)
    if (fits && !coversAny(box, keepClear)) return box;
  for (const auto& [box, fits] : places)
    if (fits) return box;
  return places[3].first;
}

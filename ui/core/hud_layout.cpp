#include "ui/core/hud_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Wide enough for "best height 190.0 m".
constexpr float kPanelWidth = 130.0f;
constexpr float kPanelHeight = 98.0f;
constexpr float kPadding = 8.0f;
constexpr float kMeterWidth = 10.0f;
constexpr float kMeterHeight = 104.0f;
constexpr float kMarkerRoom = 20.0f;

}  // namespace

HudLayout hudLayout(float windowWidth, bool withSplit) {
  HudLayout layout;
  layout.meter = {windowWidth - kGuideMargin - kMeterWidth, kGuideMargin + 4.0f, kMeterWidth, kMeterHeight};
  layout.lineStep = 22.0f;
  // The split is one more line in the same panel: a plate of its own would cost its
  // area again on a software rasteriser.
  const float height = kPanelHeight + (withSplit ? layout.lineStep : 0.0f);
  layout.panel = {layout.meter.x - kMarkerRoom - kPanelWidth, kGuideMargin, kPanelWidth, height};
  layout.textLeft = layout.panel.x + kPadding;
  layout.firstLine = layout.panel.y + 16.0f;
  return layout;
}

float meterY(const HudLayout& layout, float share) {
  return layout.meter.bottom() - std::clamp(share, 0.0f, 1.0f) * layout.meter.height;
}

GuideRect hudLine(const HudLayout& layout, int line) {
  const float middle = layout.firstLine + layout.lineStep * static_cast<float>(line);
  return {layout.textLeft, middle - 10.0f, layout.panel.right() - 4.0f - layout.textLeft, 20.0f};
}

GuideRect hudSplitLine(const HudLayout& layout) { return hudLine(layout, 4); }

GuideRect hudBounds(const HudLayout& layout) {
  // The meter's ticks reach 5 pixels past its sides, and its ends a few pixels out.
  const float top = std::min(layout.panel.y, layout.meter.y - 2.0f);
  const float bottom = std::max(layout.panel.bottom(), layout.meter.bottom() + 7.0f);
  const float right = layout.meter.right() + 3.0f;
  return {layout.panel.x, top, right - layout.panel.x, bottom - top};
}

float hudOpacity(const HudLayout& layout, const GuideDisc& ball) {
  if (!(ball.radius > 0.0f)) return 1.0f;
  const GuideRect b = hudBounds(layout);
  const float dx = std::max({b.x - ball.x, 0.0f, ball.x - b.right()});
  const float dy = std::max({b.y - ball.y, 0.0f, ball.y - b.bottom()});
  const float gap = std::hypot(dx, dy) - ball.radius;
  return kHudFaintest + (1.0f - kHudFaintest) * std::clamp(gap / ball.radius, 0.0f, 1.0f);
}

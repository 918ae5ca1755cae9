#include "ui/core/hud_layout.h"

#include <algorithm>

namespace {

// Wide enough for "best height 190.0 m".
constexpr float kPanelWidth = 130.0f;
constexpr float kPanelHeight = 98.0f;
constexpr float kPadding = 8.0f;
constexpr float kMeterWidth = 10.0f;
constexpr float kMeterHeight = 104.0f;
constexpr float kMarkerRoom = 20.0f;

}  // namespace

HudLayout hudLayout(int windowWidth, bool withSplit) {
  HudLayout layout;
  layout.meter = {static_cast<float>(windowWidth) - kGuideMargin - kMeterWidth, kGuideMargin + 4.0f, kMeterWidth, kMeterHeight};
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

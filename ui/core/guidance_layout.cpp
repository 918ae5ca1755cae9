#include "ui/core/guidance_layout.h"

#include <algorithm>

namespace {

constexpr float kMargin = 10.0f;
constexpr float kPanelWidth = 196.0f;
constexpr float kPanelHeight = 150.0f;
constexpr float kPadding = 10.0f;
constexpr float kMeterWidth = 12.0f;
constexpr float kIntroWidth = 600.0f;
constexpr float kIntroHeight = 196.0f;

}  // namespace

GuideRect pictureRect(int windowHeight, int pictureWidth, int pictureHeight) {
  return {0.0f, static_cast<float>(windowHeight - pictureHeight), static_cast<float>(pictureWidth),
          static_cast<float>(pictureHeight)};
}

HudLayout hudLayout(int windowWidth) {
  HudLayout layout;
  layout.panel = {static_cast<float>(windowWidth) - kMargin - kPanelWidth, kMargin, kPanelWidth, kPanelHeight};
  layout.meter = {layout.panel.right() - kPadding - kMeterWidth, layout.panel.y + kPadding, kMeterWidth,
                  kPanelHeight - 2.0f * kPadding};
  layout.textLeft = layout.panel.x + kPadding + 2.0f;
  layout.firstLine = layout.panel.y + kPadding + 14.0f;
  layout.lineStep = 34.0f;
  return layout;
}

float meterY(const HudLayout& layout, float share) {
  return layout.meter.bottom() - std::clamp(share, 0.0f, 1.0f) * layout.meter.height;
}

GuideRect hudLine(const HudLayout& layout, int line) {
  const float middle = layout.firstLine + layout.lineStep * static_cast<float>(line);
  return {layout.textLeft, middle - 16.0f, layout.meter.x - 16.0f - layout.textLeft, 32.0f};
}

GuideRect reachedPlate(const GuideRect& dialog) { return {dialog.x, dialog.bottom() + 16.0f, dialog.width, 34.0f}; }

GuideRect introPanel(const GuideRect& picture) {
  const float width = std::min(kIntroWidth, picture.width - 2.0f * kMargin);
  return {picture.x + (picture.width - width) * 0.5f, picture.y + picture.height * 0.07f, width, kIntroHeight};
}

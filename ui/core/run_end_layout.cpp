#include "ui/core/run_end_layout.h"

#include <algorithm>

namespace {

// A plate is as wide as its dialog, and as wide as its figures where the dialog, drawn
// at the toolkit's size, is narrower than the guidance drawn larger.
constexpr float kReachedWidth = 300.0f;
constexpr float kWinNoteWidth = 340.0f;
constexpr float kHintWidth = 330.0f;
constexpr float kHintHeight = 88.0f;

GuideRect plateUnder(const GuideRect& dialog, float leastWidth, float height) {
  const float width = std::max(dialog.width, leastWidth);
  return {dialog.x + (dialog.width - width) * 0.5f, dialog.bottom() + 16.0f, width, height};
}

}  // namespace

GuideRect reachedPlate(const GuideRect& dialog) { return plateUnder(dialog, kReachedWidth, 98.0f); }

GuideRect winNotePlate(const GuideRect& dialog) { return plateUnder(dialog, kWinNoteWidth, 52.0f); }

GuideRect restartHintPanel(const GuideRect& picture) {
  const float width = std::min(kHintWidth, picture.width - 2.0f * kGuideMargin);
  return {picture.x + (picture.width - width) * 0.5f, picture.y + picture.height * 0.55f, width, kHintHeight};
}

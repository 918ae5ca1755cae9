#include "ui/core/run_end_layout.h"

#include <algorithm>

namespace {

constexpr float kWinNoteWidth = 340.0f;
constexpr float kHintWidth = 330.0f;
constexpr float kHintHeight = 88.0f;

}  // namespace

GuideRect reachedPlate(const GuideRect& dialog) { return {dialog.x, dialog.bottom() + 16.0f, dialog.width, 98.0f}; }

GuideRect winNotePlate(const GuideRect& dialog) {
  const float width = std::max(dialog.width, kWinNoteWidth);
  return {dialog.x + (dialog.width - width) * 0.5f, dialog.bottom() + 16.0f, width, 52.0f};
}

GuideRect restartHintPanel(const GuideRect& picture) {
  const float width = std::min(kHintWidth, picture.width - 2.0f * kGuideMargin);
  return {picture.x + (picture.width - width) * 0.5f, picture.y + picture.height * 0.55f, width, kHintHeight};
}

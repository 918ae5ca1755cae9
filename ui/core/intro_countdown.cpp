#include "ui/core/intro_countdown.h"

#include <algorithm>
#include <cmath>

#include "world/game_timing.h"

namespace {

constexpr float kIntroWidth = 340.0f;
constexpr float kIntroHeight = 160.0f;
// Two more lines of controls, wider ones.
constexpr float kIntroPadWidth = 420.0f;
constexpr float kIntroPadHeight = 212.0f;

}  // namespace

IntroOverlay introOverlayAt(double gameTime, bool runHadIntroduction) {
  IntroOverlay overlay;
  if (!runHadIntroduction) return overlay;
  if (gameTime < introLength) {
    overlay.phase = IntroPhase::GetReady;
    overlay.secondsLeft = static_cast<int>(std::ceil(introLength - gameTime));
  } else if (gameTime < introLength + kGoLength) {
    overlay.phase = IntroPhase::Go;
    overlay.fade = static_cast<float>(1.0 - (gameTime - introLength) / kGoLength);
  }
  return overlay;
}

GuideRect introPanel(const GuideRect& picture, bool padControls) {
  const float width = std::min(padControls ? kIntroPadWidth : kIntroWidth, picture.width - 2.0f * kGuideMargin);
  return {picture.x + (picture.width - width) * 0.5f, picture.y + picture.height * 0.07f, width,
          padControls ? kIntroPadHeight : kIntroHeight};
}

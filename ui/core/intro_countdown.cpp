/*
 * Decides from the game time which phase of the introduction shows, and where its panel stands.
 * pausePanel builds on introPanel, so both keep the same size and upper position.
 */
#include "ui/core/intro_countdown.h"

#include <algorithm>
#include <cmath>

#include "world/game_timing.h"

namespace {

constexpr float kIntroWidth = 440.0f;
constexpr float kIntroHeight = 220.0f;
// Two more lines of controls.
constexpr float kIntroPadWidth = 440.0f;
constexpr float kIntroPadHeight = 272.0f;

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

GuideRect pausePanel(const GuideRect& picture, bool padControls, bool ballShown, const GuideDisc& ball) {
  const GuideRect top = introPanel(picture, padControls);
  // Tests the square around the disc, so a ball just off a panel's corner can still count as
  // hidden.
  const auto hidesBall = [&](const GuideRect& panel) {
    return ballShown && ball.x + ball.radius > panel.x && ball.x - ball.radius < panel.right() &&
           ball.y + ball.radius > panel.y && ball.y - ball.radius < panel.bottom();
  };
  if (!hidesBall(top)) return top;
  GuideRect below = top;
  // Mirrors the panel to the same gap from the picture's bottom: in a picture 1000 high, a panel
  // 220 high at 70 moves to 710.
  below.y = picture.bottom() - (top.y - picture.y) - top.height;
  // In a low picture the two places would overlap, so the upper one is kept even though it hides
  // the ball.
  return below.y > top.bottom() && !hidesBall(below) ? below : top;
}

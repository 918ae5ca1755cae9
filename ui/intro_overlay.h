#pragma once
// The introduction told in words: "Get ready" with the seconds left, the controls and
// how to climb, then "Go!" as play starts. The same controls come back while paused.
#include "ui/core/guide_layout.h"
#include "ui/core/intro_countdown.h"
#include "ui/guide_paint.h"

void drawIntroOverlay(const GuideCanvas& canvas, const GuideRect& picture, const IntroOverlay& overlay);

// Under the controls: what the blast does, and how the ball climbs.
inline constexpr const char* kBlastClearsTip = "A blast clears spawners for the rest of the run";
inline constexpr const char* kBlastFiresTip = "A click fires it by itself 0.2 s later; holding adds nothing";
inline constexpr const char* kRunUpTip = "Take a run-up before a jump: the ball can't be steered in the air,";
inline constexpr const char* kWallJumpTip = "and a jump against a wall pushes it away from the wall";

// While paused, over the paused picture, in `panel` (see pausePanel).
inline constexpr const char* kPausedTitle = "Paused";
inline constexpr const char* kPlayOnHint = "Press Pause to play on";
inline constexpr const char* kPlayOnPadHint = "Press Pause, or Start on the pad, to play on";
void drawPausedControls(const GuideCanvas& canvas, const GuideRect& panel, bool padControls);

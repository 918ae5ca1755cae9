#pragma once
// The introduction's countdown and where its panel stands, from plain figures. No toolkit
// and no GL.
#include "ui/core/guide_layout.h"

// The introduction ends at game time introLength; "Go!" stays for about a second after it.
constexpr double kGoLength = 1.0;

enum class IntroPhase { None, GetReady, Go };

struct IntroOverlay {
  IntroPhase phase = IntroPhase::None;
  int secondsLeft = 0;  // whole seconds until play starts, while getting ready
  float fade = 0.0f;    // of "Go!": 1 as play starts, 0 a second later
  bool padControls = false;  // a pad is there: its controls are told too
};

// Only a run that began with the introduction shows it; later runs start where it ends.
IntroOverlay introOverlayAt(double gameTime, bool runHadIntroduction);

// The introduction's panel, centred across the picture in its upper part, above where the
// ball starts; taller and wider with the pad's controls.
GuideRect introPanel(const GuideRect& picture, bool padControls = false);

// Where the controls stand while paused: the introduction's place, or as far below it
// where that would hide the ball (`ball`, when `ballShown`), so that the paused picture
// still shows where the run stands.
GuideRect pausePanel(const GuideRect& picture, bool padControls, bool ballShown, const GuideDisc& ball);

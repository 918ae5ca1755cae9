#pragma once
// How strongly the danger cues show and where they stand, from plain figures. No toolkit
// and no GL; window pixels from the top-left corner.
#include "ui/core/guide_layout.h"

// How strongly the bottom edge warns: 0 while the ball's centre is more than a fifth of
// the view above it, rising to 1 as the centre reaches it; `fromBottom` is that distance
// as a share of the view's height.
constexpr float kWarningReach = 0.2f;
float bottomWarning(float fromBottom);

// `band` less the part of it the disc covers, as up to two pieces left and right of the
// disc's widest chord across the band's rows; returns how many pieces.
int bandAround(const GuideRect& band, const GuideDisc& disc, GuideRect pieces[2]);

// Where the tip of the marker of a ball below the view stands: at the bottom edge, or
// just above what still shows of the ball.
float belowMarkerTip(const GuideRect& picture, const GuideDisc& ball);

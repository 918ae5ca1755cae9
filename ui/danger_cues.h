#pragma once
// Cues of what is about to end the run or has left the picture: the bottom edge glows
// as the ball nears it, and arrows on the top and bottom edges stand where the ball has
// left the view.
#include "ui/core/danger_look.h"
#include "ui/core/guide_layout.h"
#include "ui/guide_paint.h"

// `strength` from 0 to 1 (see bottomWarning); the ball in window pixels, which the glow
// leaves clear so that the ball and its charges always show.
void drawBottomWarning(const GuideCanvas& canvas, const GuideRect& picture, float strength, const GuideDisc& ball);

// Where the arrow stands for a ball at `ballX`: never cut by the picture's side.
float aboveArrowX(const GuideRect& picture, float ballX);

// `above` in level pixels above the view's top edge.
void drawAboveArrow(const GuideCanvas& canvas, const GuideRect& picture, float ballX, float above);

// An arrow down at the bottom edge under a ball whose centre has sunk below it, clear of
// what still shows of it; `below` in level pixels under the edge.
void drawBelowArrow(const GuideCanvas& canvas, const GuideRect& picture, const GuideDisc& ball, float below);

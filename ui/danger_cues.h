#pragma once
// Cues of what is about to end the run or has left the picture: the bottom edge glows
// as the ball nears it, and an arrow on the top edge stands where the ball is above the view.
#include "ui/core/guidance_layout.h"
#include "ui/guide_paint.h"

// `strength` from 0 to 1 (see bottomWarning); `ballX` in window pixels.
void drawBottomWarning(const GuideCanvas& canvas, const GuideRect& picture, float strength, float ballX);

// Where the arrow stands for a ball at `ballX`: never cut by the picture's side.
float aboveArrowX(const GuideRect& picture, float ballX);

// `above` in level pixels above the view's top edge.
void drawAboveArrow(const GuideCanvas& canvas, const GuideRect& picture, float ballX, float above);

#pragma once
// The ghost over the picture: the best run's ball as a pale ring with a spoke for its
// turn, a small cross where its run ended, and a small ring on the top edge while it is
// above the view. Outlines only: on a software rasteriser a fill of the ball's size would
// cost as much as the rest of the guidance.
#include "ui/core/ghost_look.h"
#include "ui/guide_paint.h"

void drawGhostBall(const GuideCanvas& canvas, const GhostSpot& spot, float angle, float alpha);

void drawGhostEndMark(const GuideCanvas& canvas, const GhostSpot& spot);

void drawGhostAboveMarker(const GuideCanvas& canvas, const GuideRect& picture, float x);

#pragma once
// Where and how strongly the ghost shows over the picture: plain arithmetic, no toolkit
// and no GL. Positions are window pixels from the top-left corner.
#include "ui/core/guide_layout.h"

struct GameWorld;

// The ball's drawn size in level pixels: the ghost has it, and the ball's square reaches
// half its bound from its centre.
constexpr float kGhostRadius = 45.0f;
constexpr float kBallReach = 49.0f;
// How translucent the ghost is at its plainest.
constexpr float kGhostAlpha = 0.55f;
// The ghost's fade where its run ended, in seconds played.
constexpr double kGhostEndFade = 1.0;

// Of a point of the level (y without the scroll) in a view scrolled by `scroll`.
struct GhostSpot {
  float x;
  float y;
  float radius;  // the ball's radius there
  bool aboveView;  // wholly above the picture's top edge
};
GhostSpot ghostSpot(const GameWorld& world, float scroll, const GuideRect& picture, float levelX, float levelY);

// 0 while the ghost's disc touches the ball's square (so it never hides the ball or its
// charges), rising to 1 a radius further away. Distances in any one unit.
float nearBallFade(float distance, float radius, float ballReach);

// 1 until the ghost's run ended, 0 a fade later.
float endFade(double played, double endedAt);

// The ghost's marker on the top edge, apart from the ball's arrow when both are up there.
float aboveMarkerX(float ghostX, bool arrowShown, float arrowX, const GuideRect& picture);

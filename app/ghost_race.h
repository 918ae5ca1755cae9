#pragma once
// The frame's side of the ghost: every step of the run is recorded, a run that ends is
// offered to the sitting's record, and the best run is drawn over the picture at the
// time the ball is drawn at, with the HUD's split beside the figures.
#include "ui/core/ghost_split.h"
#include "ui/guide_paint.h"
#include "world/ghost_choice.h"

class GameScreen;

struct GhostRace {
  GhostRun recording;  // this run's
  GhostChoice choice;  // the ghost this run races
  GhostSplit split;
  double lastStepTime = 0.0;  // game time of the last step run
};

// After each step, with its game time.
void noteGhostStep(GameScreen& screen, double stepTime);

// Before a reset restarts the run: the run that ends is offered as the ghost.
void offerGhostRun(GameScreen& screen);

// After the sitting's record has noted the frame.
void noteGhostSplit(GameScreen& screen, double gameTime);

// The setting is on and there is a run to race.
bool ghostShown(const GameScreen& screen);

// The ball as the frame drew it, in window pixels, for keeping the ghost clear of it and
// its marker apart from the ball's arrow.
struct BallOnPicture {
  bool known;
  float x;
  float y;
  bool arrowShown;
  float arrowX;
};

void drawGhost(const GameScreen& screen, const GuideCanvas& canvas, const GuideRect& picture,
               const BallOnPicture& ball);

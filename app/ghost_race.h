#pragma once
// The ghost: every step of the run is recorded, a run that ends is offered to the sitting's
// record, and the best run is drawn over the picture at the time the ball is drawn at, with
// the HUD's split beside the figures.
#include "ui/core/ghost_split.h"
#include "ui/core/hud_record.h"
#include "ui/guide_paint.h"
#include "world/ghost_choice.h"

struct GameWorld;
struct EntriesToDraw;

struct GhostRace {
  GhostRun recording;  // this run's
  GhostChoice choice;  // the ghost this run races
  GhostSplit split;
  double lastStepGameTime = 0.0;  // game time of the last step run
};

// After each step, with its game time.
void noteGhostStep(GhostRace& race, const GameWorld& world, double stepTime, bool paused);

// Before a reset restarts the run: the run that ends is offered as the ghost, as the HUD
// counted it; `winCounted`: it was won and its dialog has taken the time.
void offerGhostRun(GhostRace& race, const SittingRecord& record, bool winCounted, float levelHeight);

// After the sitting's record has noted the frame.
void noteGhostSplit(GhostRace& race, bool newRun, const SittingRecord& record, double gameTime);

// The setting is on and there is a run to race.
bool ghostShown(const GhostRace& race);

// Game time of the world as this frame drew it: a fraction of a step past the step before
// the last, as the ball is drawn; the last step itself where it is drawn as it stands.
double drawnGameTime(const GhostRace& race, const EntriesToDraw& drawn, double stepSeconds);

// The ball as the frame drew it, in window pixels, for keeping the ghost clear of it and
// its marker apart from the ball's arrow.
struct BallOnPicture {
  bool known;
  float x;
  float y;
  bool arrowShown;
  float arrowX;
};

// What the frame drew that the ghost is drawn beside.
struct GhostFrame {
  double drawnGameTime;
  float drawnScroll;
  BallOnPicture ball;
};

void drawGhost(const GuideCanvas& canvas, const GuideRect& picture, const GhostRace& race,
               const SittingRecord& record, const GameWorld& world, const GhostFrame& frame);

#pragma once
// A run's ball, step by step, kept while the program runs so that the sitting's best run
// can be raced: where the ball was (level pixels), its angle and its jump charges, by the
// time played. The recording only reads the world; it is never a body. Its times and
// heights are the HUD's (run_figures.h): time played, heights from the start platform.
#include <vector>

#include "world/run_figures.h"

struct GameWorld;

// Half an hour of play is kept a run; nothing after it.
constexpr double kGhostLength = 30.0 * 60.0;
// Steps closer than this are kept one in so many: the path between two kept ones is as
// good as straight, and a recording stays within a few megabytes at any step rate.
constexpr double kGhostSampleGap = 1.0 / 240.0;

struct GhostSample {
  float playedSeconds;
  float x;     // level pixels; y without the view's scroll
  float y;
  float angle;
  float charge1;  // shares of a full charge
  float charge2;
};

struct GhostRun {
  std::vector<GhostSample> samples;
  // Play had ended (a win or a loss): no step after it moved the ball.
  bool ended = false;
  // Filled when the run is over, by finishGhostRun.
  bool won = false;
  float wonAfterPlayedSeconds = 0.0f;  // time played at the win
  float bestClimb = 0.0f;  // the HUD's best height of the run
  // firstReached[i]: time played when the ball first climbed i level pixels.
  std::vector<float> firstReached;
};

// After each step of the run, with the step's game time. Keeps the ball as the step
// left it while play goes on: not before play starts, not once the run has ended, not
// past the bound.
void recordGhostStep(GhostRun& run, const GameWorld& world, double gameTime, bool paused);

// How a run ended, in the HUD's figures of it.
struct GhostRunEnd {
  // The ball came to rest on the start platform at time played `landedPlayedSeconds`, `startHeight`
  // above the floor line: heights count from there, and nothing before it is a climb.
  bool landed = false;
  double landedPlayedSeconds = 0.0;
  float startHeight = 0.0f;
  float bestClimb = 0.0f;  // the HUD's best height of the run
  bool won = false;
  double winGameTime = 0.0;
};

// The run is over: its outcome, and when it first climbed each height (the floor line at
// level y `floorY`).
void finishGhostRun(GhostRun& run, float floorY, const GhostRunEnd& end);

// The ball of the recording at time played `t`, between the two samples around it;
// before the first, the first; after the last, the last.
struct GhostPose {
  float x;
  float y;
  float angle;
};
GhostPose ghostPoseAt(const GhostRun& run, double t);

// Time played of the last sample.
double ghostEndTime(const GhostRun& run);

// When the recorded ball first climbed `climb` level pixels; false if it never did.
bool firstReachedAt(const GhostRun& run, float climb, double& time);


#pragma once
// A run's ball, step by step, kept while the program runs so that the sitting's best run
// can be raced: where the ball was (level pixels), its angle and its jump charges, by the
// time played. The recording only reads the world; it is never a body.
#include <cstddef>
#include <vector>

struct GameWorld;

// Half an hour of play is kept a run; nothing after it.
constexpr double kGhostLength = 30.0 * 60.0;
// Steps closer than this are kept one in so many: the path between two kept ones is as
// good as straight, and a recording stays within a few megabytes at any step rate.
constexpr double kGhostSampleGap = 1.0 / 240.0;

// Time played: 0 as play starts in every run. The first run's introduction is not played,
// and later runs start where it ends.
double timePlayed(double gameTime);

// A height above the floor line as climbed from where the run started (the HUD's zero).
float climbFrom(float startHeight, float height);

struct GhostSample {
  float time;  // played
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
  float wonAfter = 0.0f;  // time played at the win
  float startHeight = 0.0f;
  float bestClimb = 0.0f;
  // firstReached[i]: time played when the ball first climbed i level pixels.
  std::vector<float> firstReached;
};

// After each step of the run, with the step's game time. Keeps the ball as the step
// left it while play goes on: not before play starts, not once the run has ended, not
// past the bound.
void recordGhostStep(GhostRun& run, const GameWorld& world, double gameTime, bool paused);

// The run is over: its outcome and the climb it made from `startHeight` (above the floor
// line at level y `floorY`).
void finishGhostRun(GhostRun& run, float floorY, float startHeight, bool won, double winGameTime);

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

// Bytes the recording holds.
size_t ghostBytes(const GhostRun& run);

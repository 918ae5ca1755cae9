#pragma once
// The game clock's arithmetic, kept apart from the window so tests can drive it
// with a clock of their own. Times are seconds on one monotonic clock.

#include "world/game_timing.h"

using ClockFn = double (*)();

// Longest introduction of a run; before it the player cannot act.
constexpr double kIntroLength = introLength;
// A stall is skipped except for one 60 Hz frame: 1/60 in single precision, widened.
constexpr double kStallAdvance = 0.01666666753590107;
// An unpaused run longer than this restarts.
constexpr double kRunTimeLimit = 300000.0;

// Run time of this frame: frozen at the pause's start while paused; after a gap
// longer than maxFrameGap the gap is cut out of the clock (stallTime grows) and
// the clock is read again.
double advanceRunTime(ClockFn clock, bool paused, double pauseStartTime, double runStartTime,
                      float maxFrameGap, double lastGameTime, double& stallTime);

// The first run plays the introduction; once any run has reached it, every later
// run starts at its end. Returns the frame's game time.
double applyIntroOffset(double runTime, bool& introPending, float& introOffset);

// Counts the frame; at the end of each window of `interval` seconds stores the
// whole frames per second of that window.
void measureFrameRate(double now, double interval, double& windowStart, double& frameCount,
                      double& measuredFps);

// Autodetection only ever raises the target: it follows the fastest rate seen.
int autodetectedTargetFps(int currentTarget, double measuredFps);

bool runTimeExpired(double runTime, bool paused);

// The physics steps by a fixed dt whatever the frame rate: each frame pays the game
// time that passed since the last one in whole steps and carries the rest.
struct StepAccumulator {
  double owed = 0.0;          // game time not yet stepped, under one step
  double lastGameTime = 0.0;  // game time of the previous frame
};

// Steps one frame runs, and the game time of the first; step i runs at firstTime + i * dt.
struct StepSchedule {
  int count;
  double firstTime;
};

// At most about a quarter of a second of game time is stepped in one frame; the rest
// is dropped, so one slow frame cannot make the next ones slower still.
constexpr double kMaxCatchUp = 0.25;
// A frame as long as a step pays exactly one, though dt is a float and the frame time a double.
constexpr double kStepSlack = 1e-3;

int maxStepsPerFrame(double dt);

// A reset frame runs the one step that rebuilds the level and starts the count afresh; a
// paused frame runs one frozen step and owes nothing.
StepSchedule scheduleSteps(StepAccumulator& accumulator, double gameTime, double dt, bool reset,
                           bool paused);

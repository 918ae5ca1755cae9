#pragma once
// The game clock's arithmetic, kept apart from the window so tests can drive it
// with a clock of their own. Times are seconds on one monotonic clock.

#include "world/game_timing.h"

using ClockFn = double (*)();

// A stall is skipped except for one 60 Hz frame: 1/60 in single precision, widened.
constexpr double kStallAdvance = 0.01666666753590107;
// An unpaused run longer than this restarts.
constexpr double kRunTimeLimit = 300000.0;

// Run time of this frame: frozen at the pause's start while paused; after a gap
// longer than maxFrameGap since the last unpaused frame's reading the gap is cut
// out of the clock (stallTime grows) and the clock is read again.
double advanceRunTime(ClockFn clock, bool paused, double pauseStartTime, double runStartTime,
                      float maxFrameGap, double lastGameTime, double& stallTime);

// The frame remembers the run time it read at its start, not a later reading: a
// freeze anywhere in the frame, after that reading, then shows as the next frame's gap.
void recordFrameRunTime(bool paused, double runTime, double& lastGameTime);

// A new run's time starts at 0 from this clock reading.
void restartRunClock(double now, double stallTime, double& runStartTime, double& lastGameTime);

// Pausing freezes the run time at the pause's start; resuming moves the run's start
// on by the pause's length, so paused time never counts and no stall is seen.
void togglePauseClock(double now, bool& paused, double& pauseStartTime, double& runStartTime);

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
  double owed = 0.0;               // game time not yet stepped, under one step
  double lastFrameGameTime = 0.0;  // game time of the previous frame, offset included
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
// Wall time one frame may spend on steps, whatever the target: the picture, the widgets
// and the player's keys then still come round more than ten times a second.
constexpr double kStepBudget = 0.03;

// Never below 1; exact for the dt of every target the settings allow, and bounded for any
// dt above 0 (no float-to-int overflow however small the step).
int maxStepsPerFrame(double dt);

// A reset frame runs the one step that rebuilds the level and starts the count afresh; a
// paused frame runs one frozen step and owes nothing.
StepSchedule scheduleSteps(StepAccumulator& accumulator, double gameTime, double dt, bool reset,
                           bool paused);

// Runs `step(i)` for the schedule's steps in order while the wall clock stays within
// `budget` of the first step's start; the first always runs. Returns how many ran.
template <typename StepFn>
int runStepsWithin(const StepSchedule& schedule, ClockFn clock, double budget, StepFn&& step) {
  const double start = clock();
  int ran = 0;
  while (ran < schedule.count && (ran == 0 || clock() - start <= budget)) step(ran++);
  return ran;
}

// Steps owed but not run in the budget are dropped as a stall is: cut out of the run
// clock and forgotten by the accumulator, so the game slows and does not stop. Returns
// the game time dropped.
double dropUnrunSteps(int unrun, double dt, StepAccumulator& accumulator, double& stallTime,
                      double& frameRunTime);

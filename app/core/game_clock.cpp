/*
 * Derives a run's time from clock readings and splits it into physics steps of fixed length. Run
 * time is the reading less runStartTime and stallTime: resuming a pause moves the first on, stalls
 * and dropped steps add to the second. A frame reads the time, schedules steps from it, drops
 * those that did not run, and records its run time last.
 */
#include "app/core/game_clock.h"

#include <algorithm>
#include <cmath>

double advanceRunTime(ClockFn clock, bool paused, double pauseStartTime, double runStartTime,
                      float maxFrameGap, double lastGameTime, double& stallTime) {
  if (paused) return pauseStartTime - runStartTime - stallTime;

  double t = clock() - runStartTime - stallTime;
  if (t - lastGameTime > static_cast<double>(maxFrameGap)) {
    // With 100 as the last time, a reading of 105 adds 5 - 1/60 to stallTime, so the second
    // reading gives about 100.017.
    stallTime = stallTime + (t - lastGameTime) - kStallAdvance;
    t = clock() - runStartTime - stallTime;
  }
  return t;
}

void recordFrameRunTime(bool paused, double runTime, double& lastGameTime) {
  if (!paused) lastGameTime = runTime;
}

void restartRunClock(double now, double stallTime, double& runStartTime, double& lastGameTime) {
  // advanceRunTime takes stallTime off again, so this start makes a reading at `now` come out as
  // 0.
  runStartTime = now - stallTime;
  lastGameTime = 0.0;
}

void togglePauseClock(double now, bool& paused, double& pauseStartTime, double& runStartTime) {
  paused = !paused;
  if (paused) {
    pauseStartTime = now;
  } else {
    runStartTime = now + runStartTime - pauseStartTime;
    pauseStartTime = 0.0;
  }
}

double applyIntroOffset(double runTime, bool& introPending, float& introOffset) {
  // The call that sees introLength reached only clears the flag; the offset waits for a later run
  // time below introLength, as a new run gives.
  if (introPending)
    introPending = runTime < introLength;
  else if (runTime < introLength)
    introOffset = static_cast<float>(introLength);
  return runTime + introOffset;
}

void measureFrameRate(double now, double interval, double& windowStart, double& frameCount,
                      double& measuredFps) {
  frameCount += 1;
  if (now - windowStart > interval) {
    measuredFps = std::trunc(frameCount / (now - windowStart));
    frameCount = 0;
    windowStart = now;
  }
}

int autodetectedTargetFps(int currentTarget, double measuredFps) {
  return std::max(currentTarget, static_cast<int>(measuredFps));
}

bool runTimeExpired(double runTime, bool paused) { return runTime > kRunTimeLimit && !paused; }

namespace {

// The largest step count a frame ever needs stays far below this, so the casts below are exact.
constexpr double kStepCountLimit = 1e9;

int boundedStepCount(double steps) {
  return static_cast<int>(std::clamp(steps, 0.0, kStepCountLimit));
}

}  // namespace

int maxStepsPerFrame(double dt) {
  return std::max(1, boundedStepCount(std::ceil(kMaxCatchUp / dt - kStepSlack)));
}

StepSchedule scheduleSteps(StepAccumulator& accumulator, double gameTime, double dt, bool reset,
                           bool paused) {
  if (reset) accumulator.owed = 0.0;
  if (reset || paused) {
    accumulator.lastFrameGameTime = gameTime;
    return {1, gameTime};
  }

  accumulator.owed += std::max(0.0, gameTime - accumulator.lastFrameGameTime);
  accumulator.lastFrameGameTime = gameTime;
  const int cap = maxStepsPerFrame(dt);
  // With dt 0.02 and 0.05 owed, 2 steps run, at gameTime - 0.03 and gameTime - 0.01, and 0.01
  // carries.
  const double whole = std::floor(accumulator.owed / dt + kStepSlack);
  const int count = std::min(boundedStepCount(whole), cap);
  // Whole steps over the cap are dropped with those that run; the fraction carries.
  accumulator.owed = std::max(0.0, accumulator.owed - whole * dt);
  return {count, gameTime - accumulator.owed - (count - 1) * dt};
}

double dropUnrunSteps(int unrun, double dt, StepAccumulator& accumulator, double& stallTime,
                      double& frameRunTime) {
  if (unrun <= 0) return 0.0;
  const double dropped = unrun * dt;
  // A larger stallTime lowers the next reading, so both remembered times drop equally; otherwise
  // the next frame would count too little time.
  stallTime += dropped;
  frameRunTime -= dropped;
  accumulator.lastFrameGameTime -= dropped;
  return dropped;
}

#include "app/core/game_clock.h"

#include <algorithm>
#include <cmath>

double advanceRunTime(ClockFn clock, bool paused, double pauseStartTime, double runStartTime,
                      float maxFrameGap, double lastGameTime, double& stallTime) {
  if (paused) return pauseStartTime - runStartTime - stallTime;

  double t = clock() - runStartTime - stallTime;
  if (t - lastGameTime > static_cast<double>(maxFrameGap)) {
    stallTime = stallTime + (t - lastGameTime) - kStallAdvance;
    t = clock() - runStartTime - stallTime;
  }
  return t;
}

double applyIntroOffset(double runTime, bool& introPending, float& introOffset) {
  if (introPending)
    introPending = runTime < kIntroLength;
  else if (runTime < kIntroLength)
    introOffset = static_cast<float>(kIntroLength);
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

int maxStepsPerFrame(double dt) {
  return std::max(1, static_cast<int>(std::ceil(kMaxCatchUp / dt - kStepSlack)));
}

StepSchedule scheduleSteps(StepAccumulator& accumulator, double gameTime, double dt, bool reset,
                           bool paused) {
  if (reset) accumulator.owed = 0.0;
  if (reset || paused) {
    accumulator.lastGameTime = gameTime;
    return {1, gameTime};
  }

  accumulator.owed += std::max(0.0, gameTime - accumulator.lastGameTime);
  accumulator.lastGameTime = gameTime;
  const int whole = static_cast<int>(std::floor(accumulator.owed / dt + kStepSlack));
  const int count = std::min(whole, maxStepsPerFrame(dt));
  // Whole steps over the cap are dropped with those that run; the fraction carries.
  accumulator.owed = std::max(0.0, accumulator.owed - whole * dt);
  return {count, gameTime - accumulator.owed - (count - 1) * dt};
}

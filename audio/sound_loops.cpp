#include "audio/sound_loops.h"

#include <algorithm>
#include <cmath>

namespace {

// Slower than this the ball is settling, not rolling.
constexpr float slowestRoll = 0.5f;  // rad/s
// The motor turns the ball at 3 rad/s; downhill it can spin much faster.
constexpr float loudestRoll = 6.0f;

// Time constants of the loops' level: fast enough up to answer the ball, slow enough down to
// be heard as a fade.
constexpr float loopRiseSeconds = 0.004f;
constexpr float loopFallSeconds = 0.05f;
// About -54 dB below a loop at full level: nothing is heard of it any more.
constexpr float inaudibleGain = 0.002f;

}  // namespace

LoopSetting rollingLoop(float angularSpeed) {
  if (angularSpeed < slowestRoll) {
    return LoopSetting{false, 0.0f, 1.0f};
  }
  const float share = std::min(1.0f, (angularSpeed - slowestRoll) / (loudestRoll - slowestRoll));
  return LoopSetting{true, 0.35f + 0.65f * std::sqrt(share), std::clamp(0.6f + 0.15f * angularSpeed, 0.6f, 2.0f)};
}

LoopSetting chargeLoop(bool charging, float power) {
  if (!charging || power <= 0.0f) {
    return LoopSetting{false, 0.0f, 1.0f};
  }
  // An octave from an empty charge to a full one.
  return LoopSetting{true, 0.5f, 1.0f + std::min(power, 1.0f)};
}

float fadeLoopGain(float gain, float target, float seconds) {
  const float constant = target > gain ? loopRiseSeconds : loopFallSeconds;
  return target + (gain - target) * std::exp(-std::max(0.0f, seconds) / constant);
}

bool loopFadedOut(float gain, float target) {
  return target <= 0.0f && gain < inaudibleGain;
}

float listenerGain(float volumePercent) {
  const float share = std::clamp(volumePercent / 100.0f, 0.0f, 1.0f);
  return share * share;
}

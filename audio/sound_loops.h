#pragma once
// The two sounds that go on while something lasts: the ball rolling and the blast charging.
struct LoopSetting {
  bool on;
  float gain;  // before the volume setting
  float pitch;
};

// Follows the ball's spin in rad/s while it touches something (0 in the air).
LoopSetting rollingLoop(float angularSpeed);
// Rises with the charge while the power climbs; silent once the blast has fired.
LoopSetting chargeLoop(bool charging, float power);
// The level a loop is heard at, `seconds` after it was at `gain`, on its way to `target`: it
// rises within a few milliseconds and falls away over a tenth of a second, so that neither
// its start nor its end clicks, and a ball that leaves the ground is heard to let go.
float fadeLoopGain(float gain, float target, float seconds);
// Once faded this far it is stopped; it starts again from its lead-in.
bool loopFadedOut(float gain, float target);
// The volume setting in percent to the listener's gain: the square, so the slider's steps are
// heard about evenly.
float listenerGain(float volumePercent);

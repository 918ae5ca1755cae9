#pragma once
// What each thing that happened in the world sounds like, and how loud, in the view it happened in.
#include <cstdint>

#include "audio/effects.h"
#include "world/game_events.h"

struct GameWorld;

// Which voices win when there are too few: the blast before the end of the run and the
// introduction's count, those before a jump, a jump before a throw, all before impacts.
namespace VoicePriority {
constexpr int32_t Impact = 1;
constexpr int32_t Removal = 2;
constexpr int32_t Throw = 3;
constexpr int32_t Jump = 4;
constexpr int32_t Cue = 5;
constexpr int32_t RunEnd = 5;
constexpr int32_t Blast = 6;
}  // namespace VoicePriority

struct VoiceRequest {
  Effect effect;
  int32_t priority;
  float gain;  // before the volume setting
  float pitch;
  float pan;
};

// An impulse at the threshold is barely heard; from about 2.5 N s on an impact is as loud as any.
float impactLoudness(float impulse);
VoiceRequest voiceForEvent(const GameEvent& event, const GameWorld& world);

#include "audio/sound_events.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_mix.h"
#include "world/game_world.h"

namespace {

struct EventSound {
  Effect effect;
  int32_t priority;
  float gain;
  bool placed;  // panned and dimmed by where it happened
};

// In the order of GameEventKind. Every effect peaks alike, so these are the mix: what happens
// all the time (impacts, the rolling) is raised nearly as high as the blast, which alone has the
// top; a jump stays well under the blast, whose answer to a click has to be heard as bigger.
const EventSound eventSounds[] = {
    {Effect::BallImpact, VoicePriority::Impact, 0.9f, true},
    {Effect::BoxImpact, VoicePriority::Impact, 0.9f, true},
    {Effect::JumpFirstCharge, VoicePriority::Jump, 0.5f, true},
    {Effect::JumpSecondCharge, VoicePriority::Jump, 0.5f, true},
    {Effect::Throw, VoicePriority::Throw, 0.6f, true},
    {Effect::Blast, VoicePriority::Blast, 1.0f, true},
    {Effect::Removal, VoicePriority::Removal, 0.55f, true},
    {Effect::Win, VoicePriority::RunEnd, 0.9f, false},
    {Effect::Loss, VoicePriority::RunEnd, 0.9f, false},
};

constexpr float quietestImpulse = 0.1f;
constexpr float loudestImpulse = 2.5f;

}  // namespace

float impactLoudness(float impulse) {
  const float share = (impulse - quietestImpulse) / (loudestImpulse - quietestImpulse);
  // The ear hears the square root of the share about evenly spaced.
  return std::sqrt(std::clamp(share, 0.0f, 1.0f));
}

VoiceRequest voiceForEvent(const GameEvent& event, const GameWorld& world) {
  const EventSound& sound = eventSounds[static_cast<int32_t>(event.kind)];
  VoiceRequest request{sound.effect, sound.priority, sound.gain, 1.0f, 0.0f};
  if (isImpact(event.kind)) {
    const float loudness = impactLoudness(event.strength);
    request.gain *= 0.4f + 0.6f * loudness;
    // A harder blow rings lower, as a heavier thing would.
    request.pitch = 1.15f - 0.35f * loudness;
  }
  if (sound.placed) {
    const Placement placement = placeInView(viewPointOf(world, event.x, event.y));
    request.pan = placement.pan;
    request.gain *= placement.gain;
  }
  return request;
}

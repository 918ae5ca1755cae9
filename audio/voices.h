#pragma once
// A fixed number of voices (OpenAL sources) for the sounds played once. When all are busy a new
// sound takes the least important one, the quietest and oldest first, or is not played.
#include <AL/al.h>

#include <cstdint>

#include "audio/sound_events.h"
#include "audio/sound_fades.h"

constexpr int32_t voiceLimit = 24;

struct Voice {
  FadedSource sound;
  int32_t priority;
  float gain;
  float seconds;   // the length of its effect
  uint64_t order;  // when it started, counted in voices started
};

struct VoicePool {
  Voice voices[voiceLimit] = {};
  // A sound stopped or displaced fades out on one of these, so that its voice is free at once.
  FadedSource tails[voiceLimit] = {};
  uint64_t started = 0;
};

// What the choice of a voice looks at.
struct VoiceClaim {
  bool busy;
  int32_t priority;
  float loudness;  // its gain, less what of its effect has already played
  uint64_t order;
};

// The voice a new sound of this priority and loudness gets, or -1 when every voice carries
// something that matters more.
int32_t chooseVoice(const VoiceClaim* claims, int32_t count, int32_t priority, float loudness);

bool createVoices(VoicePool& pool);
void deleteVoices(VoicePool& pool);
// Plays the buffer; false when no voice could be had for it. A sound it displaces fades out.
bool startVoice(VoicePool& pool, ALuint buffer, float seconds, const VoiceRequest& request,
                const MixerClock& clock);
// Every voice's sound fades out, and every voice is free at once.
void stopVoices(VoicePool& pool, const MixerClock& clock);
// Stops the sounds that have faded out.
void followVoiceTails(VoicePool& pool, const MixerClock& clock);
// Pan and pitch of a source; its gain is the caller's.
void placeSource(ALuint source, float pan, float pitch);

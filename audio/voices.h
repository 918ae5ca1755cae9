#pragma once
// A fixed number of voices (OpenAL sources) for the sounds played once. When all are busy a new
// sound takes the least important one, the quietest and oldest first, or is not played.
#include <AL/al.h>

#include <cstdint>

#include "audio/sound_events.h"

constexpr int32_t voiceLimit = 24;

struct Voice {
  ALuint source;
  int32_t priority;
  float gain;
  float seconds;   // the length of its effect
  uint64_t order;  // when it started, counted in voices started
};

struct VoicePool {
  Voice voices[voiceLimit] = {};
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
// Plays the buffer; false when no voice could be had for it.
bool startVoice(VoicePool& pool, ALuint buffer, float seconds, const VoiceRequest& request);

// Sources that play pause; those paused play on where they were; all stop.
void pauseSources(const ALuint* sources, int32_t count);
void resumeSources(const ALuint* sources, int32_t count);
void stopSources(const ALuint* sources, int32_t count);
// Pan and pitch of a source; its gain is the caller's.
void placeSource(ALuint source, float pan, float pitch);

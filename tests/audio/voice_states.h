#pragma once
// What the voices of the game's sound are doing, as OpenAL tells it.
#include <AL/al.h>

#include <cstdint>

#include "audio/frame_sounds.h"

inline ALint sourceState(ALuint source) {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

inline ALuint sourceBuffer(ALuint source) {
  ALint buffer = 0;
  alGetSourcei(source, AL_BUFFER, &buffer);
  return static_cast<ALuint>(buffer);
}

// Voices in the state (playing unless said), of one effect or of any.
inline int32_t voicesOf(const FrameSounds& sounds, Effect effect, ALint state = AL_PLAYING) {
  int32_t count = 0;
  for (const Voice& voice : sounds.voices.voices) {
    count += sourceBuffer(voice.source) == sounds.effects.buffers[static_cast<int32_t>(effect)] &&
             sourceState(voice.source) == state;
  }
  return count;
}

inline int32_t voicesIn(const FrameSounds& sounds, ALint state) {
  int32_t count = 0;
  for (const Voice& voice : sounds.voices.voices) count += sourceState(voice.source) == state;
  return count;
}

// The effect of the voice started last.
inline Effect lastStarted(const FrameSounds& sounds) {
  for (const Voice& voice : sounds.voices.voices) {
    if (voice.order != sounds.voices.started) continue;
    for (int32_t e = 0; e < effectCount; ++e) {
      if (sounds.effects.buffers[e] == sourceBuffer(voice.source)) return static_cast<Effect>(e);
    }
  }
  return Effect::Count;
}

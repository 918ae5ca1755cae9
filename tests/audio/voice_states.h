#pragma once
// What the voices of the game's sound are doing, as OpenAL tells it.
#include <AL/al.h>

#include <chrono>
#include <cstdint>
#include <thread>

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
    count += sourceBuffer(voice.sound.source) == sounds.effects.buffers[static_cast<int32_t>(effect)] &&
             sourceState(voice.sound.source) == state;
  }
  return count;
}

inline int32_t voicesIn(const FrameSounds& sounds, ALint state) {
  int32_t count = 0;
  for (const Voice& voice : sounds.voices.voices) count += sourceState(voice.sound.source) == state;
  return count;
}

// The effect of the voice started last.
inline Effect lastStarted(const FrameSounds& sounds) {
  for (const Voice& voice : sounds.voices.voices) {
    if (voice.order != sounds.voices.started) continue;
    for (int32_t e = 0; e < effectCount; ++e) {
      if (sounds.effects.buffers[e] == sourceBuffer(voice.sound.source)) return static_cast<Effect>(e);
    }
  }
  return Effect::Count;
}

// Runs `step` until `done` holds, for a second at most; true if it came. A fade ends once the
// device has mixed it, in real time, whatever the frames do meanwhile.
template <typename Step, typename Done>
bool stepUntil(Step step, Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

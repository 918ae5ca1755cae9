/*
 * Shares a fixed set of OpenAL sources among the sounds played once. startVoice takes the first
 * idle source, or else lets chooseVoice weigh the claims of all and cuts off the loser. Nothing
 * here notes when a sound ends: the source's own state tells that, while priority, gain, length
 * and start order are stored for the next contest. createVoices must have succeeded before a voice
 * is started.
 */
#include "audio/voices.h"

#include <algorithm>

#include "audio/sound_mix.h"

namespace {

bool lessWanted(const VoiceClaim& a, const VoiceClaim& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  if (a.loudness != b.loudness) return a.loudness < b.loudness;
  return a.order < b.order;
}

// A paused source is held, not finished, so it still counts as taken.
bool busy(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

VoiceClaim claimOf(const Voice& voice) {
  if (!busy(voice.source)) {
    return VoiceClaim{false, 0, 0.0f, voice.order};
  }
  ALfloat played = 0.0f;
  alGetSourcef(voice.source, AL_SEC_OFFSET, &played);
  // The claim shrinks as the sound plays out: at gain 1.0 and a length of 1 second, 0.25 seconds
  // in, it is 0.75.
  const float left = voice.seconds > 0.0f ? std::max(0.0f, 1.0f - played / voice.seconds) : 0.0f;
  return VoiceClaim{true, voice.priority, voice.gain * left, voice.order};
}

}  // namespace

int32_t chooseVoice(const VoiceClaim* claims, int32_t count, int32_t priority, float loudness) {
  int32_t victim = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (!claims[i].busy) {
      return i;
    }
    if (victim < 0 || lessWanted(claims[i], claims[victim])) {
      victim = i;
    }
  }
  if (victim < 0) {
    return -1;
  }
  const VoiceClaim& least = claims[victim];
  // At equal priority and loudness the newcomer wins, so a fresh sound replaces one that claims no
  // more.
  const bool outranks = priority > least.priority || (priority == least.priority && loudness >= least.loudness);
  return outranks ? victim : -1;
}

bool createVoices(VoicePool& pool) {
  ALuint sources[voiceLimit];
  alGetError();
  alGenSources(voiceLimit, sources);
  if (alGetError() != AL_NO_ERROR) {
    return false;
  }
  for (int32_t i = 0; i < voiceLimit; ++i) {
    pool.voices[i] = Voice{sources[i], 0, 0.0f, 0.0f, 0};
    alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
  }
  return true;
}

void deleteVoices(VoicePool& pool) {
  for (Voice& voice : pool.voices) {
    if (voice.source != 0) {
      alSourceStop(voice.source);
      alDeleteSources(1, &voice.source);
      voice.source = 0;
    }
  }
}

bool startVoice(VoicePool& pool, ALuint buffer, float seconds, const VoiceRequest& request) {
  // The first free voice will do; only when there is none do the others' claims count.
  VoiceClaim claims[voiceLimit];
  int32_t chosen = -1;
  for (int32_t i = 0; i < voiceLimit && chosen < 0; ++i) {
    claims[i] = claimOf(pool.voices[i]);
    if (!claims[i].busy) {
      chosen = i;
    }
  }
  // Getting here without a voice means the loop ran to its end, so every claim has been filled in.
  if (chosen < 0) {
    chosen = chooseVoice(claims, voiceLimit, request.priority, request.gain);
  }
  if (chosen < 0) {
    return false;
  }
  Voice& voice = pool.voices[chosen];
  // OpenAL rejects a new buffer on a source that is playing or paused, so a taken voice has to
  // stop first.
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice.source, AL_GAIN, request.gain);
  placeSource(voice.source, request.pan, request.pitch);
  alSourcePlay(voice.source);
  voice.priority = request.priority;
  voice.gain = request.gain;
  voice.seconds = seconds;
  voice.order = ++pool.started;
  return true;
}

void pauseSources(const ALuint* sources, int32_t count) {
  alSourcePausev(count, sources);
}

void resumeSources(const ALuint* sources, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
    // Without this test, voices that had already ended would sound again from their start.
    if (state == AL_PAUSED) {
      alSourcePlay(sources[i]);
    }
  }
}

void stopSources(const ALuint* sources, int32_t count) {
  alSourceStopv(count, sources);
}

void placeSource(ALuint source, float pan, float pitch) {
  float position[3];
  panPosition(pan, position);
  alSourcefv(source, AL_POSITION, position);
  alSourcef(source, AL_PITCH, pitch);
}

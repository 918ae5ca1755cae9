/*
 * Plays one-shot sounds on a fixed pool of OpenAL sources, half of them voices and half tails for
 * sounds being cut short. startVoice takes a free voice or has chooseVoice pick one to displace,
 * whose sound moves to a tail by swapping sources. createVoices comes first, and followVoiceTails
 * then has to be called repeatedly to stop tails that have faded out.
 */
#include "audio/voices.h"

#include <algorithm>
#include <utility>

#include "audio/sound_mix.h"

namespace {

// Priority decides first, then loudness; on a full tie the smaller order, the older sound, goes
// first.
bool lessWanted(const VoiceClaim& a, const VoiceClaim& b) {
  if (a.priority != b.priority) return a.priority < b.priority;
  if (a.loudness != b.loudness) return a.loudness < b.loudness;
  return a.order < b.order;
}

VoiceClaim claimOf(const Voice& voice) {
  if (fadedSourceFree(voice.sound)) {
    return VoiceClaim{false, 0, 0.0f, voice.order};
  }
  ALfloat played = 0.0f;
  alGetSourcef(voice.sound.source, AL_SEC_OFFSET, &played);
  // Loudness shrinks as the effect plays out: gain 0.8 with 1.5 of 2 seconds played counts as 0.2.
  // A length of zero counts as 0 and avoids the division.
  const float left = voice.seconds > 0.0f ? std::max(0.0f, 1.0f - played / voice.seconds) : 0.0f;
  return VoiceClaim{true, voice.priority, voice.gain * left, voice.order};
}

// The voice's sound fades out on a free tail, whose silent source the voice takes over.
void fadeOutVoice(VoicePool& pool, Voice& voice, const MixerClock& clock) {
  for (FadedSource& tail : pool.tails) {
    if (fadedSourceFree(tail)) {
      // After the swap `tail` holds the sounding source, so the fade must be started on it and not
      // on the voice.
      std::swap(tail, voice.sound);
      stopFaded(tail, clock);
      return;
    }
  }
  // More sounds cut short within a few milliseconds than there are tails: the newest is cut.
  alSourceStop(voice.sound.source);
  voice.sound.step = FadeStep::None;
}

bool createSources(ALuint* sources, int32_t count) {
  // Clears any earlier error, so that the check below reports on alGenSources alone.
  alGetError();
  alGenSources(count, sources);
  if (alGetError() != AL_NO_ERROR) {
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
  }
  return true;
}

void deleteSource(FadedSource& faded) {
  if (faded.source != 0) {
    alSourceStop(faded.source);
    alDeleteSources(1, &faded.source);
  }
  // Source 0 marks an empty slot, so deleting twice does no harm.
  faded = FadedSource{};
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
  // An equal claim goes to the newcomer; a lower priority never displaces, however loud.
  const bool outranks = priority > least.priority || (priority == least.priority && loudness >= least.loudness);
  return outranks ? victim : -1;
}

bool createVoices(VoicePool& pool) {
  ALuint voices[voiceLimit];
  ALuint tails[voiceLimit];
  if (!createSources(voices, voiceLimit)) {
    return false;
  }
  if (!createSources(tails, voiceLimit)) {
    // Gives back the first batch, leaving the pool untouched on failure.
    alDeleteSources(voiceLimit, voices);
    return false;
  }
  for (int32_t i = 0; i < voiceLimit; ++i) {
    pool.voices[i] = Voice{FadedSource{voices[i]}, 0, 0.0f, 0.0f, 0};
    pool.tails[i] = FadedSource{tails[i]};
  }
  return true;
}

void deleteVoices(VoicePool& pool) {
  for (Voice& voice : pool.voices) deleteSource(voice.sound);
  for (FadedSource& tail : pool.tails) deleteSource(tail);
}

bool startVoice(VoicePool& pool, ALuint buffer, float seconds, const VoiceRequest& request,
                const MixerClock& clock) {
  // The first free voice will do; only when there is none do the others' claims count.
  VoiceClaim claims[voiceLimit];
  int32_t chosen = -1;
  for (int32_t i = 0; i < voiceLimit && chosen < 0; ++i) {
    claims[i] = claimOf(pool.voices[i]);
    if (!claims[i].busy) {
      chosen = i;
    }
  }
  if (chosen < 0) {
    // Reached only with every voice busy, so all claims are filled in.
    chosen = chooseVoice(claims, voiceLimit, request.priority, request.gain);
  }
  if (chosen < 0) {
    return false;
  }
  Voice& voice = pool.voices[chosen];
  if (!fadedSourceFree(voice.sound)) {
    fadeOutVoice(pool, voice, clock);
  }
  // OpenAL refuses a new buffer on a playing source, so the displaced sound has to be gone by
  // here.
  alSourcei(voice.sound.source, AL_BUFFER, static_cast<ALint>(buffer));
  placeSource(voice.sound.source, request.pan, request.pitch);
  playFaded(voice.sound, request.gain);
  voice.priority = request.priority;
  voice.gain = request.gain;
  voice.seconds = seconds;
  voice.order = ++pool.started;
  return true;
}

void stopVoices(VoicePool& pool, const MixerClock& clock) {
  for (Voice& voice : pool.voices) {
    if (!fadedSourceFree(voice.sound)) {
      fadeOutVoice(pool, voice, clock);
    }
  }
}

void followVoiceTails(VoicePool& pool, const MixerClock& clock) {
  for (FadedSource& tail : pool.tails) followFade(tail, clock);
}

void placeSource(ALuint source, float pan, float pitch) {
  float position[3];
  panPosition(pan, position);
  alSourcefv(source, AL_POSITION, position);
  alSourcef(source, AL_PITCH, pitch);
}

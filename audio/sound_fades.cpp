#include "audio/sound_fades.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

namespace {

// OpenAL Soft mixes a block of at most this many samples at a time and ramps a change of gain
// over the whole of the next block (measured through its wave writer: one period of the
// device, 5.8 ms at 256 samples, 23 ms at 1024, and no longer than 2048 samples however
// long the period). A change made while a block is being mixed waits for the one after.
constexpr double longestBlockSamples = 2048.0;
constexpr double blocksToSilence = 2.0;

ALint stateOf(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Where a buffer played once or looped goes on from; a stream's queue moves on under its feeder.
ALint resumeSampleOf(ALuint source) {
  ALint type = AL_UNDETERMINED;
  alGetSourcei(source, AL_SOURCE_TYPE, &type);
  if (type != AL_STATIC) return -1;
  ALint sample = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &sample);
  return sample;
}

void fadeToSilence(FadedSource& faded, FadeStep step, const MixerClock& clock) {
  alSourcef(faded.source, AL_GAIN, 0.0f);
  faded.step = step;
  faded.quietAtSeconds = clock.mixedSeconds + clock.rampSeconds;
}

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

MixerClock readMixerClock() {
  ALCcontext* const context = alcGetCurrentContext();
  ALCdevice* const device = context != nullptr ? alcGetContextsDevice(context) : nullptr;
  if (device == nullptr) return MixerClock{};
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  const double rampSeconds = blocksToSilence * longestBlockSamples / std::max(frequency, 8000);
  // Without OpenAL Soft's device clock the wall clock stands in, with room for a mixer that lags.
  // The library, not the device, has it or not: asked once.
  static const auto readClock = alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE
      ? reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"))
      : nullptr;
  if (readClock == nullptr) {
    return MixerClock{steadySeconds(), 2.0 * rampSeconds};
  }
  ALCint64SOFT nanoseconds = 0;
  readClock(device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  return MixerClock{static_cast<double>(nanoseconds) * 1e-9, rampSeconds};
}

void playFaded(FadedSource& faded, float gain) {
  if (faded.step != FadeStep::None) alSourceStop(faded.source);
  faded.step = FadeStep::None;
  faded.gain = gain;
  alSourcef(faded.source, AL_GAIN, gain);
  alSourcePlay(faded.source);
}

void setFadedGain(FadedSource& faded, float gain) {
  faded.gain = gain;
  if (faded.step == FadeStep::None) alSourcef(faded.source, AL_GAIN, gain);
}

void holdFaded(FadedSource& faded, const MixerClock& clock) {
  if (faded.step != FadeStep::None || stateOf(faded.source) != AL_PLAYING) return;
  faded.resumeSample = resumeSampleOf(faded.source);
  fadeToSilence(faded, FadeStep::Holding, clock);
}

void resumeFaded(FadedSource& faded, const MixerClock& clock) {
  if (faded.step == FadeStep::Holding && clock.mixedSeconds < faded.quietAtSeconds) {
    // Not silent yet: it rises again from wherever its fade had come to.
    faded.step = FadeStep::None;
    alSourcef(faded.source, AL_GAIN, faded.gain);
    return;
  }
  if (faded.step != FadeStep::Holding && faded.step != FadeStep::Held) return;
  faded.step = FadeStep::None;
  // A held source may have played on silently to its end, where a late frame paused it.
  const ALint state = stateOf(faded.source);
  const bool going = state == AL_PLAYING || state == AL_PAUSED;
  if (!going && faded.resumeSample < 0) return;
  // Set while playing or paused, the place is taken at once; while stopped, at the play,
  // which then rises from silence since it starts inside the buffer.
  if (faded.resumeSample >= 0) alSourcei(faded.source, AL_SAMPLE_OFFSET, faded.resumeSample);
  alSourcef(faded.source, AL_GAIN, faded.gain);
  if (state != AL_PLAYING) alSourcePlay(faded.source);
}

void stopFaded(FadedSource& faded, const MixerClock& clock) {
  switch (faded.step) {
    case FadeStep::Stopping:
      return;
    case FadeStep::Holding:
      faded.step = FadeStep::Stopping;
      return;
    case FadeStep::Held:
      alSourceStop(faded.source);
      faded.step = FadeStep::None;
      return;
    case FadeStep::None:
      if (stateOf(faded.source) == AL_PLAYING) {
        fadeToSilence(faded, FadeStep::Stopping, clock);
      } else {
        alSourceStop(faded.source);
      }
      return;
  }
}

void followFade(FadedSource& faded, const MixerClock& clock) {
  const bool falling = faded.step == FadeStep::Holding || faded.step == FadeStep::Stopping;
  if (!falling || clock.mixedSeconds < faded.quietAtSeconds) return;
  if (faded.step == FadeStep::Holding) {
    if (stateOf(faded.source) == AL_PLAYING) alSourcePause(faded.source);
    faded.step = FadeStep::Held;
  } else {
    alSourceStop(faded.source);
    faded.step = FadeStep::None;
  }
}

bool fadedSourceFree(const FadedSource& faded) {
  if (faded.step != FadeStep::None) return false;
  const ALint state = stateOf(faded.source);
  return state != AL_PLAYING && state != AL_PAUSED;
}

bool fadedSourceSounding(const FadedSource& faded) {
  return faded.step == FadeStep::None && stateOf(faded.source) == AL_PLAYING;
}

void holdFadedSources(FadedSource* const* sources, int32_t count, const MixerClock& clock) {
  for (int32_t i = 0; i < count; ++i) holdFaded(*sources[i], clock);
}

void resumeFadedSources(FadedSource* const* sources, int32_t count, const MixerClock& clock) {
  for (int32_t i = 0; i < count; ++i) resumeFaded(*sources[i], clock);
}

void followFadedSources(FadedSource* const* sources, int32_t count, const MixerClock& clock) {
  for (int32_t i = 0; i < count; ++i) followFade(*sources[i], clock);
}

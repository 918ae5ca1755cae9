#include "audio/audio_device.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The sound libraries report on standard error every output they try and cannot open
// (ALSA's cards, OpenAL Soft's backends); what the player needs to know is whether sound
// plays, which the one line below says. Their reports are kept off the terminal while
// the device opens, and nothing else runs then.
ALCdevice* openDefaultDeviceQuietly() {
  std::fflush(stderr);
  const int savedError = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool muted = savedError >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
  if (nowhere >= 0) close(nowhere);
  ALCdevice* const device = alcOpenDevice(nullptr);
  if (muted) {
    std::fflush(stderr);
    dup2(savedError, STDERR_FILENO);
  }
  if (savedError >= 0) close(savedError);
  return device;
}

void reportSilence(const char* reason) {
  std::fprintf(stderr, "No sound: %s; the game plays silent.\n", reason);
}

}  // namespace

bool openAudioDevice(AudioDevice& audio) {
  audio.device = openDefaultDeviceQuietly();
  if (audio.device == nullptr) {
    reportSilence("no audio device could be opened");
    return false;
  }
  // However many sounds meet, the output is held below full scale rather than clipped.
  const ALCint limiter[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  const bool hasLimiter = alcIsExtensionPresent(audio.device, "ALC_SOFT_output_limiter") == ALC_TRUE;
  audio.context = alcCreateContext(audio.device, hasLimiter ? limiter : nullptr);
  if (audio.context == nullptr || alcMakeContextCurrent(audio.context) != ALC_TRUE) {
    giveUpAudio(audio, "the audio device refused a context");
    return false;
  }
  // Every source is placed by hand, relative to the listener; distance plays no part.
  alDistanceModel(AL_NONE);
  return true;
}

void closeAudioDevice(AudioDevice& audio) {
  if (audio.context != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(audio.context);
    audio.context = nullptr;
  }
  if (audio.device != nullptr) {
    alcCloseDevice(audio.device);
    audio.device = nullptr;
  }
}

bool audioOpen(const AudioDevice& audio) {
  return audio.context != nullptr;
}

void giveUpAudio(AudioDevice& audio, const char* reason) {
  reportSilence(reason);
  closeAudioDevice(audio);
}

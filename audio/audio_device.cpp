#include "audio/audio_device.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void keepSoundLibrariesQuiet() {
  // 0 is OpenAL Soft's "no log"; it reads the variable once, at its first call.
  setenv("ALSOFT_LOGLEVEL", "0", /*overwrite*/ 0);
}

// The sound libraries report on standard error every output they try and cannot open
// (ALSA's cards, OpenAL Soft's backends); what the player needs to know is whether sound
// plays, which the game's own lines say. Their reports are kept off the terminal while
// the device opens.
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
  std::fprintf(stderr, "No sound: %s; the game plays silent until one opens.\n", reason);
}

bool startAudioContext(AudioDevice& audio, ALCdevice* opened) {
  audio.device = opened;
  // However many sounds meet, the output is held below full scale rather than clipped.
  const ALCint limiter[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  const bool hasLimiter = alcIsExtensionPresent(audio.device, "ALC_SOFT_output_limiter") == ALC_TRUE;
  audio.context = alcCreateContext(audio.device, hasLimiter ? limiter : nullptr);
  if (audio.context == nullptr || alcMakeContextCurrent(audio.context) != ALC_TRUE) {
    closeAudioDevice(audio);
    return false;
  }
  audio.reportsConnection = alcIsExtensionPresent(audio.device, "ALC_EXT_disconnect") == ALC_TRUE;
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

bool audioConnected(const AudioDevice& audio) {
  if (!audio.reportsConnection) return audioOpen(audio);
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(audio.device, ALC_CONNECTED, 1, &connected);
  return connected == ALC_TRUE;
}

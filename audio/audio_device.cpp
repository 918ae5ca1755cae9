#include "audio/audio_device.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

void keepSoundLibrariesQuiet() {
  // 0 is OpenAL Soft's "no log"; it reads the variable once, at its first call.
  setenv("ALSOFT_LOGLEVEL", "0", /*overwrite*/ 0);
  // PulseAudio's client library, in OpenAL Soft and in the game's own look at the server, reports a
  // runtime folder it cannot use ("Failed to create secure directory") on standard error; these
  // go to the system log instead, unless the player asked for them in one of its own variables.
  if (std::getenv("PULSE_LOG") == nullptr && std::getenv("PULSE_LOG_FILE") == nullptr &&
      std::getenv("PULSE_LOG_JOURNAL") == nullptr) {
    setenv("PULSE_LOG_SYSLOG", "1", /*overwrite*/ 0);
  }
}

namespace {

// ALSA's own signature for its error handler.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports on standard error every card it looks for and does not find; what the player
// needs to know is whether sound plays, which the game's own lines say. OpenAL Soft loads
// ALSA's library itself, where ALSA is one of its outputs: if it is loaded, its reports go.
void silenceAlsa() {
  void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(ignoreAlsa);
  }
  dlclose(alsa);
}

}  // namespace

// Standard error is left alone: the frame's thread may write to it meanwhile.
ALCdevice* openDefaultDeviceQuietly() {
  // Any first call sets up OpenAL Soft's outputs, which loads the libraries they need.
  alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT");
  silenceAlsa();
  return alcOpenDevice(nullptr);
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

int32_t mixingRateHz(ALCdevice* device) {
  ALCint rateHz = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rateHz);
  return rateHz;
}

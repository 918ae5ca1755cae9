#pragma once
// The sound device and its one context. Without a device the game plays on silent.
#include <AL/alc.h>

struct AudioDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
};

// Opens the default device and makes its context current; if that fails, says so in one line
// on standard error and leaves the device closed.
bool openAudioDevice(AudioDevice& audio);
void closeAudioDevice(AudioDevice& audio);
bool audioOpen(const AudioDevice& audio);
// For a failure after the device opened: the same line, and the device closed again.
void giveUpAudio(AudioDevice& audio, const char* reason);

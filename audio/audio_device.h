#pragma once
// The sound device and its one context. Without a device the game plays on silent.
#include <AL/alc.h>

#include <cstdint>

struct AudioDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool reportsConnection = false;  // the device tells when it is lost (ALC_EXT_disconnect)
};

// OpenAL Soft's own reports ("AL lib: ...") stay off the terminal unless the player asked for
// them with ALSOFT_LOGLEVEL, and PulseAudio's client library's unless PULSE_LOG asks for them.
// Before the first OpenAL call, on the thread that starts the others.
void keepSoundLibrariesQuiet();
// The default device, or null; the sound libraries' reports of what they tried stay off the terminal.
ALCdevice* openDefaultDeviceQuietly();
// The rate an opened device mixes at, in Hz, as OpenAL Soft's configuration chose it.
int32_t mixingRateHz(ALCdevice* device);
// Makes the opened device's context current, or closes the device again.
bool startAudioContext(AudioDevice& audio, ALCdevice* opened);
void closeAudioDevice(AudioDevice& audio);
bool audioOpen(const AudioDevice& audio);
// False once the device has gone (a server that ended, a headset unplugged).
bool audioConnected(const AudioDevice& audio);
// "No sound: <reason>; ..." on standard error.
void reportSilence(const char* reason);

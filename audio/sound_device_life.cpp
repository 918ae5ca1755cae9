#include "audio/sound_device_life.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The context and everything in it on a device that has just opened; the reason when it
// could not be done, and then the device is closed again.
std::string settle(SoundDevice& device, ALCdevice* opened, const DeviceSounds& sounds) {
  const int32_t rateHz = mixingRateHz(opened);
  if (rateHz > highestCardRateHz) {
    alcCloseDevice(opened);
    device.watch.refusedForGood = true;
    return "OpenAL Soft's configuration asks for a mixing rate of " + std::to_string(rateHz) +
           " Hz, faster than any sound card plays";
  }
  if (!startAudioContext(device.audio, opened)) return "the audio device refused a context";
  if (!sounds.make()) {
    closeAudioDevice(device.audio);
    return "the audio device could not hold the game's sounds";
  }
  return "";
}

void sayOnce(DeviceWatch& watch, const std::string& reason) {
  if (watch.refusedForGood) {
    std::fprintf(stderr, "No sound: %s; the game plays silent.\n", reason.c_str());
  } else if (!watch.saidSilent) {
    reportSilence(reason.c_str());
  }
  watch.saidSilent = true;
}

}  // namespace

double deviceClockNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void startSoundDevice(SoundDevice& device, const DeviceSounds& sounds) {
  keepSoundLibrariesQuiet();
  device.opener = std::make_unique<DeviceOpener>(defaultDeviceCalls());
  device.opener->request();
  device.watch.nextOpenDeviceClock = deviceClockNow() + reopenPeriod;
  ALCdevice* opened = nullptr;
  if (!device.opener->waitFor(std::chrono::milliseconds(firstOpenWaitMs), opened)) {
    sayOnce(device.watch, "the audio device did not answer");
  } else if (opened == nullptr) {
    sayOnce(device.watch, "no audio device could be opened");
  } else {
    const std::string reason = settle(device, opened, sounds);
    if (!reason.empty()) sayOnce(device.watch, reason);
  }
}

void followSoundDevice(SoundDevice& device, double deviceClock, const DeviceSounds& sounds) {
  DeviceWatch& watch = device.watch;
  if (watch.refusedForGood) return;
  if (audioOpen(device.audio)) {
    if (deviceClock < watch.nextCheckDeviceClock) return;
    watch.nextCheckDeviceClock = deviceClock + connectionCheckPeriod;
    if (audioConnected(device.audio)) return;
    sounds.release();
    closeAudioDevice(device.audio);
    std::fprintf(stderr, "Sound device lost; the game plays silent until it comes back\n");
    watch.saidSilent = true;
    watch.nextOpenDeviceClock = deviceClock;
  }
  ALCdevice* opened = nullptr;
  if (device.opener->take(opened) && opened != nullptr) {
    const std::string reason = settle(device, opened, sounds);
    if (!reason.empty()) {
      sayOnce(watch, reason);
      if (watch.refusedForGood) return;
    } else {
      if (watch.saidSilent) std::fprintf(stderr, "Sound device opened; the game's sounds play again\n");
      watch.saidSilent = false;
      watch.nextCheckDeviceClock = deviceClock + connectionCheckPeriod;
      return;
    }
  }
  if (deviceClock >= watch.nextOpenDeviceClock && !device.opener->busy()) {
    device.opener->request();
    watch.nextOpenDeviceClock = deviceClock + reopenPeriod;
  }
}

void endSoundDevice(SoundDevice& device, const DeviceSounds& sounds) {
  if (audioOpen(device.audio)) {
    sounds.release();
    closeAudioDevice(device.audio);
  }
  device.opener.reset();
}

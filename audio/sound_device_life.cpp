/*
 * Gets the game's sound onto an audio device and back onto one after a loss, through requests to
 * an opener that is polled, not waited for, once the game runs. startSoundDevice has to come
 * first, since it makes the opener that followSoundDevice uses each frame; endSoundDevice comes
 * last. Both start and follow pass an opened device to settle, and sounds.watch carries between
 * frames the next times to act and what the player was told.
 */
#include "audio/sound_device_life.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "audio/frame_sounds.h"

namespace {

// The context and everything in it on a device that has just opened; the reason when it
// could not be done, and then the device is closed again.
std::string settle(FrameSounds& sounds, ALCdevice* opened) {
  const int32_t rateHz = mixingRateHz(opened);
  if (rateHz > highestCardRateHz) {
    alcCloseDevice(opened);
    sounds.watch.refusedForGood = true;
    return "OpenAL Soft's configuration asks for a mixing rate of " + std::to_string(rateHz) +
           " Hz, faster than any sound card plays";
  }
  if (!startAudioContext(sounds.device, opened)) return "the audio device refused a context";
  if (!makeDeviceSounds(sounds)) {
    closeAudioDevice(sounds.device);
    return "the audio device could not hold the game's sounds";
  }
  // The new context's listener learns the volume at the next frame; nothing plays to hold.
  sounds.volume = -1.0f;
  sounds.held = false;
  return "";
}

// Retries that fail every two seconds add no further lines, because saidSilent stays set until a
// device settles. A refusal for good skips that test, but followSoundDevice then returns early, so
// it too is told once.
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

void startSoundDevice(FrameSounds& sounds) {
  keepSoundLibrariesQuiet();
  sounds.opener = std::make_unique<DeviceOpener>(defaultDeviceCalls());
  sounds.opener->request();
  // Counted from the request, not from the end of the wait: asked at 10 s and given up on at 11 s,
  // the next try is due at 12 s.
  sounds.watch.nextOpen = deviceClockNow() + reopenPeriod;
  ALCdevice* opened = nullptr;
  if (!sounds.opener->waitFor(std::chrono::milliseconds(firstOpenWaitMs), opened)) {
    sayOnce(sounds.watch, "the audio device did not answer");
  } else if (opened == nullptr) {
    sayOnce(sounds.watch, "no audio device could be opened");
  } else {
    const std::string reason = settle(sounds, opened);
    if (!reason.empty()) sayOnce(sounds.watch, reason);
  }
}

void followSoundDevice(FrameSounds& sounds, double now) {
  DeviceWatch& watch = sounds.watch;
  if (watch.refusedForGood) return;
  if (audioOpen(sounds.device)) {
    if (now < watch.nextCheck) return;
    watch.nextCheck = now + connectionCheckPeriod;
    if (audioConnected(sounds.device)) return;
    releaseDeviceSounds(sounds);
    closeAudioDevice(sounds.device);
    std::fprintf(stderr, "Sound device lost; the game plays silent until it comes back\n");
    watch.saidSilent = true;
    // Due at once, so the code below can ask for a new device in this same frame.
    watch.nextOpen = now;
  }
  ALCdevice* opened = nullptr;
  // Tried on every silent frame whatever nextOpen says, so a slow device is taken as soon as it
  // answers.
  if (sounds.opener->take(opened) && opened != nullptr) {
    const std::string reason = settle(sounds, opened);
    if (!reason.empty()) {
      sayOnce(watch, reason);
      if (watch.refusedForGood) return;
    } else {
      if (watch.saidSilent) std::fprintf(stderr, "Sound device opened; the game's sounds play again\n");
      watch.saidSilent = false;
      watch.nextCheck = now + connectionCheckPeriod;
      return;
    }
  }
  if (now >= watch.nextOpen && !sounds.opener->busy()) {
    sounds.opener->request();
    watch.nextOpen = now + reopenPeriod;
  }
}

void endSoundDevice(FrameSounds& sounds) {
  if (audioOpen(sounds.device)) {
    releaseDeviceSounds(sounds);
    closeAudioDevice(sounds.device);
  }
  sounds.opener.reset();
}

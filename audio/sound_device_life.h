#pragma once
// How the game's sound follows its device: opened at start, watched while it plays, and when
// it is lost (a sound server that ended, a headset unplugged) or was never there, tried again
// every few seconds and everything it held made anew. The player hears of each change in one
// line on standard error; the frame never waits for a device.
#include <cstdint>

struct FrameSounds;

// Whether the device is still there is asked this often, not every frame.
constexpr double connectionCheckPeriod = 0.25;  // s
// Without a device, the default one is tried again this often.
constexpr double reopenPeriod = 2.0;  // s
// The start waits this long for the first open, so that the first frame already sounds; a
// device slower than that is taken once it answers.
constexpr int32_t firstOpenWaitMs = 1000;
// No sound card plays faster than this. A configuration that asks for more (OpenAL Soft takes its
// "frequency" over what the game asks for) would have the mixer spend whole cores on it, and
// the exit wait for a mix that long; such a device is closed again at once.
constexpr int32_t highestCardRateHz = 768000;

struct DeviceWatch {
  double nextCheck = 0.0;  // on the device's clock, in seconds
  double nextOpen = 0.0;
  bool saidSilent = false;  // the last line the player saw says the game is silent
  bool refusedForGood = false;  // what OpenAL Soft's configuration asks for cannot change in a run
};

// The seconds of the clock the device is followed by.
double deviceClockNow();
void startSoundDevice(FrameSounds& sounds);
// Notices a lost device and takes one that has opened since; at the start of each frame's sounds.
void followSoundDevice(FrameSounds& sounds, double now);
void endSoundDevice(FrameSounds& sounds);

#pragma once
// Plays the music the layers choose, on a thread of its own: it makes the parts once (seconds
// of work that no frame waits for), puts them on the sound device in a context of their own,
// whose listener is the "Music :" setting, and every 10 ms follows what the game last asked:
// layers enter and leave on a beat line with a fade, a new best's phrase starts on a beat, a
// pause or a minimised window fades the music out and holds it, the run's end fades it under
// its cue, a new run starts it from the top, a blast or the run's end ducks it. The loops are
// whole in their buffers, so a slow frame can never starve them.
#include <AL/alc.h>

#include <cstddef>
#include <memory>
#include <thread>

#include "audio/music_layers.h"

// What the game asks of the music, as of its latest frame.
struct MusicCue {
  MusicLayers layers;
  bool ducked = false;   // under a blast, the win or the loss
  float gain = 0.0f;     // the "Music :" setting as a gain
};

struct MusicShared;

struct MusicPlayer {
  std::shared_ptr<MusicShared> shared;
  std::thread thread;
};

// Starts the thread, which makes the parts at once.
void startMusic(MusicPlayer& player);
// Stops the thread; the device must have been detached.
void endMusic(MusicPlayer& player);
// The device the effects opened: the music plays on it once its parts are made. On the
// frame's thread, with the effects' context current.
void attachMusicDevice(MusicPlayer& player, ALCdevice* device);
// Before the device closes: everything the music had on it is gone once this returns.
void detachMusicDevice(MusicPlayer& player);
void cueMusic(MusicPlayer& player, const MusicCue& cue);
// A pause or a minimised window: the music fades out and waits where it was.
void holdMusic(MusicPlayer& player);
// It plays on from there, fading back in.
void resumeMusic(MusicPlayer& player);

// What the player shows of itself, for tests and the bench.
struct MusicReport {
  bool made;        // the parts are made
  bool onDevice;    // and on the device
  bool loopsPlaying;
  bool held;        // faded out and paused
  size_t bytes;     // of the parts' samples, once in the game and once on the device
  double makeSeconds;  // the thread took to make them
  float layerGains[3];  // calm, climb, danger, as heard before the listener
  float listenerGain;
  uint32_t phrasesPlayed;
  double loopSeconds;  // where the loops are, from their top
  double longestTickSeconds;  // the longest the thread went between two looks, on a device
};
MusicReport musicReport(const MusicPlayer& player);

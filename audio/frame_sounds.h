#pragma once
// The game's sound: after the steps of each frame, what the world did is heard.
#include <AL/al.h>

#include <cstdint>

#include "audio/effect_buffers.h"
#include "audio/music_layers.h"
#include "audio/music_player.h"
#include "audio/sound_device_life.h"
#include "audio/voices.h"
#include "world/game_events.h"

struct GameWorld;

// A sound that goes on while something lasts, on a source of its own.
struct LoopVoice {
  FadedSource sound;     // its gain is the level heard now, before the volume setting
  bool playing = false;  // fading out included
};

// The rolling ball and the blast charge.
constexpr int32_t loopCount = 2;

// Opens the device and makes every effect when built, closes it all when gone. Without a device
// it stays silent and every call does nothing but clear the world's events, until one opens.
struct FrameSounds {
  FrameSounds();
  ~FrameSounds();
  FrameSounds(const FrameSounds&) = delete;
  FrameSounds& operator=(const FrameSounds&) = delete;

  // Made first, so that the device opened next can take the music once it is made.
  MusicPlayer music;
  MusicFollow musicFollow;
  double musicDuckEnd = 0.0;  // game time
  SoundDevice device;
  // What the device holds, made anew on every device that opens.
  DeviceSounds onDevice;
  EffectBuffers effects;
  VoicePool voices;
  LoopVoice rolling;
  LoopVoice charge;
  // Every voice's and loop's source, for holding and resuming them together.
  FadedSource* faded[voiceLimit + loopCount] = {};
  double lastGameTime = 0.0;
  float volume = -1.0f;  // percent, as last given to the listener
  bool held = false;     // paused with the game or the window
  // This frame's sounds, loudest and most important first; kept here so no frame allocates.
  VoiceRequest requests[gameEventLimit] = {};
};

bool soundOn(const FrameSounds& sounds);
// What the device holds: every effect's buffer, the voices and the loops, on its current
// context. False when they could not all be made, and then none are left. A new context's
// listener learns the volume at the next frame, and nothing on it plays to be held.
bool makeDeviceSounds(FrameSounds& sounds);
void releaseDeviceSounds(FrameSounds& sounds);
// Hands the frame's events to the voices and clears them; the loops follow the ball and the
// blast charge, the introduction counts down, a pause holds every voice and a reset stops them,
// each through a fade of a few milliseconds.
void playFrameSounds(FrameSounds& sounds, GameWorld& world, double gameTime, bool paused,
                     float volumePercent);
// Holds every voice and the music while the window is minimised, called again and again while
// it stays so; the next frame lets them go on.
void holdFrameSounds(FrameSounds& sounds);

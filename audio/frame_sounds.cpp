#include "audio/frame_sounds.h"

#include <algorithm>

#include "audio/intro_cues.h"
#include "audio/sound_loops.h"
#include "audio/sound_mix.h"
#include "world/game_world.h"
#include "world/simulation_step.h"

namespace {

// More of one effect in one frame only adds up to noise, and would steal each other's voices.
constexpr int32_t startsPerEffect = 3;
constexpr float pitchSpread = 0.07f;

bool createLoop(LoopVoice& loop, const EffectBuffers& effects, Effect effect) {
  alGetError();
  alGenSources(1, &loop.source);
  if (alGetError() != AL_NO_ERROR) {
    loop.source = 0;
    return false;
  }
  alSourcei(loop.source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(loop.source, AL_LOOPING, AL_TRUE);
  alSourcei(loop.source, AL_BUFFER, static_cast<ALint>(effects.buffers[static_cast<int32_t>(effect)]));
  return alGetError() == AL_NO_ERROR;
}

void deleteLoop(LoopVoice& loop) {
  if (loop.source != 0) {
    alSourceStop(loop.source);
    alDeleteSources(1, &loop.source);
    loop.source = 0;
  }
}

constexpr int32_t sourceCount = voiceLimit + loopCount;

void stopAll(FrameSounds& sounds) {
  stopSources(sounds.sources, sourceCount);
  sounds.rolling = LoopVoice{sounds.rolling.source};
  sounds.charge = LoopVoice{sounds.charge.source};
}

void letGo(FrameSounds& sounds) {
  if (sounds.held) {
    resumeSources(sounds.sources, sourceCount);
    sounds.held = false;
  }
}

void followVolume(FrameSounds& sounds, float volumePercent) {
  if (volumePercent != sounds.volume) {
    alListenerf(AL_GAIN, listenerGain(volumePercent));
    sounds.volume = volumePercent;
  }
}

void play(FrameSounds& sounds, const VoiceRequest& request) {
  const int32_t effect = static_cast<int32_t>(request.effect);
  startVoice(sounds.voices, sounds.effects.buffers[effect], sounds.effects.seconds[effect], request);
}

void playCue(FrameSounds& sounds, IntroCue cue) {
  if (cue == IntroCue::Tick) {
    play(sounds, VoiceRequest{Effect::Tick, VoicePriority::Cue, 0.5f, 1.0f, 0.0f});
  } else if (cue == IntroCue::Go) {
    play(sounds, VoiceRequest{Effect::Go, VoicePriority::Cue, 0.7f, 1.0f, 0.0f});
  }
}

void playEvents(FrameSounds& sounds, const GameWorld& world) {
  VoiceRequest* const requests = sounds.requests;
  const int32_t count = world.events.count;
  for (int32_t i = 0; i < count; ++i) {
    requests[i] = voiceForEvent(world.events.list[i], world);
  }
  std::sort(requests, requests + count, [](const VoiceRequest& a, const VoiceRequest& b) {
    return a.priority != b.priority ? a.priority > b.priority : a.gain > b.gain;
  });
  int32_t started[effectCount] = {};
  for (int32_t i = 0; i < count; ++i) {
    int32_t& ofEffect = started[static_cast<int32_t>(requests[i].effect)];
    if (ofEffect < startsPerEffect) {
      // Each a little higher than the last, so that several are heard as several.
      requests[i].pitch *= 1.0f + pitchSpread * static_cast<float>(ofEffect);
      play(sounds, requests[i]);
      ++ofEffect;
    }
  }
}

// A loop fades toward what it follows and is stopped only once faded; switched off, it keeps
// the pitch it had.
void followLoop(LoopVoice& loop, const LoopSetting& setting, const Placement& placement, float seconds) {
  const float target = setting.on ? setting.gain * placement.gain : 0.0f;
  if (!loop.playing && !setting.on) {
    return;
  }
  loop.gain = loop.playing ? fadeLoopGain(loop.gain, target, seconds) : target;
  if (loopFadedOut(loop.gain, target)) {
    alSourceStop(loop.source);
    loop.playing = false;
    loop.gain = 0.0f;
    return;
  }
  alSourcef(loop.source, AL_GAIN, loop.gain);
  if (setting.on) {
    placeSource(loop.source, placement.pan, setting.pitch);
  }
  if (!loop.playing) {
    alSourcePlay(loop.source);
    loop.playing = true;
  }
}

// An ended run stands frozen, the ball's spin and the charge with it: no loop goes on then.
void followLoops(FrameSounds& sounds, const GameWorld& world, float seconds) {
  const bool running = isRunning(false);
  const LoopSetting off{false, 0.0f, 1.0f};
  const Placement ball = placeInView(viewPointOf(world, world.playerX, world.playerY));
  followLoop(sounds.rolling, running ? rollingLoop(playerRollingSpeed(world)) : off, ball, seconds);
  followLoop(sounds.charge, running ? chargeLoop(world.charging, world.power) : off, ball, seconds);
}

}  // namespace

FrameSounds::FrameSounds() {
  startMusic(music);
  startSoundDevice(*this);
}

FrameSounds::~FrameSounds() {
  endSoundDevice(*this);
  endMusic(music);
}

bool makeDeviceSounds(FrameSounds& sounds) {
  if (!loadEffectBuffers(sounds.effects) || !createVoices(sounds.voices) ||
      !createLoop(sounds.rolling, sounds.effects, Effect::Rolling) ||
      !createLoop(sounds.charge, sounds.effects, Effect::ChargeTone)) {
    releaseDeviceSounds(sounds);
    return false;
  }
  for (int32_t i = 0; i < voiceLimit; ++i) {
    sounds.sources[i] = sounds.voices.voices[i].source;
  }
  sounds.sources[voiceLimit] = sounds.rolling.source;
  sounds.sources[voiceLimit + 1] = sounds.charge.source;
  attachMusicDevice(sounds.music, sounds.device.device);
  return true;
}

void releaseDeviceSounds(FrameSounds& sounds) {
  detachMusicDevice(sounds.music);
  deleteLoop(sounds.charge);
  deleteLoop(sounds.rolling);
  deleteVoices(sounds.voices);
  deleteEffectBuffers(sounds.effects);
  sounds.rolling.playing = false;
  sounds.charge.playing = false;
  for (ALuint& source : sounds.sources) source = 0;
}

bool soundOn(const FrameSounds& sounds) {
  return audioOpen(sounds.device);
}

void playFrameSounds(FrameSounds& sounds, GameWorld& world, double gameTime, bool paused,
                     float volumePercent) {
  followSoundDevice(sounds, deviceClockNow());
  if (soundOn(sounds)) {
    followVolume(sounds, volumePercent);
    if (paused) {
      holdFrameSounds(sounds);
    } else {
      letGo(sounds);
      // The old run's sounds end with it; this frame's events are the new run's.
      if (world.resetPending) {
        stopAll(sounds);
        sounds.lastGameTime = gameTime;
      }
      playCue(sounds, introCue(sounds.lastGameTime, gameTime));
      playEvents(sounds, world);
      // A stall the clock skipped would otherwise end a fade at once; a frame's worth is plenty.
      const float seconds = static_cast<float>(std::min(0.1, gameTime - sounds.lastGameTime));
      followLoops(sounds, world, seconds);
    }
  }
  // Silent frames count too: what was missed is not played late once a device is back.
  sounds.lastGameTime = gameTime;
  clearGameEvents(world.events);
}

void holdFrameSounds(FrameSounds& sounds) {
  holdMusic(sounds.music);
  if (soundOn(sounds) && !sounds.held) {
    pauseSources(sounds.sources, sourceCount);
    sounds.held = true;
  }
}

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
// The second start of an effect in one frame plays at 1.07 times its pitch, the third at 1.14.
constexpr float pitchSpread = 0.07f;

bool createLoop(LoopVoice& loop, const EffectBuffers& effects, Effect effect) {
  ALuint& source = loop.sound.source;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    source = 0;
    return false;
  }
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(source, AL_LOOPING, AL_TRUE);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(effects.buffers[static_cast<int32_t>(effect)]));
  return alGetError() == AL_NO_ERROR;
}

void deleteLoop(LoopVoice& loop) {
  if (loop.sound.source != 0) {
    alSourceStop(loop.sound.source);
    alDeleteSources(1, &loop.sound.source);
  }
  loop = LoopVoice{};
}

constexpr int32_t sourceCount = voiceLimit + loopCount;

// What has fallen silent is paused or stopped, in a running frame and a held one alike.
void followFades(FrameSounds& sounds, const MixerClock& clock) {
  followFadedSources(sounds.faded, sourceCount, clock);
  followVoiceTails(sounds.voices, clock);
}

void stopAll(FrameSounds& sounds, const MixerClock& clock) {
  stopVoices(sounds.voices, clock);
  for (LoopVoice* loop : {&sounds.rolling, &sounds.charge}) {
    stopFaded(loop->sound, clock);
    loop->playing = false;
  }
}

void hold(FrameSounds& sounds, const MixerClock& clock) {
  followFades(sounds, clock);
  if (!sounds.held) {
    holdFadedSources(sounds.faded, sourceCount, clock);
    sounds.held = true;
  }
}

void letGo(FrameSounds& sounds, const MixerClock& clock) {
  if (sounds.held) {
    resumeFadedSources(sounds.faded, sourceCount, clock);
    sounds.held = false;
  }
}

// The stored volume starts at -1, so the first frame sets the gain even for 0 percent.
void followVolume(FrameSounds& sounds, float volumePercent) {
  if (volumePercent != sounds.volume) {
    alListenerf(AL_GAIN, listenerGain(volumePercent));
    sounds.volume = volumePercent;
  }
}

void play(FrameSounds& sounds, const VoiceRequest& request, const MixerClock& clock) {
  const int32_t effect = static_cast<int32_t>(request.effect);
  startVoice(sounds.voices, sounds.effects.buffers[effect], sounds.effects.seconds[effect], request, clock);
}

void playCue(FrameSounds& sounds, IntroCue cue, const MixerClock& clock) {
  if (cue == IntroCue::Tick) {
    play(sounds, VoiceRequest{Effect::Tick, VoicePriority::Cue, 0.5f, 1.0f, 0.0f}, clock);
  } else if (cue == IntroCue::Go) {
    play(sounds, VoiceRequest{Effect::Go, VoicePriority::Cue, 0.7f, 1.0f, 0.0f}, clock);
  }
}

void playEvents(FrameSounds& sounds, const GameWorld& world, const MixerClock& clock) {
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
      play(sounds, requests[i], clock);
      ++ofEffect;
    }
  }
}

// A loop fades toward what it follows and is stopped only once faded; switched off, it keeps
// the pitch it had. One stopped by a reset starts again once its fade has let the source go.
void followLoop(LoopVoice& loop, const LoopSetting& setting, const Placement& placement, float seconds) {
  const float target = setting.on ? setting.gain * placement.gain : 0.0f;
  if (!loop.playing && (!setting.on || !fadedSourceFree(loop.sound))) {
    return;
  }
  const float gain = loop.playing ? fadeLoopGain(loop.sound.gain, target, seconds) : target;
  if (loopFadedOut(gain, target)) {
    // Some 54 dB down, over frames whose every step OpenAL Soft ramped: nothing is left to cut.
    alSourceStop(loop.sound.source);
    loop.playing = false;
    loop.sound.gain = 0.0f;
    return;
  }
  if (setting.on) {
    placeSource(loop.sound.source, placement.pan, setting.pitch);
  }
  if (loop.playing) {
    setFadedGain(loop.sound, gain);
  } else {
    playFaded(loop.sound, gain);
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

FrameSounds::FrameSounds()
    : onDevice{[this] { return makeDeviceSounds(*this); }, [this] { releaseDeviceSounds(*this); }} {
  startMusic(music);
  startSoundDevice(device, onDevice);
}

FrameSounds::~FrameSounds() {
  endSoundDevice(device, onDevice);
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
    sounds.faded[i] = &sounds.voices.voices[i].sound;
  }
  sounds.faded[voiceLimit] = &sounds.rolling.sound;
  sounds.faded[voiceLimit + 1] = &sounds.charge.sound;
  sounds.volume = -1.0f;
  sounds.held = false;
  attachMusicDevice(sounds.music, sounds.device.audio.device);
  return true;
}

void releaseDeviceSounds(FrameSounds& sounds) {
  detachMusicDevice(sounds.music);
  deleteLoop(sounds.charge);
  deleteLoop(sounds.rolling);
  deleteVoices(sounds.voices);
  deleteEffectBuffers(sounds.effects);
}

bool soundOn(const FrameSounds& sounds) {
  return audioOpen(sounds.device.audio);
}

void playFrameSounds(FrameSounds& sounds, GameWorld& world, double gameTime, bool paused,
                     float volumePercent) {
  followSoundDevice(sounds.device, deviceClockNow(), sounds.onDevice);
  if (soundOn(sounds)) {
    const MixerClock clock = readMixerClock();
    followVolume(sounds, volumePercent);
    if (paused) {
      hold(sounds, clock);
    } else {
      followFades(sounds, clock);
      letGo(sounds, clock);
      // The old run's sounds end with it; this frame's events are the new run's.
      if (world.resetPending) {
        stopAll(sounds, clock);
        sounds.lastGameTime = gameTime;
      }
      playCue(sounds, introCue(sounds.lastGameTime, gameTime), clock);
      playEvents(sounds, world, clock);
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
  if (soundOn(sounds)) {
    hold(sounds, readMixerClock());
  }
}

#include "audio/music_frame.h"

#include "audio/frame_sounds.h"
#include "audio/sound_loops.h"
#include "world/game_world.h"

namespace {

// The music's share at full volume: at the "Music :" start of 50 % it sits some 6 dB under
// the effects in play.
constexpr float musicMixGain = 0.87f;
// A blast, the win and the loss keep the music down this long after they go off.
constexpr double duckHoldSeconds = 1.2;

bool ducks(GameEventKind kind) {
  return kind == GameEventKind::BlastFired || kind == GameEventKind::Win || kind == GameEventKind::Loss;
}

}  // namespace

void playFrameMusic(FrameSounds& sounds, const GameWorld& world, const MusicFacts& facts, bool paused,
                    float musicPercent) {
  followMusic(sounds.musicFollow, facts);
  if (facts.newRun) sounds.musicDuckEnd = 0.0;
  for (int32_t i = 0; i < world.events.count; ++i) {
    if (ducks(world.events.list[i].kind)) sounds.musicDuckEnd = facts.gameTime + duckHoldSeconds;
  }
  MusicCue cue;
  cue.layers = sounds.musicFollow.layers;
  cue.ducked = facts.gameTime < sounds.musicDuckEnd;
  // The same square law as the effects' volume, so the two sliders feel alike.
  cue.gain = musicMixGain * listenerGain(musicPercent);
  cueMusic(sounds.music, cue);
  if (paused) {
    holdMusic(sounds.music);
  } else {
    resumeMusic(sounds.music);
  }
}

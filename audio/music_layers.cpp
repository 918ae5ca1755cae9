#include "audio/music_layers.h"

#include "audio/music_score.h"
#include "world/game_timing.h"
#include "world/run_figures.h"

namespace {

// "Above a platform or two": the shaft's cells are 50 level pixels, its platforms a few apart.
constexpr float climbStartHeight = 200.0f;
// A new height by this much is a climb; less is the ball settling or rocking.
constexpr float riseStep = 20.0f;
// Without a new height for this long the run has stalled, and the climb thins out.
constexpr double climbStallSeconds = 8.0;
// A best barely off the start platform is no height to celebrate passing.
constexpr float newBestLeast = 100.0f;

MusicStage stageOf(const MusicFacts& facts, bool runEnded) {
  if (runEnded) return MusicStage::Ended;
  if (playStarted(facts.gameTime)) return MusicStage::Play;
  if (facts.runHadIntroduction && facts.gameTime >= musicLeadInStart()) return MusicStage::LeadIn;
  return MusicStage::Quiet;
}

}  // namespace

double musicLeadInStart() {
  return introLength - musicPartBeats(MusicPart::LeadIn) * musicBeatSeconds();
}

void followMusic(MusicFollow& follow, const MusicFacts& facts) {
  MusicLayers& layers = follow.layers;
  if (facts.newRun) {
    // The sitting's best still counts the run that ends: the new run has that to beat.
    ++layers.runs;
    follow.hasBestBeforeRun = facts.sittingHasBest;
    follow.bestBeforeRun = facts.sittingBestHeight;
    follow.highestSoFar = 0.0f;
    follow.lastRiseTime = facts.gameTime;
    follow.newBestPlayed = false;
  }
  // The frame that restarts the run still carries the old run's figures.
  const float best = facts.newRun ? 0.0f : facts.runBestHeight;
  layers.stage = stageOf(facts, facts.runEnded && !facts.newRun);
  const bool playing = layers.stage == MusicStage::Play;
  if (best >= follow.highestSoFar + riseStep) {
    follow.highestSoFar = best;
    follow.lastRiseTime = facts.gameTime;
  }
  layers.climb = playing && best >= climbStartHeight && facts.gameTime - follow.lastRiseTime < climbStallSeconds;
  layers.danger = playing && facts.inDangerBand;
  if (playing && !follow.newBestPlayed && follow.hasBestBeforeRun && best > follow.bestBeforeRun &&
      best >= newBestLeast) {
    follow.newBestPlayed = true;
    ++layers.newBests;
  }
}

/*
 * Weighs a finished run against the stored best and moves it in if it is better.
 */
#include "world/ghost_choice.h"

#include <utility>

bool beatsBest(const GhostRun& run, const GhostChoice& choice) {
  if (!choice.hasBest) return true;
  const GhostRun& best = choice.best;
  if (run.won != best.won) return run.won;
  if (run.won) return run.wonAfterPlayedSeconds < best.wonAfterPlayedSeconds;
  return run.bestClimb > best.bestClimb;
}

void offerRun(GhostChoice& choice, GhostRun& run) {
  // Samples are checked first: with no best yet, beatsBest would accept even an empty run.
  if (!run.samples.empty() && beatsBest(run, choice)) {
    choice.best = std::move(run);
    choice.hasBest = true;
  }
  run = GhostRun{};
}

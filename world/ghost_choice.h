#pragma once
// Which run of the sitting the ghost replays: the best by the HUD's own rule, the fastest
// win or, with no win yet, the run that climbed highest. Kept while the program runs.
#include "world/ghost_record.h"

struct GhostChoice {
  bool hasBest = false;
  GhostRun best;
};

// A finished run beats the best: a win faster than the best's (or the first win), or,
// with no win on either side, a higher climb. Ties keep the best.
bool beatsBest(const GhostRun& run, const GhostChoice& choice);

// A run that ended by a win, a loss or Reset. One in which play never started (a Reset in
// the introduction) is nobody's ghost. The run is taken (moved) if it beats the best;
// either way `run` is empty afterwards, ready for the next run.
void offerRun(GhostChoice& choice, GhostRun& run);

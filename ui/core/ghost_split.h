#pragma once
// The HUD's split: how far ahead or behind the ghost the ball is at the best height it
// has climbed this run, in seconds played. No toolkit and no GL.
#include <string>

#include "world/ghost_record.h"

// When the ball first climbed as high as it has this run.
struct GhostSplit {
  float climb = 0.0f;
  double reachedAt = 0.0;  // time played
};

// Each frame, with the run's best climb (the HUD's) and the time played; a new run starts
// afresh.
void noteSplitClimb(GhostSplit& split, bool newRun, float runBestClimb, double played);

// The split starts once the run has climbed this high (level pixels, 5 m), and only
// against a ghost that climbed as high: above what two jumps in place on the start
// platform reach (4.6 m at best), about the platform above the ones around the start.
// Lower, a figure would time bounces and landings, not a climb.
constexpr float kSplitFromClimb = 400.0f;

enum class SplitSign { None, Even, Behind, Ahead, NewBest };

struct SplitFigure {
  SplitSign sign;
  float seconds;  // later than the ghost, to a tenth; below 0 ahead of it
};

// None below the split's height, or against a ghost that never climbed to it; higher
// than the ghost ever went is a new best; otherwise the time the ball took to its height
// against the time the ghost took to it.
SplitFigure splitFigure(const GhostSplit& split, const GhostRun& ghost);

// "+2.4 s", "−1.3 s", "±0.0 s", "new best", or nothing.
std::string splitText(const SplitFigure& figure);

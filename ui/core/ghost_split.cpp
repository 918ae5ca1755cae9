#include "ui/core/ghost_split.h"

#include <cmath>
#include <cstdio>

void noteSplitClimb(GhostSplit& split, bool newRun, float runBestClimb, double played) {
  if (newRun) split = GhostSplit{};
  if (runBestClimb > split.climb) {
    split.climb = runBestClimb;
    split.reachedAt = played;
  }
}

SplitFigure splitFigure(const GhostSplit& split, const GhostRun& ghost) {
  double ghostAt = 0.0;
  if (split.climb < kSplitFromClimb || !firstReachedAt(ghost, kSplitFromClimb, ghostAt))
    return {SplitSign::None, 0.0f};
  if (!firstReachedAt(ghost, split.climb, ghostAt)) return {SplitSign::NewBest, 0.0f};
  // Signed by what the player reads: a difference that shows as 0.0 is even.
  const long tenths = std::lround((split.reachedAt - ghostAt) * 10.0);
  const float seconds = static_cast<float>(tenths) / 10.0f;
  if (tenths > 0) return {SplitSign::Behind, seconds};
  if (tenths < 0) return {SplitSign::Ahead, seconds};
  return {SplitSign::Even, 0.0f};
}

std::string splitText(const SplitFigure& figure) {
  if (figure.sign == SplitSign::None) return "";
  if (figure.sign == SplitSign::NewBest) return "new best";
  // The sign as a typesetter writes it: a true minus, and a plus-minus for even.
  const char* sign = figure.sign == SplitSign::Behind ? "+" : figure.sign == SplitSign::Ahead ? "\u2212" : "\u00b1";
  char text[32];
  std::snprintf(text, sizeof text, "%s%.1f s", sign, static_cast<double>(std::fabs(figure.seconds)));
  return text;
}

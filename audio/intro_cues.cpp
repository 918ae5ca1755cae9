#include "audio/intro_cues.h"

#include <cmath>

#include "world/game_timing.h"

namespace {

constexpr double firstTick = introLength - countdownLength;

}  // namespace

IntroCue introCue(double previousTime, double time) {
  // The whole seconds in (previousTime, time]; only the latest is heard.
  const double latest = std::floor(time);
  if (latest <= previousTime || latest < firstTick || latest > introLength) {
    return IntroCue::None;
  }
  return latest == introLength ? IntroCue::Go : IntroCue::Tick;
}

#include "audio/intro_cues.h"

#include <cmath>

namespace {

constexpr double firstTick = 20.0;
constexpr double introEnd = 25.0;

}  // namespace

IntroCue introCue(double previousTime, double time) {
  // The whole seconds in (previousTime, time]; only the latest is heard.
  const double latest = std::floor(time);
  if (latest <= previousTime || latest < firstTick || latest > introEnd) {
    return IntroCue::None;
  }
  return latest == introEnd ? IntroCue::Go : IntroCue::Tick;
}

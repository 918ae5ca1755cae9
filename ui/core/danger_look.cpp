#include "ui/core/danger_look.h"

#include <algorithm>
#include <cmath>

float bottomWarning(float fromBottom) { return std::clamp(1.0f - fromBottom / kWarningReach, 0.0f, 1.0f); }

int bandAround(const GuideRect& band, const GuideDisc& disc, GuideRect pieces[2]) {
  // The disc's half-width over the band's rows: at its centre row if the band holds it,
  // else at the band's row nearest to it.
  const float nearest = std::clamp(disc.y, band.y, band.bottom());
  const float rise = nearest - disc.y;
  const float reach = disc.radius * disc.radius - rise * rise;
  if (reach <= 0.0f || band.width <= 0.0f) {
    pieces[0] = band;
    return 1;
  }
  const float half = std::sqrt(reach);
  int count = 0;
  const float leftEnd = std::min(band.right(), disc.x - half);
  if (leftEnd > band.x) pieces[count++] = {band.x, band.y, leftEnd - band.x, band.height};
  const float rightStart = std::max(band.x, disc.x + half);
  if (rightStart < band.right()) pieces[count++] = {rightStart, band.y, band.right() - rightStart, band.height};
  return count;
}

float belowMarkerTip(const GuideRect& picture, const GuideDisc& ball) {
  constexpr float kEdgeGap = 6.0f;
  constexpr float kBallGap = 4.0f;
  return std::min(picture.bottom() - kEdgeGap, ball.y - ball.radius - kBallGap);
}

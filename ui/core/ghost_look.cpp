/*
 * Maps a level position to window pixels and works out how strongly the ghost and its edge marker
 * show. The functions keep no state: each result follows from its arguments and the constants here
 * and in the header.
 */
#include "ui/core/ghost_look.h"

#include <algorithm>
#include <cmath>

#include "world/game_world.h"

namespace {

// The ball's arrow is 32 pixels wide; the marker keeps clear of it.
constexpr float kArrowClearance = 26.0f;
constexpr float kEdgeRoom = 12.0f;

}  // namespace

GhostSpot ghostSpot(const GameWorld& world, float scroll, const GuideRect& picture, float levelX, float levelY) {
  // The view is mirrored left to right, hence the 1 minus the share in spot.x; y is not flipped.
  const float renderX = world.scaleX * levelX + horizontalOffset(world);
  const float renderY = world.scaleY * (levelY + scroll);
  GhostSpot spot;
  spot.x = picture.x + (1.0f - renderX / world.renderWidth) * picture.width;
  spot.y = picture.y + renderY / world.renderHeight * picture.height;
  spot.radius = kGhostRadius * world.scaleY / world.renderHeight * picture.height;
  spot.aboveView = spot.y + spot.radius < picture.y;
  return spot;
}

float nearBallFade(float distance, float radius, float ballReach) {
  // Written as a negation so that a NaN radius also returns 0 before the division.
  if (!(radius > 0.0f)) return 0.0f;
  return std::clamp((distance - radius - ballReach) / radius, 0.0f, 1.0f);
}

float endFade(double played, double endedAt) {
  return static_cast<float>(std::clamp(1.0 - (played - endedAt) / kGhostEndFade, 0.0, 1.0));
}

float aboveMarkerX(float ghostX, bool arrowShown, float arrowX, const GuideRect& picture) {
  float x = std::clamp(ghostX, picture.x + kEdgeRoom, picture.right() - kEdgeRoom);
  // With the arrow at 100, a ghost at 105 is moved to 126.
  if (arrowShown && std::fabs(x - arrowX) < kArrowClearance) {
    const float side = x < arrowX ? -1.0f : 1.0f;
    x = arrowX + side * kArrowClearance;
    // Against an edge, the other side.
    if (x < picture.x + kEdgeRoom || x > picture.right() - kEdgeRoom) x = arrowX - side * kArrowClearance;
  }
  return x;
}

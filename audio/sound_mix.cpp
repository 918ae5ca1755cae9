#include "audio/sound_mix.h"

#include <algorithm>
#include <cmath>

#include "world/game_world.h"

namespace {

// Never quite out of one ear: the other side of the picture is still in front of the player.
constexpr float widest = 0.85f;
constexpr float sideDip = 0.2f;
// Per view height outside the view; half a view away (where objects are culled) a third is left.
constexpr float outsideFall = 4.0f;
// Sources stand within the front pair of speakers, so a full pan is one side only.
constexpr float widestAngle = 0.5235988f;  // 30 degrees

}  // namespace

ViewPoint viewPointOf(const GameWorld& world, float x, float y) {
  const b2Vec2 render = levelToRender(world, metresToLevel(world, x), metresToLevel(world, y));
  // Render pixels run from the picture's right and top edges.
  return ViewPoint{1.0f - render.x / world.renderWidth, render.y / world.renderHeight};
}

Placement placeInView(const ViewPoint& point) {
  const float pan = std::clamp(2.0f * point.x - 1.0f, -1.0f, 1.0f) * widest;
  const float outside = std::max({0.0f, -point.y, point.y - 1.0f});
  const float gain = (1.0f - sideDip * std::fabs(pan)) / (1.0f + outsideFall * outside);
  return Placement{pan, gain};
}

void panPosition(float pan, float position[3]) {
  const float angle = std::clamp(pan, -1.0f, 1.0f) * widestAngle;
  position[0] = std::sin(angle);
  position[1] = 0.0f;
  position[2] = -std::cos(angle);
}

/*
 * Keeps copies of the last two steps and picks what a frame draws: a mix of them, or the world's
 * own arrays. recordStep has to follow each step, because entriesToDraw mixes only while the newer
 * copy still matches the world.
 */
#include "world/step_history.h"

#include <cstring>
#include <utility>

#include "world/game_world.h"

namespace {

void copyStep(DrawnStep& step, const GameWorld& world) {
  step.entries.assign(world.shapes, world.shapes + world.shapeCount);
  step.bodies.assign(world.shapeBodies, world.shapeBodies + world.shapeCount);
  step.scroll = world.scroll;
}

bool stillShows(const DrawnStep& step, const GameWorld& world) {
  const size_t count = static_cast<size_t>(world.shapeCount);
  // The count is compared first, so memcmp never reads past the copied entries.
  return step.entries.size() == count && step.scroll == world.scroll &&
         std::memcmp(step.entries.data(), world.shapes, count * sizeof(ShapeInstance)) == 0 &&
         std::memcmp(step.bodies.data(), world.shapeBodies, count * sizeof(uintptr_t)) == 0;
}

EntriesToDraw asItStands(const GameWorld& world) {
  return {world.shapes, world.shapeCount, world.scroll, 1.0f};
}

}  // namespace

void recordStep(StepHistory& history, const GameWorld& world) {
  std::swap(history.earlier, history.later);
  copyStep(history.later, world);
  // Entries are in render pixels, so steps of different sizes cannot be mixed; the stored size
  // starts at 0, which keeps the first step unmixed.
  const bool sameSize =
      world.renderWidth == history.laterRenderWidth && world.renderHeight == history.laterRenderHeight;
  history.continuous = !world.resetPending && sameSize;
  history.laterRenderWidth = world.renderWidth;
  history.laterRenderHeight = world.renderHeight;
}

EntriesToDraw entriesToDraw(StepHistory& history, const GameWorld& world, float fraction) {
  if (!history.continuous || fraction >= 1.0f || !stillShows(history.later, world)) return asItStands(world);
  mixSteps(history.earlier, history.later, fraction, history.mixed);
  // Points into history.mixed, so the next mix overwrites it.
  return {history.mixed.entries.data(), static_cast<int32_t>(history.mixed.entries.size()),
          history.mixed.scroll, fraction};
}

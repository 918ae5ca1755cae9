#pragma once
// The picture between two physics steps: the drawing entries of the last two steps, matched
// by the body each was made from, mixed by how far the clock has run past the later step.
// Only what is drawn moves; the world itself stays at its last step.
#include <cstdint>
#include <utility>
#include <vector>

#include "world/game_world.h"

// One step's drawing entries and, in the same order, the bodies they were made from.
struct DrawnStep {
  std::vector<ShapeInstance> entries;
  std::vector<uintptr_t> bodies;
  float scroll = 0.0f;
};

// What one mix leaves behind; the buffers are kept from frame to frame.
struct MixedEntries {
  std::vector<ShapeInstance> entries;
  float scroll = 0.0f;
  // Scratch of the matching: the earlier step's bodies sorted, and which of them were found.
  std::vector<std::pair<uintptr_t, int32_t>> earlierByBody;
  std::vector<bool> earlierMatched;
};

// Positions, angles and the scroll at `fraction` of the way from `earlier` (0) to `later` (1).
// The later step's entries come first, in its order; an entry of only one of the two steps
// (created or removed in the later one) is drawn as that step has it. An address Box2D handed
// to a new body after freeing an old one is told apart by the kind, the shape and the distance.
void mixSteps(const DrawnStep& earlier, const DrawnStep& later, float fraction, MixedEntries& out);

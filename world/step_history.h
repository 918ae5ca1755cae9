#pragma once
// The drawing entries of the last two steps, kept so that a frame can draw the world
// between them.
#include <cstdint>

#include "world/interpolation.h"

struct GameWorld;

struct StepHistory {
  DrawnStep earlier;
  DrawnStep later;
  // The two steps follow each other in one run at one render size: only then is a mix
  // of them a picture of the world.
  bool continuous = false;
  float laterRenderWidth = 0.0f;
  float laterRenderHeight = 0.0f;
  MixedEntries mixed;
};

// After each step: the step's entries become the later ones. A step that rebuilt the
// level starts afresh.
void recordStep(StepHistory& history, const GameWorld& world);

// What a frame draws.
struct EntriesToDraw {
  const ShapeInstance* entries;
  int32_t count;
  float scroll;
  // How far past the step before the last the entries show the world: 1 where it is drawn
  // as it stands.
  float fraction;
};

// The world `fraction` of a step past its last recorded step (0 the step before it, 1 the
// step itself). A world whose entries are no longer those of the last recorded step (it was
// stepped or changed since) is drawn as it stands, and so is one with no earlier step.
EntriesToDraw entriesToDraw(StepHistory& history, const GameWorld& world, float fraction);

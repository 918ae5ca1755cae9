#pragma once
// What the passes draw: the drawing entries and the world values the programs show.
// The passes read nothing of the world but this.
#include <cstdint>

#include "world/game_world.h"

struct SceneView {
  const ShapeInstance* shapes;
  int32_t shapeCount;
  float aimAngle;
  float power;
  float jumpCharge1;
  float jumpCharge2;
  float jumpChargeMax;
  float blast;
  float blastScreenX;
  float blastScreenY;
  float scaleY;
};

// The world's entries as its last step left them.
inline SceneView sceneOf(const GameWorld& world) {
  return {world.shapes,      world.shapeCount,  world.aimAngle,     world.power,
          world.jumpCharge1, world.jumpCharge2, world.jumpChargeMax, world.blast,
          world.blastScreenX, world.blastScreenY, world.scaleY};
}

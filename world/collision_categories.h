#pragma once
// Box2D collision categories of the fixtures, and the masks built from them.
#include <cstdint>

namespace CollisionCategory {
constexpr uint16_t Object = 0x0001;  // blocks, goals, loose objects, the ball and its axle
constexpr uint16_t Border = 0x0002;  // the floor and the two walls
constexpr uint16_t Spawner = 0x0008;
constexpr uint16_t All = 0xFFFF;
// Loose objects and the ball pass through the spawners.
constexpr uint16_t AllButSpawners = All & ~Spawner;
}  // namespace CollisionCategory

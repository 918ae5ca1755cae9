#pragma once

#include <array>
#include <cstdint>

#include "world/game_world.h"

constexpr int32_t levelColumns = 29;  // numbered -1 to 27, left to right
constexpr int32_t levelRows = 69;     // numbered 0 (the goal row) to 68 (the floor)
constexpr int32_t levelObjectCount = 189;

// Whole-number cursors in placement coordinates: columnX[c + 1] is the left edge of column c,
// rowY[r] the lower edge of row r.
struct LevelCursors {
  int32_t columnX[levelColumns];
  int32_t rowY[levelRows];
};

// One factory call of the level has the arguments of a queued spawn.
using LevelPlacement = SpawnRequest;

LevelCursors levelCursors(float scaleY);

// Every object of the level in placement order: row by row from the top, left to right.
std::array<LevelPlacement, levelObjectCount> levelPlacements(float scaleY);

// Places the level at the world's current scaleY.
void buildLevel(GameWorld& world);

/*
 * Turns a character map of the level into world objects. levelPlacements scans the map row by row
 * from the top and looks up each filled cell, blocks in the legend and spawners in a table keyed
 * by row and column, then adds positions from levelCursors. buildLevel passes the finished list to
 * createObject in that same order. Map, legend, spawner table and levelObjectCount have to agree,
 * and a mismatch met during the scan throws std::logic_error.
 */
#include "level/level_layout.h"

#include <stdexcept>
#include <string>

#include "world/game_world.h"
#include "world/object_factory.h"

namespace {

// One character per cell, a full stop for an empty one; the first character is column -1.
constexpr const char* levelMap[levelRows] = {
    ".................S.4YXXXXXXXX",  // 0
    "......dbbbc..dbbbc.8111111111",  // 1
    ".............................",  // 2
    ".............................",  // 3
    "....S........................",  // 4
    "dbbbc........................",  // 5
    ".............................",  // 6
    ".............................",  // 7
    "......b......................",  // 8
    ".........bb..................",  // 9
    "............b................",  // 10
    ".............................",  // 11
    "..............S..............",  // 12
    "..............dbbc...........",  // 13
    "..................b..........",  // 14
    ".............................",  // 15
    ".........................S...",  // 16
    ".....................dbbbc...",  // 17
    ".............................",  // 18
    ".............................",  // 19
    "....................S........",  // 20
    "............b..bb..bb........",  // 21
    ".........S...................",  // 22
    ".........b...................",  // 23
    ".............................",  // 24
    "......bb.....................",  // 25
    ".............................",  // 26
    "..S..........................",  // 27
    "bbbc.........................",  // 28
    ".............................",  // 29
    ".............................",  // 30
    ".............S...............",  // 31
    ".dbbbc.......b...............",  // 32
    ".............................",  // 33
    "......b........b.............",  // 34
    "................b............",  // 35
    ".............................",  // 36
    ".......dbbbc.................",  // 37
    "..................bb.........",  // 38
    ".............................",  // 39
    ".............................",  // 40
    "................bb...........",  // 41
    "...............b.............",  // 42
    "..............b..............",  // 43
    ".............................",  // 44
    "...........S.................",  // 45
    "...........dbbbbc............",  // 46
    ".............................",  // 47
    ".............................",  // 48
    "..................dbc........",  // 49
    "..................hag........",  // 50
    "..................hag........",  // 51
    "................b.hag........",  // 52
    "..................hag........",  // 53
    "..............S..............",  // 54
    "......422222223..............",  // 55
    ".............................",  // 56
    ".............................",  // 57
    "...S.........................",  // 58
    "...423.......................",  // 59
    "...817.......................",  // 60
    "...817.......................",  // 61
    "...817.43....................",  // 62
    "...817.......................",  // 63
    "...817...S...................",  // 64
    "...817...42223...............",  // 65
    "...817.......................",  // 66
    "...817..........43...........",  // 67
    "42251622222222225622222222223",  // 68
};

struct LegendEntry {
  char symbol;
  int32_t kind;
};

// Letters a to h mirror digits 1 to 8 with UpperPair added, so 'b' is '2' plus UpperPair. There is
// no 'e' or 'f', the partners of the two joints, so using either in the map throws until it gets
// an entry here.
constexpr LegendEntry legend[] = {
    {'1', BlockPiece::PillarMiddle},
    {'2', BlockPiece::StripMiddle},
    {'3', BlockPiece::StripRightEnd},
    {'4', BlockPiece::StripLeftEnd},
    {'5', BlockPiece::JointLeft},
    {'6', BlockPiece::JointRight},
    {'7', BlockPiece::PillarRightEnd},
    {'8', BlockPiece::PillarLeftEnd},
    {'a', BlockPiece::UpperPair + BlockPiece::PillarMiddle},
    {'b', BlockPiece::UpperPair + BlockPiece::StripMiddle},
    {'c', BlockPiece::UpperPair + BlockPiece::StripRightEnd},
    {'d', BlockPiece::UpperPair + BlockPiece::StripLeftEnd},
    {'g', BlockPiece::UpperPair + BlockPiece::PillarRightEnd},
    {'h', BlockPiece::UpperPair + BlockPiece::PillarLeftEnd},
    {'X', 102},
    {'Y', 104},
};

constexpr char spawnerSymbol = 'S';
constexpr char emptySymbol = '.';

// Holds what a map character cannot: the shape a spawner uses and its launch flags. The column
// counts from -1 like the level's columns, not from 0 like the string index, so the 'S' at index
// 17 of row 0 is listed as column 16.
struct SpawnerEntry {
  int32_t row;
  int32_t column;
  int32_t shape;
  bool launch;
  bool launchPositiveX;
};

// clang-format off
constexpr SpawnerEntry spawners[] = {
    // row column  shape                 launch  launchPositiveX
    {0,   16,     ShapeType::Circle,    true,   true},
    {4,   3,      ShapeType::Box,       true,   false},
    {12,  13,     ShapeType::Box,       true,   false},
    {16,  24,     ShapeType::Circle,    true,   true},
    {20,  19,     ShapeType::Box,       true,   true},
    {22,  8,      ShapeType::Triangle,  true,   true},
    {27,  1,      ShapeType::Circle,    true,   false},
    {31,  12,     ShapeType::Box,       true,   true},
    {45,  10,     ShapeType::Circle,    true,   false},
    {54,  13,     ShapeType::Triangle,  true,   true},
    {58,  2,      ShapeType::Circle,    true,   false},
    {64,  8,      ShapeType::Box,       true,   false},
};
// clang-format on

LevelPlacement blockPlacement(char symbol) {
  for (const LegendEntry& entry : legend) {
    if (entry.symbol == symbol) {
      // The position stays zero here because a symbol says nothing about its cell; levelPlacements
      // fills it in.
      return LevelPlacement{0.0f, 0.0f, ShapeType::Box, entry.kind, false, false};
    }
  }
  // The std::string wrapper makes + append the character; on a bare literal it would move the
  // pointer.
  throw std::logic_error(std::string("level map holds an unknown symbol: ") + symbol);
}

// Matches on the exact cell, so moving an 'S' in the map means changing its row or column in the
// table too. A table entry without an 'S' at its cell is never looked up.
LevelPlacement spawnerPlacement(int32_t row, int32_t column) {
  for (const SpawnerEntry& entry : spawners) {
    if (entry.row == row && entry.column == column) {
      return LevelPlacement{
          0.0f, 0.0f, entry.shape, ObjectKind::Spawner, entry.launch, entry.launchPositiveX};
    }
  }
  throw std::logic_error("level map holds a spawner missing from the spawner table");
}

}  // namespace

LevelCursors levelCursors(float scaleY) {
  // Each move is truncated to a whole number, so the cursors drift from the exact cells.
  // A cell is a block's side.
  const float d = blockSize * scaleY;
  LevelCursors cursors{};
  // Column -1 starts a cell left of the frame's edge: one cell on from two cells back.
  const double twoCells = 2.0 * static_cast<double>(blockSize);
  // The cast to int32_t cuts toward zero, which moves a negative edge to the right: at scaleY
  // 0.75, d is 37.5 and 37.5 - 75 = -37.5 becomes -37.
  cursors.columnX[0] = static_cast<int32_t>(static_cast<float>(d - static_cast<int32_t>(twoCells * scaleY)));
  for (int32_t i = 1; i < levelColumns; ++i) {
    // Builds on the already truncated neighbour, so the loss adds up. At scaleY 0.75 the edges run
    // 0, 37, 74, 111, where exact cells would give 0, 37.5, 75, 112.5. Computing i * d instead
    // would shift the blocks.
    cursors.columnX[i] = static_cast<int32_t>(static_cast<float>(cursors.columnX[i - 1] + d));
  }
  // The map's rows stacked from the bottom: row r's cell centres lie levelRows - r cells
  // up (3450 level pixels for row 0), so the top cursor starts half a cell above them.
  const float climbTop = static_cast<float>(levelRows) * blockSize;
  const int32_t top = static_cast<int32_t>(static_cast<double>(climbTop * scaleY) + d / 2);
  // Y grows upward, so rows count down from the top. At scaleY 1, top is 3475 and rowY[0] is 3425,
  // which puts row 0's centre at 3450. Truncating after a subtraction widens the steps: at scaleY
  // 0.75 rows 0 and 1 lie at 2568 and 2530, 38 apart, while the columns are 37 apart.
  cursors.rowY[0] = static_cast<int32_t>(static_cast<float>(top - d));
  for (int32_t r = 1; r < levelRows; ++r) {
    cursors.rowY[r] = static_cast<int32_t>(static_cast<float>(cursors.rowY[r - 1] - d));
  }
  return cursors;
}

std::array<LevelPlacement, levelObjectCount> levelPlacements(float scaleY) {
  const float d = blockSize * scaleY;
  // Kept untruncated, so centres may be fractional although the cursors are whole: at scaleY 0.75
  // column 0 is centred at 0 + 18.75.
  const double halfCell = static_cast<double>(d) / 2;
  const LevelCursors cursors = levelCursors(scaleY);
  std::array<LevelPlacement, levelObjectCount> placements{};
  int32_t count = 0;
  for (int32_t row = 0; row < levelRows; ++row) {
    for (int32_t i = 0; i < levelColumns; ++i) {
      // Reads levelColumns characters without checking the string's length, so each map row must
      // be at least that long; anything beyond is ignored.
      const char symbol = levelMap[row][i];
      if (symbol == emptySymbol) {
        continue;
      }
      // Checked before the write below, since one object too many would land past the end of the
      // array.
      if (count == levelObjectCount) {
        throw std::logic_error("level map holds more objects than expected");
      }
      const int32_t column = i - 1;
      LevelPlacement placement =
          symbol == spawnerSymbol ? spawnerPlacement(row, column) : blockPlacement(symbol);
      placement.x = static_cast<float>(cursors.columnX[i] + halfCell);
      placement.y = static_cast<float>(cursors.rowY[row] + halfCell);
      placements[count++] = placement;
    }
  }
  // Without this check a map with too few objects would leave zeroed entries at the end of the
  // array, and buildLevel would create objects from them at the origin. Adding or removing a map
  // symbol therefore means updating levelObjectCount.
  if (count != levelObjectCount) {
    throw std::logic_error("level map holds fewer objects than expected");
  }
  return placements;
}

// The whole list is computed before the first createObject call, so an inconsistent map throws
// while the world is still untouched. Positions depend on scaleY, which must be set beforehand.
void buildLevel(GameWorld& world) {
  for (const LevelPlacement& p : levelPlacements(world.scaleY)) {
    createObject(world, p.x, p.y, p.shape, p.kind, p.launch, p.launchPositiveX);
  }
}

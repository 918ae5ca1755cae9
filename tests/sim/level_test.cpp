/*
 * Pins the level's layout to expected numbers, then checks that worlds built from it hold the same
 * objects. Placements and cursors are tested on their own first, at scale 1, where the numbers are
 * exact, and at the game's scale, where truncation shifts them. The last tests build worlds and
 * compare their bodies index by index, so the order of creation counts as much as the positions.
 */
#include <gtest/gtest.h>

#include <map>

#include "level/level_layout.h"
#include "sim_world.h"

namespace {

constexpr float gameScale = 768.0f / 760.0f;  // both callers build at a 768-pixel height

TEST(LevelLayout, LegendGivesEveryKindItsCount) {
  const std::map<int32_t, int32_t> expected = {
      {1, 18},
      {2, 33},
      {3, 6},
      {4, 7},
      {5, 2},
      {6, 2},
      {7, 8},
      {8, 9},
      {11, 4},
      {12, 52},
      {13, 10},
      {14, 9},
      {17, 4},
      {18, 4},
      {102, 8},
      {104, 1},
      {ObjectKind::Spawner, 12},
  };
  std::map<int32_t, int32_t> counted;
  for (const LevelPlacement& p : levelPlacements(gameScale)) {
    ++counted[p.kind];
    if (p.kind != ObjectKind::Spawner) {
      EXPECT_EQ(p.shape, ShapeType::Box);
      EXPECT_FALSE(p.launch);
      EXPECT_FALSE(p.launchPositiveX);
    }
  }
  // Comparing whole maps also catches a kind that the table lacks, since counting adds an entry
  // for whatever kind turns up.
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(counted.count(ObjectKind::Loose), 0u);
  EXPECT_EQ(counted.count(ObjectKind::Player), 0u);
}

struct SpawnerCase {
  int32_t row;
  int32_t column;
  int32_t shape;
  bool launchPositiveX;
};

// Spawners come out row by row, so the table must keep the layout's order. Row 0 is the top of the
// shaft, as a placement's y is a height: row 4, column 3 gives x = 175 and y = 3250.
TEST(LevelLayout, SpawnersStandInTheirCellsWithTheirShapesAndDirections) {
  const SpawnerCase expected[] = {
      {0, 16, ShapeType::Circle, true},   {4, 3, ShapeType::Box, false},
      {12, 13, ShapeType::Box, false},    {16, 24, ShapeType::Circle, true},
      {20, 19, ShapeType::Box, true},     {22, 8, ShapeType::Triangle, true},
      {27, 1, ShapeType::Circle, false},  {31, 12, ShapeType::Box, true},
      {45, 10, ShapeType::Circle, false}, {54, 13, ShapeType::Triangle, true},
      {58, 2, ShapeType::Circle, false},  {64, 8, ShapeType::Box, false},
  };
  // At scale 1 a cell's object lies at x = 50 c + 25, y = 3450 - 50 r.
  size_t next = 0;
  for (const LevelPlacement& p : levelPlacements(1.0f)) {
    if (p.kind != ObjectKind::Spawner) {
      continue;
    }
    ASSERT_LT(next, std::size(expected));
    const SpawnerCase& c = expected[next++];
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    EXPECT_EQ(p.x, 50.0f * c.column + 25.0f);
    EXPECT_EQ(p.y, 3450.0f - 50.0f * c.row);
    EXPECT_EQ(p.shape, c.shape);
    EXPECT_TRUE(p.launch);
    EXPECT_EQ(p.launchPositiveX, c.launchPositiveX);
  }
  EXPECT_EQ(next, std::size(expected));
}

TEST(LevelLayout, CursorsAtScaleOneAreTheExactCells) {
  const LevelCursors cursors = levelCursors(1.0f);
  for (int32_t column = -1; column <= 27; ++column) {
    // Index 0 holds column -1, hence the shift by one. A cursor lies half a cell before the
    // object's centre: column 16 is at 800, the spawner in it at 825.
    EXPECT_EQ(cursors.columnX[column + 1], 50 * column);
  }
  for (int32_t row = 0; row < levelRows; ++row) {
    EXPECT_EQ(cursors.rowY[row], 3425 - 50 * row);
  }
  const auto placements = levelPlacements(1.0f);
  EXPECT_EQ(placements.front().x, 825.0f);
  EXPECT_EQ(placements.front().y, 3450.0f);
  EXPECT_EQ(placements.back().x, 1375.0f);
  EXPECT_EQ(placements.back().y, 50.0f);
}

TEST(LevelLayout, CursorsAtTheGameScaleTruncateEveryMove) {
  // The scale the game's own world places its level at (a reset keeps its positions).
  ASSERT_EQ(makeGameWorld()->scaleY, gameScale);
  ASSERT_EQ(gameScale, 1.0105263f);
  const LevelCursors cursors = levelCursors(gameScale);
  for (int32_t column = -1; column <= 27; ++column) {
    EXPECT_EQ(cursors.columnX[column + 1], 50 * column);
  }
  for (int32_t row = 0; row <= 67; ++row) {
    // A cell measures 50.526 here and each move is cut to a whole number: 3460 - 50.526 = 3409.47
    // becomes 3409, a step of 51, while a column's 0 + 50.526 becomes 50. For the last row 43 -
    // 50.526 = -7.526 becomes -7.
    EXPECT_EQ(cursors.rowY[row], 3460 - 51 * row);
  }
  // The last move crosses zero, where truncation takes 50 instead of 51.
  EXPECT_EQ(cursors.rowY[68], -7);

  const auto placements = levelPlacements(gameScale);
  // Only the cursor is cut. The half cell added to it keeps its fraction: 800 + 25.263 here, 3460
  // + 25.263 for y.
  EXPECT_EQ(placements.front().x, 825.26318f);
  EXPECT_EQ(placements.front().y, 3485.2632f);
  EXPECT_EQ(placements.front().kind, ObjectKind::Spawner);
  EXPECT_EQ(placements.back().x, 1375.2632f);
  EXPECT_EQ(placements.back().y, 18.263157f);
  EXPECT_EQ(placements.back().kind, 3);
}

TEST(LevelLayout, BuildPlacesEveryObjectInOrder) {
  const WorldPtr world = makeBareWorld();
  buildLevel(*world);
  EXPECT_EQ(world->objectCount, levelObjectCount);
  // A bare world has only untagged borders, so the tagged bodies are the level's. They come oldest
  // first, which pairs body i with placement i.
  const std::vector<b2Body*> bodies = objectBodies(*world);
  const auto placements = levelPlacements(world->scaleY);
  ASSERT_EQ(bodies.size(), placements.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(bodyTag(bodies[i])->kind, placements[i].kind);
    const b2Vec2 level = placementToLevel(*world, placements[i].x, placements[i].y);
    EXPECT_NEAR(levelPositionOf(*world, bodies[i]).x, level.x, 1e-3f);
    EXPECT_NEAR(levelPositionOf(*world, bodies[i]).y, level.y, 1e-3f);
  }
}

struct PlacedObject {
  b2Vec2 position;
  int32_t kind;
  int32_t shape;
  bool operator==(const PlacedObject& other) const {
    return position == other.position && kind == other.kind && shape == other.shape;
  }
};

std::vector<PlacedObject> placedObjects(GameWorld& world) {
  std::vector<PlacedObject> objects;
  for (b2Body* body : objectBodies(world)) {
    objects.push_back({body->GetPosition(), bodyTag(body)->kind, bodyTag(body)->shape});
  }
  return objects;
}

TEST(LevelLayout, ResetRebuildsIdenticalPositionsKindsAndOrder) {
  const WorldPtr world = makeGameWorld();
  const std::vector<PlacedObject> first = placedObjects(*world);
  world->renderWidth = 1920.0f;
  world->renderHeight = 1080.0f;
  world->resetPending = true;
  // The pause keeps physics from moving the new bodies before the exact comparison. The larger
  // render size set above must not reach the rebuilt level.
  stepFrame(*world, 30.0, /*paused*/ true);
  EXPECT_EQ(placedObjects(*world), first);
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sim_world.h"

namespace {

// No gravity, so every object stays where it was put.
class BlastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ball = placeAtLevel(*world, 680.0f, 500.0f, ShapeType::Circle, ObjectKind::Player);
  }

  // One live frame; returns true when the blast fired in it.
  bool frame(bool buttonDown) {
    const bool wasGrowing = world->blastGrowing;
    const float powerBefore = world->power;
    stepFrame(*world, t, false, buttonDown);
    t += frameDt;
    return !wasGrowing && world->blastGrowing && powerBefore < 1.0f;
  }

  std::map<int32_t, int32_t> drawnSubKinds() const {
    std::map<int32_t, int32_t> counts;
    for (int32_t i = 0; i < world->shapeCount; ++i) {
      ++counts[world->shapes[i].subKind];
    }
    return counts;
  }

  WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  b2Body* ball = nullptr;
  double t = 40.0;
};

TEST_F(BlastTest, ShortPressStillFiresAndTheWaveRisesAndFalls) {
  EXPECT_FALSE(frame(true));
  EXPECT_TRUE(world->chargeLocked);
  EXPECT_FLOAT_EQ(world->power, 5.0f * frameDt);

  int32_t firedAt = -1;
  float playerXBefore = 0.0f;
  float playerYBefore = 0.0f;
  float scrollBefore = 0.0f;
  for (int32_t n = 2; n <= 20 && firedAt < 0; ++n) {
    playerXBefore = world->playerX;
    playerYBefore = world->playerY;
    scrollBefore = world->scroll;
    if (frame(false)) {
      firedAt = n;
    }
  }
  // The power takes 0.2 s to rise, whatever the button does meanwhile.
  EXPECT_NEAR(firedAt, 12, 1);
  EXPECT_EQ(world->power, 1.0f);
  EXPECT_FALSE(world->charging);
  // Where the ball was last drawn, with the scroll of that moment.
  EXPECT_EQ(world->blastX, world->pixelsPerMetre * playerXBefore);
  EXPECT_EQ(world->blastY, world->pixelsPerMetre * playerYBefore + scrollBefore);
  EXPECT_EQ(world->blastScreenX, world->scaleX * world->blastX + horizontalOffset(*world));
  EXPECT_EQ(world->blastScreenY, world->scaleY * world->blastY);

  // The wave grows for 0.5 s and shrinks for 0.5 s; the lock ends with the power, 1 s after firing.
  int32_t peakAt = -1;
  int32_t goneAt = -1;
  int32_t unlockedAt = -1;
  for (int32_t n = 1; n <= 80; ++n) {
    frame(false);
    if (peakAt < 0 && world->blast == world->blastMax) {
      peakAt = n;
    }
    if (peakAt > 0 && goneAt < 0 && world->blast == 0.0f) {
      goneAt = n;
    }
    if (unlockedAt < 0 && !world->chargeLocked) {
      unlockedAt = n;
      EXPECT_EQ(world->power, 0.0f);
    }
  }
  EXPECT_NEAR(peakAt, 29, 1);
  EXPECT_NEAR(goneAt, 59, 1);
  EXPECT_NEAR(unlockedAt, 60, 1);
}

TEST_F(BlastTest, HeldButtonStartsNoSecondCycleUntilThePowerIsBackAtZero) {
  std::vector<int32_t> fires;
  std::vector<float> power;
  for (int32_t n = 0; n < 200; ++n) {
    if (frame(true)) {
      fires.push_back(n);
    }
    power.push_back(world->power);
  }
  ASSERT_GE(fires.size(), 2u);
  for (size_t i = 0; i + 1 < fires.size(); ++i) {
    // From each firing the power only falls until it reaches 0; only then can it rise again.
    size_t n = static_cast<size_t>(fires[i]) + 1;
    for (; power[n] > 0.0f; ++n) {
      EXPECT_LT(power[n], power[n - 1]) << n;
    }
    EXPECT_GT(static_cast<size_t>(fires[i + 1]), n);
    EXPECT_GE(fires[i + 1] - fires[i], 60 + 11);
  }
}

TEST_F(BlastTest, HitsLooseObjectsAndSpawnersButNeverBlocksGoalsOrThePlayer) {
  const b2Body* const nearBox = placeAtLevel(*world, 760.0f, 500.0f, ShapeType::Box, ObjectKind::Loose);
  const b2Body* const nearCircle = placeAtLevel(*world, 600.0f, 520.0f, ShapeType::Circle, ObjectKind::Loose);
  b2Body* const spawner = placeAtLevel(*world, 680.0f, 420.0f, ShapeType::Box, ObjectKind::Spawner);
  placeAtLevel(*world, 680.0f, 580.0f, ShapeType::Box, 12);
  placeAtLevel(*world, 620.0f, 440.0f, ShapeType::Box, 102);
  const b2Body* const farBox = placeAtLevel(*world, 680.0f, 100.0f, ShapeType::Box, ObjectKind::Loose);
  bodyTag(spawner)->phase = 0.0f;
  ASSERT_EQ(world->objectCount, 7);

  bool fired = frame(true);
  while (!fired) {
    fired = frame(false);
  }
  // Loose objects go in the frame the wave first covers them.
  EXPECT_EQ(world->objectCount, 5);
  EXPECT_FALSE(isInWorld(*world, nearBox));
  EXPECT_FALSE(isInWorld(*world, nearCircle));
  EXPECT_TRUE(isInWorld(*world, farBox));
  EXPECT_TRUE(isInWorld(*world, spawner));
  EXPECT_TRUE(bodyTag(spawner)->removed);
  // Drawn: the far box, the block and the goal (both sub-kind 2) and the player.
  EXPECT_EQ(drawnSubKinds(), (std::map<int32_t, int32_t>{{0, 1}, {2, 2}, {10, 1}}));

  // A silenced spawner never fires again.
  for (int32_t n = 0; n < 60 * 10; ++n) {
    frame(false);
  }
  EXPECT_EQ(world->objectCount, 5);
  EXPECT_EQ(drawnSubKinds().count(ObjectKind::Spawner), 0u);
}

// The wave reaches whole metres only: 300 level pixels are 3.75 m, and it takes
// 3 m of them, measured round the ball and not across a square.
struct ReachCase {
  float dx;  // level pixels from the ball
  float dy;
  bool hit;
};

TEST_F(BlastTest, TheWaveReachesThreeWholeMetresRoundTheBall) {
  const std::vector<ReachCase> cases = {
      {230.0f, 0.0f, true},     // 2.875 m
      {0.0f, 220.0f, true},     // above
      {-160.0f, -160.0f, true}, // 2.83 m on the diagonal
      {-270.0f, 0.0f, false},   // 3.375 m: inside 300 pixels, past 3 m
      {0.0f, -270.0f, false},   // below
      {180.0f, 180.0f, false},  // 3.18 m on the diagonal, inside the square
  };
  std::vector<const b2Body*> bodies;
  for (const ReachCase& c : cases) {
    bodies.push_back(placeAtLevel(*world, 680.0f + c.dx, 500.0f + c.dy, ShapeType::Circle, ObjectKind::Loose));
  }
  bool fired = frame(true);
  while (!fired) {
    fired = frame(false);
  }
  while (world->blast > 0.0f) {
    frame(false);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(!isInWorld(*world, bodies[i]), cases[i].hit)
        << "object at (" << cases[i].dx << ", " << cases[i].dy << ") level pixels from the ball";
  }
}

TEST_F(BlastTest, NeitherChargesNorFiresOutsideLivePlay) {
  for (const bool paused : {true, false}) {
    t = paused ? 40.0 : 10.0;
    for (int32_t n = 0; n < 30; ++n) {
      stepFrame(*world, t, paused, true);
    }
    EXPECT_EQ(world->power, 0.0f);
    EXPECT_FALSE(world->chargeLocked);
    EXPECT_EQ(world->blast, 0.0f);
  }
}

}  // namespace

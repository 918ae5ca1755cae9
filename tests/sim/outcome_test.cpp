/*
 * Checks how a run ends, by falling out of the view or by touching a goal, what an ended run still
 * does, and what a reset restores. The outcome lives in the globals playerWon, playerLost and
 * winTime, which outlast a world. makeBareWorld clears them, so the loops over cases build a new
 * world each time. A test places bodies or sets the scroll, takes a step and then reads the
 * globals.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/level_layout.h"
#include "sim_world.h"

namespace {

struct FallCase {
  float scroll;
  float heightAboveFloor;  // of the ball's centre, in level pixels
  bool lost;
};

// The ball is lost below scroll - 45. At scroll 100 that limit is 55, so a height of 54 loses and
// 56 does not. Zero gravity leaves the ball at the height it was placed at.
TEST(RunLoss, BallFortyFivePixelsBelowTheViewLoses) {
  const FallCase cases[] = {
      {100.0f, 54.0f, true}, {100.0f, 56.0f, false}, {0.0f, 45.0f, false}, {2000.0f, 1900.0f, true}};
  for (const FallCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << ", height " << c.heightAboveFloor);
    const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
    placeAtLevel(*world, 680.0f, 760.0f - c.heightAboveFloor, ShapeType::Circle, ObjectKind::Player);
    world->scroll = c.scroll;
    stepFrame(*world, 40.0);
    EXPECT_EQ(playerLost, c.lost);
  }
}

TEST(RunLoss, NoLossWhilePausedOrInTheIntroduction) {
  const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  placeAtLevel(*world, 680.0f, 700.0f, ShapeType::Circle, ObjectKind::Player);
  // The ball is 60 above the floor and the limit is now 455, so only the pause in the first step
  // and the introduction in the second hold back the loss.
  world->scroll = 500.0f;
  stepFrame(*world, 40.0, /*paused*/ true);
  stepFrame(*world, 20.0);
  EXPECT_FALSE(playerLost);
}

TEST(RunLoss, EndedRunIsFrozenButStillDrawn) {
  const WorldPtr world = makeBareWorld();
  const b2Body* const ball = placeAtLevel(*world, 680.0f, 600.0f, ShapeType::Circle, ObjectKind::Player);
  world->scroll = 500.0f;
  stepFrame(*world, 40.0);
  ASSERT_TRUE(playerLost);
  // Taken after the losing step, because that step may still move the ball.
  const b2Vec2 position = ball->GetPosition();
  const float scroll = world->scroll;
  for (int32_t n = 0; n < 10; ++n) {
    world->jumpRequested = true;
    stepFrame(*world, 40.0 + n * frameDt, false, true);
  }
  EXPECT_EQ(ball->GetPosition(), position);
  EXPECT_EQ(world->scroll, scroll);
  EXPECT_EQ(world->power, 0.0f);
  // A frozen run leaves the request pending, so a reset has to drop it or the next run would start
  // with the old jump.
  EXPECT_TRUE(world->jumpRequested);
  EXPECT_EQ(world->shapeCount, 1);
}

struct ContactCase {
  const char* name;
  int32_t kind;
  int32_t toucher;
  bool wins;
};

// The rule starts at kind 100, with 99 just outside it, and needs the player as the toucher. The
// step at 10 s lies in the introduction: a touch wins there, although no loss is judged that
// early.
TEST(RunWin, PlayerTouchingAGoalWins) {
  const ContactCase cases[] = {
      {"goal 102", 102, ObjectKind::Player, true}, {"goal 104", 104, ObjectKind::Player, true},
      {"goal 100", 100, ObjectKind::Player, true}, {"block 99", 99, ObjectKind::Player, false},
      {"block 12", 12, ObjectKind::Player, false}, {"loose box on a goal", 102, ObjectKind::Loose, false},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldPtr world = makeBareWorld();
    placeAtLevel(*world, 680.0f, 600.0f, ShapeType::Box, c.kind);
    // Overlapping the block's top by a pixel, so the first physics step reports the contact.
    const float radius = c.toucher == ObjectKind::Player ? 45.0f : 22.0f;
    // The player's centre lands at 600 - 25 - 45 + 1 = 531, the loose box's at 600 - 25 - 22 + 1 =
    // 554.
    placeAtLevel(*world, 680.0f, 600.0f - 25.0f - radius + 1.0f, ShapeType::Box, c.toucher);
    stepFrame(*world, 10.0);
    EXPECT_EQ(playerWon, c.wins);
  }
}

TEST(RunWin, WonRunNoLongerSteps) {
  const WorldPtr world = makeBareWorld();
  placeAtLevel(*world, 680.0f, 600.0f, ShapeType::Box, 102);
  const b2Body* const ball = placeAtLevel(*world, 680.0f, 531.0f, ShapeType::Circle, ObjectKind::Player);
  stepFrame(*world, 40.0);
  ASSERT_TRUE(playerWon);
  const b2Vec2 position = ball->GetPosition();
  stepFrame(*world, 40.1);
  EXPECT_EQ(ball->GetPosition(), position);
}

std::vector<b2Body*> untaggedBodies(GameWorld& world) {
  std::vector<b2Body*> bodies;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (bodyTag(body) == nullptr) {
      bodies.push_back(body);
    }
  }
  return bodies;
}

TEST(RunReset, RestoresTheLevelAndTheRunFieldsAndKeepsTheBorders) {
  const WorldPtr world = makeGameWorld();
  std::vector<b2Body*> borders = untaggedBodies(*world);
  // The motor's body A carries no tag either, but it belongs to the player, which a reset
  // rebuilds. The three bodies left must survive the reset.
  borders.erase(std::remove(borders.begin(), borders.end(), world->playerMotor->GetBodyA()), borders.end());
  ASSERT_EQ(borders.size(), 3u);

  // Forty seconds of play with the spawners running, then an outcome.
  double t = 25.0;
  for (int32_t frame = 0; frame < 60 * 40 && !playerLost; ++frame, t += frameDt) {
    stepFrame(*world, t);
  }
  // Without spawned objects the reset would have nothing extra to remove, and the count checked
  // after it would prove little.
  ASSERT_GT(world->objectCount, levelObjectCount + 1);
  // A field still at its starting value would pass the checks below even if the reset skipped it,
  // so the fields are spoiled first.
  world->power = 0.5f;
  world->chargeLocked = true;
  world->charging = true;
  world->blast = 0.7f;
  world->blastGrowing = true;
  world->jumpCharge1 = 0.2f;
  world->jumpCharge2 = 0.3f;
  world->renderWidth = 1920.0f;
  world->renderHeight = 1080.0f;
  winTime = 61.0f;
  playerWon = true;
  world->jumpRequested = true;  // pressed while the ended run's dialog was open

  world->resetPending = true;
  stepFrame(*world, 25.0, /*paused*/ true);

  EXPECT_EQ(world->objectCount, levelObjectCount + 1);
  // The four bodies besides the objects are the three borders and the new motor's body A.
  EXPECT_EQ(bodyCount(*world), levelObjectCount + 1 + 4);
  std::vector<b2Body*> kept = untaggedBodies(*world);
  for (b2Body* const border : borders) {
    EXPECT_NE(std::find(kept.begin(), kept.end(), border), kept.end());
  }
  EXPECT_EQ(world->scroll, 0.0f);
  EXPECT_FALSE(world->jumpRequested) << "the old run's jump";
  EXPECT_EQ(world->power, 0.0f);
  EXPECT_FALSE(world->chargeLocked);
  EXPECT_FALSE(world->charging);
  EXPECT_EQ(world->blast, 0.0f);
  EXPECT_FALSE(world->blastGrowing);
  EXPECT_EQ(world->jumpCharge1, world->jumpChargeMax);
  EXPECT_EQ(world->jumpCharge2, 0.0f);
  EXPECT_EQ(world->renderWidth, 1366.0f);
  EXPECT_EQ(world->renderHeight, 768.0f);
  // This is 768 / 760; a render height left at 1080 would give about 1.421.
  EXPECT_FLOAT_EQ(world->scaleY, 1.0105263f);
  EXPECT_EQ(winTime, 0.0f);
  EXPECT_FALSE(playerWon);
  EXPECT_FALSE(playerLost);
  ASSERT_NE(world->playerMotor, nullptr);
  EXPECT_EQ(bodyTag(world->playerMotor->GetBodyB())->kind, ObjectKind::Player);
  EXPECT_EQ(world->playerMotor->GetMotorSpeed(), 0.0f);
  // The same step already draws the rebuilt player.
  EXPECT_EQ(world->playerScreenY, world->shapes[0].y);
}

}  // namespace

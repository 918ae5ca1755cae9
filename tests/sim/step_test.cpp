/*
 * Runs a small simulated world one frame at a time at chosen game times and checks what the step
 * leaves behind: body speeds, scroll, jump charges, aim and the list of shapes to draw. The table
 * tests walk an array of cases and name the failing one in the message. The game time is an
 * argument of the step, so a case can go straight to 25 seconds, where the introduction ends,
 * without running the frames before it. The size tests need no frame and fill in shape entries by
 * hand.
 */
#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

struct TimeStepCase {
  float fps;
  float dt;
};

TEST(StepTiming, PhysicsAdvancesByTheTargetFrameTimeCappedAtMaxTimeStep) {
  // The cap is 0.1 s. 10 fps asks for just that, while 4 fps asks for 0.25 s and is cut down to
  // 0.1.
  const TimeStepCase cases[] = {
      {60.0f, static_cast<float>(1.0 / 60.0)},
      {144.0f, static_cast<float>(1.0 / 144.0)},
      {10.0f, 0.1f},
      {4.0f, 0.1f},
  };
  for (const TimeStepCase& c : cases) {
    SCOPED_TRACE(c.fps);
    // A new world for each case means the box starts at rest, which the speed check below depends
    // on.
    const WorldPtr world = makeBareWorld();
    EXPECT_EQ(frameTimeStep(*world, c.fps), c.dt);
    // A body at rest gains exactly gravity times dt, however long the frame really took.
    const b2Body* const box = placeAtLevel(*world, 680.0f, 300.0f, ShapeType::Box, ObjectKind::Loose);
    stepWorld(*world, false, c.fps, 40.0, 0.0f, 0.0f, false);
    // At 60 fps the gain is 0.1635 m/s; at 10 and 4 fps it is the same 0.981.
    EXPECT_NEAR(box->GetLinearVelocity().y, 9.81f * c.dt, 1e-5f);
  }
}

struct MotorCase {
  double t;
  bool paused;
  float speedAfter;
};

TEST(StepIntroduction, MotorIsHeldAtZeroUpToTwentyFiveSecondsPausedOrNot) {
  // The hold includes 25.0 itself, although the player's controls are already live at that moment.
  const MotorCase cases[] = {
      {0.0, false, 0.0f}, {24.99, true, 0.0f},   {25.0, false, 0.0f},
      {25.0, true, 0.0f}, {25.001, false, 3.0f}, {40.0, true, 3.0f},
  };
  const WorldPtr world = makeGameWorld();
  for (const MotorCase& c : cases) {
    SCOPED_TRACE(c.t);
    // A held frame leaves the motor at zero, so without this the later cases could not read the 3
    // they expect.
    world->playerMotor->SetMotorSpeed(3.0f);
    stepFrame(*world, c.t, c.paused);
    EXPECT_EQ(world->playerMotor->GetMotorSpeed(), c.speedAfter);
  }
}

// googletest builds a new fixture for each test, so no charge, scroll or speed carries over. The
// step at 10 s falls in the introduction, where the controls do not act yet.
class PlayerOnTheFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    ball = placeAtLevel(*world, 680.0f, 714.0f, ShapeType::Circle, ObjectKind::Player);
    stepFrame(*world, 10.0);
  }
  WorldPtr world = makeBareWorld();
  // Owned by the physics world, so it is valid only as long as `world` and must not be deleted
  // here.
  b2Body* ball = nullptr;
};

struct LiveCase {
  double t;
  bool paused;
  bool live;
};

TEST_F(PlayerOnTheFloor, ControlsActFromTwentyFiveSecondsWhenNotPaused) {
  const LiveCase cases[] = {
      {24.99, false, false}, {25.0, false, true}, {25.0, true, false}, {60.0, false, true}};
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.t);
    // A jump uses up the request and a charge and changes the speed, so all three are put back
    // before each case.
    world->jumpRequested = true;
    world->jumpCharge1 = world->jumpChargeMax;
    ball->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    stepFrame(*world, c.t, c.paused);
    EXPECT_EQ(isLive(c.paused, c.t), c.live);
    // A request made while the controls are dead stays standing; a live frame consumes it.
    EXPECT_EQ(world->jumpRequested, !c.live);
    if (c.live) {
      // The tolerance leaves no room for a frame of gravity, so -6 must be the speed after the
      // physics has advanced.
      EXPECT_NEAR(ball->GetLinearVelocity().y, -6.0f, 1e-5f);
    }
  }
}

struct RampCase {
  double t;
  double ramp;
};

TEST(StepScroll, RampRisesFromNothingAtTwentyFiveToFullAtThirty) {
  // The ramp is (t - 25) / 5, held at 1 from 30 on: 26 gives 0.2 and 27.5 gives 0.5.
  const RampCase cases[] = {{25.0, 0.0}, {26.0, 0.2}, {27.5, 0.5}, {30.0, 1.0}, {30.5, 1.0}, {1000.0, 1.0}};
  for (const RampCase& c : cases) {
    EXPECT_DOUBLE_EQ(scrollRamp(c.t), c.ramp) << c.t;
  }
}

struct ScrollCase {
  double t;
  float pixelsPerSecond;
};

TEST_F(PlayerOnTheFloor, ViewClimbsAtTheRampedBaseSpeed) {
  // The base speed of 8 times the ramp: at 27.5 that is 8 * 0.5 = 4. The ball on the floor is in
  // the lower half of the view and adds no pull.
  const ScrollCase cases[] = {{25.0, 0.0f}, {27.5, 4.0f}, {30.0, 8.0f}, {75.0, 8.0f}};
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.t);
    // Scroll adds up over frames, so it is cleared to make the reading the gain of a single frame.
    world->scroll = 0.0f;
    stepFrame(*world, c.t);
    EXPECT_FLOAT_EQ(world->scroll, c.pixelsPerSecond * frameDt);
  }
}

TEST_F(PlayerOnTheFloor, ViewStandsStillWhilePausedOrInTheIntroduction) {
  stepFrame(*world, 40.0, /*paused*/ true);
  EXPECT_EQ(world->scroll, 0.0f);
  stepFrame(*world, 20.0);
  EXPECT_EQ(world->scroll, 0.0f);
}

// Above the middle of the view the ball pulls it along, faster the higher it is: up to
// 15.2 level pixels a second more at the view's top edge, nothing in its lower half.
struct PullCase {
  float height;      // level pixels above the floor, with the view on the floor
  float extraSpeed;  // level pixels per second beyond the base 8
};

TEST(StepScroll, BallInTheUpperHalfPullsTheViewAlong) {
  // The extra is 0.02 times the full height, not the height above the middle: 570 gives 11.4 and
  // 722 gives 14.44. Below the middle, at 380, it is zero.
  const PullCase cases[] = {{200.0f, 0.0f}, {370.0f, 0.0f}, {570.0f, 11.4f}, {722.0f, 14.44f}};
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.height);
    const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
    placeAtLevel(*world, 680.0f, 760.0f - c.height, ShapeType::Circle, ObjectKind::Player);
    stepFrame(*world, 40.0);
    // One frame from a new world, so scroll divided by the frame time is the speed itself.
    EXPECT_NEAR(world->scroll / frameDt, 8.0f + c.extraSpeed, 0.01f);
  }
}

TEST_F(PlayerOnTheFloor, TwoJumpsInARowThenTheChargesRefillOneAfterTheOther) {
  // Let both charges fill first.
  double t = 30.0;
  // Each charge takes about 60 frames and they fill in turn, so 130 frames are enough even from
  // empty.
  for (int32_t frame = 0; frame < 130; ++frame, t += frameDt) {
    stepFrame(*world, t);
  }
  ASSERT_EQ(world->jumpCharge1, world->jumpChargeMax);
  ASSERT_EQ(world->jumpCharge2, world->jumpChargeMax);

  world->jumpRequested = true;
  stepFrame(*world, t += frameDt);
  EXPECT_NEAR(ball->GetLinearVelocity().y, -6.0f, 1e-5f);
  // With both charges full a jump spends the second and leaves the first for the next jump.
  EXPECT_EQ(world->jumpCharge2, 0.0f);
  EXPECT_EQ(world->jumpCharge1, world->jumpChargeMax);

  world->jumpRequested = true;
  stepFrame(*world, t += frameDt);
  EXPECT_NEAR(ball->GetLinearVelocity().y, -6.0f, 1e-5f);
  EXPECT_EQ(world->jumpCharge1, 0.0f);

  // A third request finds the first charge empty and is dropped.
  world->jumpRequested = true;
  stepFrame(*world, t += frameDt);
  // The request is cleared although no jump came of it, so it cannot fire by itself once the
  // charge is back.
  EXPECT_FALSE(world->jumpRequested);
  // A jump would have set exactly -6 again; gravity alone has slowed the rise by more than 0.1.
  EXPECT_GT(ball->GetLinearVelocity().y, -6.0f + 0.1f);

  int32_t firstFullAt = -1;
  int32_t secondFullAt = -1;
  // Starts at 2 because the refused request above was already frame 1 after the second jump. If a
  // charge never fills, its frame stays -1 and the checks below fail.
  for (int32_t frame = 2; frame <= 200 && secondFullAt < 0; ++frame) {
    stepFrame(*world, t += frameDt);
    if (firstFullAt < 0 && world->jumpCharge1 == world->jumpChargeMax) {
      firstFullAt = frame;
    }
    if (world->jumpCharge2 == world->jumpChargeMax) {
      secondFullAt = frame;
    }
  }
  // Frames counted from the second jump.
  EXPECT_NEAR(firstFullAt, 60, 1);
  // The second charge waits for the first: 60 frames and then 60 more. Filling side by side would
  // put both near 60.
  EXPECT_NEAR(secondFullAt, 120, 2);
}

TEST_F(PlayerOnTheFloor, JumpSetsTheUpwardSpeedAndKeepsTheSidewaysSpeed) {
  b2Body* const axle = world->playerMotor->GetBodyA();
  // The motor joint ties the ball to its axle, so both get the same place and speed; otherwise the
  // joint would pull on the ball and spoil the sideways speed.
  for (b2Body* const body : {ball, axle}) {
    moveToLevel(*world, body, 680.0f, 400.0f);
    body->SetLinearVelocity(b2Vec2(2.0f, 3.0f));
  }
  world->jumpRequested = true;
  stepFrame(*world, 40.0);
  EXPECT_NEAR(ball->GetLinearVelocity().x, 2.0f, 1e-5f);
  // The fall of 3 is replaced, not added to, which would give -3. The ball is in mid-air here, so
  // a jump needs no ground.
  EXPECT_NEAR(ball->GetLinearVelocity().y, -6.0f, 1e-5f);
}

TEST_F(PlayerOnTheFloor, PlayerStateFollowsTheDrawnBall) {
  stepFrame(*world, 40.0);
  const b2Vec2 centre = ball->GetWorldCenter();
  EXPECT_EQ(world->playerX, centre.x);
  EXPECT_EQ(world->playerY, centre.y);
  bool drawn = false;
  for (int32_t i = 0; i < world->shapeCount; ++i) {
    const ShapeInstance& entry = world->shapes[i];
    // The ball is the only object in this bare world, so `subKind` alone picks it out.
    if (entry.subKind == ObjectKind::Player) {
      drawn = true;
      EXPECT_EQ(world->playerScreenX, entry.x);
      EXPECT_EQ(world->playerScreenY, entry.y);
    }
  }
  // Without this the test would pass even if the list held no player.
  EXPECT_TRUE(drawn);
}

TEST_F(PlayerOnTheFloor, AimPointsFromTheDrawnBallToTheCursor) {
  stepFrame(*world, 40.0);
  // Cursor axes run opposite to render axes, hence the subtraction from the render size below.
  const float ballX = world->playerScreenX;
  const float ballY = world->playerScreenY;
  // The cursor straight above the ball on the picture the player sees.
  stepWorld(*world, false, 60.0f, 40.1, world->renderWidth - ballX, world->renderHeight - ballY + 100.0f,
            false);
  // Level y grows downwards, so straight up is minus a quarter turn. The slight scroll between the
  // two frames changes only the distance, not the angle.
  EXPECT_NEAR(world->aimAngle, -1.5707964f, 1e-5f);
}

struct SizeCase {
  const char* name;
  int32_t kind;
  int32_t shape;
  float side;
  float bound;
};

// Kinds above 10 measure 50 with a bound of the same size. The others get a bound 8 larger than
// the shape: 90 + 8 = 98 for the player, 44 + 8 = 52 for small circles and triangles, and the
// diagonal 62.225 + 8 for boxes.
TEST(ShapeSizes, EntriesGetTheirSizeByKindThenShape) {
  const float s = 1.0105263f;
  const SizeCase cases[] = {
      {"block", 12, ShapeType::Box, 50.0f * s, 50.0f * s},
      {"goal 102", 102, ShapeType::Box, 50.0f * s, 50.0f * s},
      {"kind 100", 100, ShapeType::Box, 50.0f * s, 50.0f * s},
      {"loose box", ObjectKind::Loose, ShapeType::Box, 44.0f * s, static_cast<float>(70.22539674441619 * s)},
      {"spawner box", ObjectKind::Spawner, ShapeType::Box, 44.0f * s,
       static_cast<float>(70.22539674441619 * s)},
      {"player", ObjectKind::Player, ShapeType::Circle, 90.0f * s, static_cast<float>(98.0 * s)},
      {"loose circle", ObjectKind::Loose, ShapeType::Circle, 44.0f * s, static_cast<float>(52.0 * s)},
      {"spawner triangle", ObjectKind::Spawner, ShapeType::Triangle, 44.0f * s, static_cast<float>(52.0 * s)},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeInstance entry{};
    entry.scaleX = s;
    entry.scaleY = s;
    entry.offsetX = -4.157898f;
    entry.shape = c.shape;
    entry.kindBase = c.kind > 100 ? 100 : (c.kind > 10 ? 10 : 0);
    entry.subKind = c.kind - entry.kindBase;
    entry.x = 100.0f;
    entry.y = 200.0f;
    sizeShapeInstance(entry);
    // The entry's position is converted in place, so sizing the same entry twice would scale it
    // twice.
    EXPECT_EQ(entry.x, s * 100.0f + -4.157898f);
    EXPECT_EQ(entry.y, s * 200.0f);
    EXPECT_EQ(entry.width, c.side);
    EXPECT_EQ(entry.height, c.side);
    EXPECT_EQ(entry.boundWidth, c.bound);
    EXPECT_EQ(entry.boundHeight, c.bound);
  }
}

// The diagonal's square root is taken in double precision: in single precision it
// comes out one float step low at many common heights.
TEST(ShapeSizes, BoxBoundFollowsTheRenderHeightInDoublePrecision) {
  const float heights[] = {720.0f, 768.0f, 1080.0f, 1440.0f, 2160.0f};
  const WorldPtr world = makeBareWorld();
  for (const float height : heights) {
    SCOPED_TRACE(height);
    world->renderHeight = height;
    ShapeInstance entry{};
    // Worked out from the render height just set; the scale stored in the world is not refreshed
    // here.
    entry.scaleY = computeScaleY(*world);
    entry.shape = ShapeType::Box;
    sizeShapeInstance(entry);
    const float bound = static_cast<float>((std::sqrt(2.0 * 44.0 * 44.0) + 8.0) * entry.scaleY);
    EXPECT_EQ(entry.boundWidth, bound);
    EXPECT_EQ(entry.boundHeight, bound);
  }
}

struct KindSplitCase {
  int32_t kind;
  int32_t kindBase;
  int32_t subKind;
};

// The limits are exclusive: 100 still belongs to base 10, with sub-kind 90, and 10 to base 0.
TEST(ShapeEntries, KindIsSplitIntoBaseAndSubKind) {
  const KindSplitCase cases[] = {{104, 100, 4}, {102, 100, 2}, {100, 10, 90}, {12, 10, 2},
                                 {10, 0, 10},   {9, 0, 9},     {0, 0, 0},     {3, 0, 3}};
  const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  for (const KindSplitCase& c : cases) {
    placeAtLevel(*world, 680.0f, 400.0f, ShapeType::Box, c.kind);
  }
  // Paused and within the introduction, the frame still fills the shape list.
  stepFrame(*world, 10.0, /*paused*/ true);
  ASSERT_EQ(world->shapeCount, static_cast<int32_t>(std::size(cases)));
  // Drawn newest first.
  for (size_t i = 0; i < std::size(cases); ++i) {
    // With eight cases, case 0 is the oldest body and so sits at index 7.
    const ShapeInstance& entry = world->shapes[std::size(cases) - 1 - i];
    EXPECT_EQ(entry.kindBase, cases[i].kindBase) << cases[i].kind;
    EXPECT_EQ(entry.subKind, cases[i].subKind) << cases[i].kind;
  }
}

}  // namespace

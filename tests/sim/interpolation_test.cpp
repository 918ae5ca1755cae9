// Drawing between two steps: entries matched by their body, mixed by the fraction,
// and the world drawn as it stands wherever a mix would show something that never was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/sim/sim_world.h"
#include "world/interpolation.h"
#include "world/step_history.h"

namespace {

// Sizes and scales are the same for every entry made here, so two entries differ only in what a
// test passes in or changes afterwards.
ShapeInstance entryAt(float x, float y, float angle, int32_t subKind = ObjectKind::Loose,
                      int32_t shape = ShapeType::Box) {
  ShapeInstance e{};
  e.width = e.height = 44.0f;
  e.boundWidth = e.boundHeight = 70.0f;
  e.scaleX = e.scaleY = 1.0f;
  e.shape = shape;
  e.subKind = subKind;
  e.x = x;
  e.y = y;
  e.angle = angle;
  return e;
}

// Entry and body share an index in two parallel lists, so they must be added together. The body is
// only a number to match by, which is why small made-up ones will do.
void add(DrawnStep& step, uintptr_t body, const ShapeInstance& entry) {
  step.entries.push_back(entry);
  step.bodies.push_back(body);
}

// Bodies 1 and 2 live through the step; 3 was removed in it and 4 created. Box2D lists
// the newest body first, so every survivor sits at another index in the later step.
struct StatePair {
  DrawnStep earlier;
  DrawnStep later;
  StatePair() {
    // Body 3 comes first here and is gone later, where body 4 takes its index. Mixing by index
    // instead of by body would blend these two unrelated objects.
    add(earlier, 3, entryAt(500.0f, 500.0f, 0.0f));
    add(earlier, 2, entryAt(100.0f, 200.0f, 0.5f, ObjectKind::Player, ShapeType::Circle));
    add(earlier, 1, entryAt(10.0f, 20.0f, 0.0f));
    earlier.scroll = 4.0f;
    add(later, 4, entryAt(700.0f, 50.0f, 2.0f));
    add(later, 2, entryAt(110.0f, 180.0f, 1.5f, ObjectKind::Player, ShapeType::Circle));
    add(later, 1, entryAt(30.0f, 60.0f, -1.0f));
    later.scroll = 6.0f;
  }
};

struct Expected {
  float x;
  float y;
  float angle;
};

struct MixCase {
  float fraction;
  Expected ball;
  Expected box;
  float scroll;
};

class MixTest : public ::testing::TestWithParam<MixCase> {};

// The mix keeps the order of the later step and puts the objects found only in the earlier one at
// the end: 4, 2, 1, then 3.
TEST_P(MixTest, SurvivorsMoveByTheFractionAndTheOthersKeepTheirOneState) {
  const MixCase& c = GetParam();
  const StatePair pair;
  MixedEntries mixed;
  mixSteps(pair.earlier, pair.later, c.fraction, mixed);

  ASSERT_EQ(mixed.entries.size(), 4u);
  const ShapeInstance& created = mixed.entries[0];
  const ShapeInstance& ball = mixed.entries[1];
  const ShapeInstance& box = mixed.entries[2];
  const ShapeInstance& removed = mixed.entries[3];
  // The created and the removed object show their single known state at every fraction, even at 0
  // and 1, since there is nothing to mix them with.
  EXPECT_FLOAT_EQ(created.x, 700.0f);
  EXPECT_FLOAT_EQ(created.angle, 2.0f);
  EXPECT_FLOAT_EQ(removed.x, 500.0f);
  EXPECT_FLOAT_EQ(removed.y, 500.0f);
  EXPECT_EQ(ball.subKind, ObjectKind::Player);
  EXPECT_FLOAT_EQ(ball.x, c.ball.x);
  EXPECT_FLOAT_EQ(ball.y, c.ball.y);
  EXPECT_FLOAT_EQ(ball.angle, c.ball.angle);
  EXPECT_FLOAT_EQ(box.x, c.box.x);
  EXPECT_FLOAT_EQ(box.y, c.box.y);
  EXPECT_FLOAT_EQ(box.angle, c.box.angle);
  EXPECT_FLOAT_EQ(mixed.scroll, c.scroll);
}

// At a quarter the ball's x is 100 + 0.25 * 10 = 102.5, its y is 200 - 0.25 * 20 = 195 and its
// angle 0.5 + 0.25 * 1 = 0.75. The scroll goes from 4 to 4.5 in the same way. The ends must give
// back the two steps themselves.
INSTANTIATE_TEST_SUITE_P(Interpolation, MixTest,
                         ::testing::Values(MixCase{0.0f, {100.0f, 200.0f, 0.5f}, {10.0f, 20.0f, 0.0f}, 4.0f},
                                           MixCase{0.25f, {102.5f, 195.0f, 0.75f}, {15.0f, 30.0f, -0.25f}, 4.5f},
                                           MixCase{1.0f, {110.0f, 180.0f, 1.5f}, {30.0f, 60.0f, -1.0f}, 6.0f}));

// Box2D gives a new body the address of one it freed; the two are different objects.
struct ReuseCase {
  const char* name;
  ShapeInstance later;
};

class ReusedAddressTest : public ::testing::TestWithParam<ReuseCase> {};

// Both steps hold body 7, so only the difference between the entries can tell the objects apart. A
// wrong match would leave one entry halfway between them instead of two.
TEST_P(ReusedAddressTest, IsNotMixedWithTheFreedObject) {
  DrawnStep earlier;
  DrawnStep later;
  add(earlier, 7, entryAt(100.0f, 100.0f, 0.0f));
  add(later, 7, GetParam().later);
  MixedEntries mixed;
  mixSteps(earlier, later, 0.5f, mixed);
  ASSERT_EQ(mixed.entries.size(), 2u) << "the new object and the freed one, each as it was";
  // The later step's entry comes first, and the freed one follows at the place it had.
  EXPECT_FLOAT_EQ(mixed.entries[0].x, GetParam().later.x);
  EXPECT_FLOAT_EQ(mixed.entries[0].y, GetParam().later.y);
  EXPECT_FLOAT_EQ(mixed.entries[1].x, 100.0f);
}

// Only 4 pixels from the earlier entry, so nothing but the scale can keep the two apart.
ShapeInstance atOtherScale() {
  ShapeInstance e = entryAt(104.0f, 100.0f, 0.0f);
  e.scaleY = 2.0f;
  return e;
}

// Each case differs from the earlier entry in one telling way. Three of them lie just 4 pixels
// away, near enough to pass for movement; the far one has the same shape and kind but lies 300
// pixels off.
INSTANTIATE_TEST_SUITE_P(Interpolation, ReusedAddressTest,
                         ::testing::Values(ReuseCase{"OtherShape", entryAt(104.0f, 100.0f, 0.0f, 0, ShapeType::Circle)},
                                           ReuseCase{"OtherKind", entryAt(104.0f, 100.0f, 0.0f, ObjectKind::Spawner)},
                                           ReuseCase{"FarAway", entryAt(100.0f, 400.0f, 0.0f)},
                                           ReuseCase{"OtherRenderSize", atOtherScale()}),
                         [](const ::testing::TestParamInfo<ReuseCase>& paramInfo) { return paramInfo.param.name; });

// The history as the frame driver keeps it: each step is recorded after it runs.
class StepHistoryTest : public ::testing::Test {
 protected:
  // The first recorded step is a reset. The flag is lowered afterwards so that the steps of the
  // tests do not rebuild the level again.
  void SetUp() override {
    world = makeGameWorld();
    world->resetPending = true;
    step(25.0);
    world->resetPending = false;
    // Looked up only after the reset, which rebuilds the level's bodies; a pointer taken before it
    // would not be to the new ball.
    ball = findKind(*world, ObjectKind::Player);
    // Rolling to the right and turning, so that two steps tell apart.
    ball->SetLinearVelocity(b2Vec2(-2.0f, 0.0f));
    ball->SetAngularVelocity(-4.0f);
  }
  // Recording must follow the step, since it stores the state the step has left in the world.
  void step(double t) {
    stepFrame(*world, t);
    recordStep(history, *world);
  }
  const ShapeInstance& ballEntry(const EntriesToDraw& drawn) const {
    for (int32_t i = 0; i < drawn.count; ++i)
      if (drawn.entries[i].subKind == ObjectKind::Player) return drawn.entries[i];
    ADD_FAILURE() << "no ball drawn";
    // A reference has to be returned even after the failure has been noted, so this is just some
    // entry.
    return drawn.entries[0];
  }
  // Where the latest step drew the ball. The next step overwrites it, so a test that needs both
  // places must copy the first in between.
  b2Vec2 lastBall() const { return b2Vec2(world->playerScreenX, world->playerScreenY); }

  WorldPtr world;
  StepHistory history;
  b2Body* ball = nullptr;
};

TEST_F(StepHistoryTest, TheBallIsDrawnBetweenItsLastTwoSteps) {
  step(25.0 + frameDt);
  const b2Vec2 before = lastBall();
  step(25.0 + 2 * frameDt);
  const b2Vec2 after = lastBall();
  // The ball must have moved by more than a pixel, or a mix could not be told from either step.
  ASSERT_GT((after - before).Length(), 1.0f);
  const EntriesToDraw drawn = entriesToDraw(history, *world, 0.25f);
  EXPECT_NEAR(ballEntry(drawn).x, before.x + 0.25f * (after.x - before.x), 1e-3f);
  EXPECT_NEAR(ballEntry(drawn).y, before.y + 0.25f * (after.y - before.y), 1e-3f);
  EXPECT_EQ(drawn.count, world->shapeCount);
  EXPECT_FLOAT_EQ(ballEntry(entriesToDraw(history, *world, 1.0f)).x, after.x) << "a whole step: the last one";
}

TEST_F(StepHistoryTest, AResetIsNotBridged) {
  step(25.0 + frameDt);
  world->resetPending = true;
  // Game time goes back to the start along with the rebuilt level, so the last two records belong
  // to different runs of the game.
  step(25.0);
  world->resetPending = false;
  const EntriesToDraw drawn = entriesToDraw(history, *world, 0.5f);
  // The pointers are compared: the world's own array must be handed out, not a copy that happens
  // to hold equal values.
  EXPECT_EQ(drawn.entries, world->shapes) << "the rebuilt level as it stands";
  EXPECT_EQ(drawn.count, world->shapeCount);
}

TEST_F(StepHistoryTest, ANewRenderSizeIsNotBridged) {
  step(25.0 + frameDt);
  // The entries of the two steps are now scaled for different pictures, and a position between
  // them would fit neither.
  world->renderHeight = 384.0f;
  world->renderWidth = 683.0f;
  step(25.0 + 2 * frameDt);
  EXPECT_EQ(entriesToDraw(history, *world, 0.5f).entries, world->shapes);
}

TEST_F(StepHistoryTest, AWorldSteppedOutsideTheHistoryIsDrawnAsItStands) {
  step(25.0 + frameDt);
  step(25.0 + 2 * frameDt);
  // This step is not recorded, so the history's newest record is older than the world and a mix
  // would show the past.
  stepFrame(*world, 25.0 + 3 * frameDt);
  EXPECT_EQ(entriesToDraw(history, *world, 0.5f).entries, world->shapes);
}

TEST(BodyWalk, EachEntryNamesTheBodyItWasMadeFrom) {
  WorldPtr world = makeGameWorld();
  // A scroll other than zero, so that leaving it out of the drawn height would show.
  world->scroll = 12.0f;
  stepFrame(*world, 30.0, /*paused*/ true);
  // Guards against a loop that checks few entries or none.
  ASSERT_GT(world->shapeCount, 50);
  for (int32_t i = 0; i < world->shapeCount; ++i) {
    const auto* body = reinterpret_cast<const b2Body*>(world->shapeBodies[i]);
    // The stored number is checked against the world's bodies before it is used as a pointer
    // below.
    ASSERT_TRUE(isInWorld(*world, body)) << "entry " << i;
    const ShapeInstance& entry = world->shapes[i];
    const b2Vec2 level = world->pixelsPerMetre * body->GetWorldCenter();
    EXPECT_NEAR(entry.x, entry.scaleX * level.x + entry.offsetX, 1e-2f) << "entry " << i;
    // The scroll is in level pixels, so it is added before the scaling; across, there is an offset
    // already in drawn pixels, added after it.
    EXPECT_NEAR(entry.y, entry.scaleY * (level.y + world->scroll), 1e-2f) << "entry " << i;
  }
}

}  // namespace

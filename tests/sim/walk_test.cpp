/*
 * Checks what a frame does for each body as it goes through the world: spawners emit objects,
 * bodies outside a band around the view are dropped or skipped, and the rest become draw entries.
 * The spawner tests fix the tag's phase and last spawn time so that the moment of each spawn is
 * known. The band tests move a body just inside or outside an edge, step once and look at the body
 * and at the counts. Most of those steps are paused, which holds scroll still while the walk
 * itself goes on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim_world.h"

namespace {

class SpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spawner = placeAtLevel(*world, 680.0f, 400.0f, ShapeType::Box, ObjectKind::Spawner, true, true);
    tag = bodyTag(spawner);
    // A fixed phase makes the spawn times predictable.
    tag->phase = 0.0f;
    tag->launch = false;
  }
  WorldPtr world = makeBareWorld();
  b2Body* spawner = nullptr;
  BodyTag* tag = nullptr;
};

struct WindowCase {
  float phase;
  double firstNote;  // the first window only notes the time
  double firstSpawn;
};

// Windows open when t plus phase is 2 above a multiple of 4. Phase 0 notes at 26 and spawns at 30.
// With phase 1.5 play begins inside an open window (26.5), so the time is noted at once and the
// first spawn follows after only 3.5 seconds, at 28.5.
TEST_F(SpawnerTest, FirstWindowOnlyNotesTheTimeThenOneObjectEveryFourSeconds) {
  const WindowCase cases[] = {{0.0f, 26.0, 30.0}, {1.5f, 25.0, 28.5}, {3.99f, 26.01, 26.01 + 4.0}};
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.phase);
    const WorldPtr fresh = makeBareWorld();
    b2Body* const body = placeAtLevel(*fresh, 680.0f, 400.0f, ShapeType::Box, ObjectKind::Spawner);
    bodyTag(body)->phase = c.phase;
    bodyTag(body)->launch = false;

    double noted = 0.0;
    std::vector<double> spawnTimes;
    // Fifteen seconds, from 25 to 40, leave room for three spawns in each case; phase 0 spawns at
    // 30, 34 and 38.
    for (int32_t frame = 0; frame < 60 * 15; ++frame) {
      const double t = 25.0 + frame / 60.0;
      const int32_t before = fresh->objectCount;
      stepFrame(*fresh, t);
      // A last spawn time of zero means that nothing has been noted yet.
      if (noted == 0.0 && bodyTag(body)->lastSpawnTime != 0.0f) {
        noted = t;
        EXPECT_EQ(fresh->objectCount, before);
      }
      if (fresh->objectCount > before) {
        spawnTimes.push_back(t);
        // The count covers this frame's spawns only, not the total.
        EXPECT_EQ(fresh->spawnCount, 1);
      }
    }
    // Spawners act only on frames, so a time may be off by up to one frame.
    EXPECT_NEAR(noted, c.firstNote, 1.0 / 60.0 + 1e-9);
    ASSERT_GE(spawnTimes.size(), 3u);
    EXPECT_NEAR(spawnTimes[0], c.firstSpawn, 1.0 / 60.0 + 1e-9);
    for (size_t i = 1; i < spawnTimes.size(); ++i) {
      EXPECT_NEAR(spawnTimes[i] - spawnTimes[i - 1], 4.0, 1.0 / 60.0 + 1e-9);
    }
  }
}

TEST_F(SpawnerTest, SpawnedObjectIsLooseOfTheSpawnersShapeAtItsCentre) {
  for (const int32_t shape : {ShapeType::Triangle, ShapeType::Box, ShapeType::Circle}) {
    SCOPED_TRACE(shape);
    const WorldPtr fresh = makeBareWorld(b2Vec2(0.0f, 0.0f));
    b2Body* const body = placeAtLevel(*fresh, 680.0f, 400.0f, shape, ObjectKind::Spawner, true, true);
    BodyTag& spawnerTag = *bodyTag(body);
    spawnerTag.phase = 0.0f;
    // Four seconds before the step below, inside the previous window, so the spawner is due at
    // once without a noting window.
    spawnerTag.lastSpawnTime = 26.5f;
    stepFrame(*fresh, 30.5);
    ASSERT_EQ(fresh->spawnCount, 1);
    const SpawnRequest& request = fresh->spawnQueue[0];
    EXPECT_EQ(request.shape, shape);
    EXPECT_EQ(request.kind, ObjectKind::Loose);
    EXPECT_TRUE(request.launch);
    EXPECT_TRUE(request.launchPositiveX);
    EXPECT_EQ(spawnerTag.lastSpawnTime, 30.5f);

    // Box2D puts new bodies at the head of its list, so this is the spawned one.
    b2Body* const made = fresh->physicsWorld->GetBodyList();
    ASSERT_EQ(bodyTag(made)->kind, ObjectKind::Loose);
    EXPECT_EQ(bodyTag(made)->shape, shape);
    EXPECT_GT(made->GetLinearVelocity().x, 0.0f);
    // The spawner's centre, cut to whole level pixels.
    const b2Vec2 expected = levelPositionOf(*fresh, body);
    // A triangle's position lies 22 pixels higher than the spawner's centre.
    const float lift = shape == ShapeType::Triangle ? 22.0f : 0.0f;
    EXPECT_NEAR(levelPositionOf(*fresh, made).x, expected.x, 1.01f);
    EXPECT_NEAR(levelPositionOf(*fresh, made).y, expected.y - lift, 1.01f);
  }
}

// A last spawn time later than the current time can't be waited out in four seconds, so it is
// replaced by the current time and nothing is spawned.
TEST_F(SpawnerTest, ClockGoneBackRestartsWithANotingWindow) {
  tag->lastSpawnTime = 100.0f;
  stepFrame(*world, 30.5);
  EXPECT_EQ(world->spawnCount, 0);
  EXPECT_EQ(tag->lastSpawnTime, 30.5f);
}

TEST_F(SpawnerTest, RestsOutsideLivePlay) {
  for (const double t : {10.0, 26.5}) {
    // The first pass rests because of the introduction, the second because of the pause; 26.5
    // would otherwise note a time.
    stepFrame(*world, t, /*paused*/ t > 25.0);
    EXPECT_EQ(tag->lastSpawnTime, 0.0f);
  }
  playerLost = true;
  stepFrame(*world, 26.5);
  EXPECT_EQ(tag->lastSpawnTime, 0.0f);
}

// In a level of 1360 by 760 the band runs from -680 to 2040 across and from -380 to 1140 down, and
// scroll is subtracted from both vertical limits. At scroll 500 the top is at -880, so -875 is
// inside and -885 is not.
struct BandCase {
  const char* name;
  float x;
  float y;
  float scroll;
  bool inside;
};

// The band reaches half a frame beyond the view on every side.
const BandCase bandCases[] = {
    {"left of the band", -685.0f, 300.0f, 0.0f, false},
    {"just inside the left edge", -675.0f, 300.0f, 0.0f, true},
    {"right of the band", 2045.0f, 300.0f, 0.0f, false},
    {"just inside the right edge", 2035.0f, 300.0f, 0.0f, true},
    {"above the band", 680.0f, -385.0f, 0.0f, false},
    {"above the scrolled band", 680.0f, -885.0f, 500.0f, false},
    {"inside the scrolled band's top", 680.0f, -875.0f, 500.0f, true},
    {"below the band", 680.0f, 1145.0f, 0.0f, false},
    {"below the scrolled band", 680.0f, 645.0f, 500.0f, false},
    {"inside the scrolled band's bottom", 680.0f, 635.0f, 500.0f, true},
};

TEST(BodyWalk, LooseObjectLeavingTheBandIsDestroyed) {
  for (const BandCase& c : bandCases) {
    SCOPED_TRACE(c.name);
    const WorldPtr world = makeBareWorld();
    b2Body* const box = placeAtLevel(*world, 680.0f, 300.0f, ShapeType::Box, ObjectKind::Loose);
    moveToLevel(*world, box, c.x, c.y);
    world->scroll = c.scroll;
    // Objects are removed even while paused.
    stepFrame(*world, 40.0, /*paused*/ true);
    EXPECT_EQ(isInWorld(*world, box), c.inside);
    EXPECT_EQ(world->objectCount, c.inside ? 1 : 0);
    EXPECT_EQ(world->shapeCount, c.inside ? 1 : 0);
  }
}

// Unlike a loose object, a block keeps its body and its place in objectCount and only loses its
// draw entry.
TEST(BodyWalk, BlockLeavingTheBandStaysAndIsDrawnAgainWhenItComesBack) {
  for (const BandCase& c : bandCases) {
    SCOPED_TRACE(c.name);
    const WorldPtr world = makeBareWorld();
    b2Body* const block = placeAtLevel(*world, c.x, c.y, ShapeType::Box, 12);
    world->scroll = c.scroll;
    stepFrame(*world, 40.0, /*paused*/ true);
    EXPECT_TRUE(isInWorld(*world, block));
    EXPECT_EQ(world->objectCount, 1);
    EXPECT_EQ(world->shapeCount, c.inside ? 1 : 0);
    world->scroll = 0.0f;
    moveToLevel(*world, block, 680.0f, 300.0f);
    stepFrame(*world, 40.0, /*paused*/ true);
    EXPECT_EQ(world->shapeCount, 1);
  }
}

// At -400 the ball is beyond the top limit of -380. Its controls are handled along with its
// drawing, so the jump request stays pending although play is live, and being too high is not a
// loss.
TEST(BodyWalk, BallAboveTheBandIsNeitherDrawnNorControlled) {
  const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  b2Body* const ball = placeAtLevel(*world, 680.0f, -400.0f, ShapeType::Circle, ObjectKind::Player);
  world->jumpRequested = true;
  stepFrame(*world, 40.0);
  EXPECT_EQ(world->shapeCount, 0);
  EXPECT_TRUE(world->jumpRequested);
  EXPECT_EQ(ball->GetLinearVelocity().y, 0.0f);
  EXPECT_FALSE(playerLost);
}

TEST(BodyWalk, EntriesCarryTheBodysPlaceInRenderPixels) {
  const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  b2Body* const box = placeAtLevel(*world, 680.0f, 300.0f, ShapeType::Box, ObjectKind::Loose);
  // Turned by hand so that the angle in the entry can't match by being zero.
  box->SetTransform(box->GetPosition(), 0.5f);
  BodyTag& tag = *bodyTag(box);
  world->scroll = 40.0f;
  stepFrame(*world, 10.0, /*paused*/ true);
  ASSERT_EQ(world->shapeCount, 1);
  const ShapeInstance& entry = world->shapes[0];
  // Worked out after the step, which is valid because the pause leaves scroll at 40 and nothing
  // pulls on the box.
  const b2Vec2 render = levelToRender(*world, world->pixelsPerMetre * box->GetWorldCenter().x,
                                      world->pixelsPerMetre * box->GetWorldCenter().y);
  EXPECT_FLOAT_EQ(entry.x, render.x);
  EXPECT_FLOAT_EQ(entry.y, render.y);
  EXPECT_EQ(entry.angle, 0.5f);
  EXPECT_EQ(entry.phase, tag.phase);
  EXPECT_EQ(entry.shape, ShapeType::Box);
  EXPECT_EQ(entry.scaleX, world->scaleX);
  EXPECT_EQ(entry.scaleY, world->scaleY);
  EXPECT_EQ(entry.offsetX, horizontalOffset(*world));
}

}  // namespace

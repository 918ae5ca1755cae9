/*
 * Checks a world as it is built, before or just after its first steps: the conversions between
 * level, render and placement coordinates, the bodies and charges of a new run, the border edges
 * and the parsing of the random seed. Level coordinates are pixels with y growing downwards, and
 * the physics holds the same positions in metres at 80 pixels each. Placements are measured from
 * the opposite corner, so both axes flip between the two.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "level/level_layout.h"
#include "sim_world.h"
#include "world/run_state.h"

namespace {

struct ScaleCase {
  float renderWidth;
  float renderHeight;
  float scaleX;
  float scaleY;
  float offsetX;
};

TEST(Coordinates, ScalesAndOffsetFollowTheRenderSize) {
  // Both scales come from the height: 768 / 760 = 1.0105263, although the width alone would give
  // 1.0044. The offset centres the scaled level: (1366 - 1360 * 1.0105263) / 2 = -4.1579.
  const ScaleCase cases[] = {
      {1366.0f, 768.0f, 1.0105263f, 1.0105263f, -4.157898f},
      {1360.0f, 760.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.renderWidth);
    const auto world = std::make_unique<GameWorld>();
    world->renderWidth = c.renderWidth;
    world->renderHeight = c.renderHeight;
    // The stored scales do not follow the render size by themselves; they have to be updated after
    // it changes.
    updateScales(*world);
    EXPECT_FLOAT_EQ(world->scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(world->scaleY, c.scaleY);
    EXPECT_FLOAT_EQ(horizontalOffset(*world), c.offsetX);
  }
}

// A placement is fixed to the level and not to the view, so an object made from one lands in the
// same spot however far the view has climbed.
TEST(Coordinates, FramePlacementCornersMapToTheLevelCornersWhateverTheScroll) {
  const WorldPtr world = makeBareWorld();
  const float offsetX = horizontalOffset(*world);
  for (const float scroll : {0.0f, 250.5f, 15000.0f}) {
    SCOPED_TRACE(scroll);
    world->scroll = scroll;
    // The lower left corner of the picture is x = 1360 in the level, because level x runs from
    // right to left there.
    const b2Vec2 bottomLeft = placementToLevel(*world, offsetX, 0.0f);
    EXPECT_FLOAT_EQ(bottomLeft.x, 1360.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 760.0f);
    const b2Vec2 topRight = placementToLevel(*world, offsetX + world->levelWidth * world->scaleX,
                                             world->levelHeight * world->scaleY);
    EXPECT_NEAR(topRight.x, 0.0f, 1e-3f);  // one step of float at 1360
    EXPECT_NEAR(topRight.y, 0.0f, 1e-3f);

    // The factory uses the same conversion.
    const b2Body* const block = createObject(*world, offsetX, 0.0f, ShapeType::Box, 12, false, false);
    EXPECT_NEAR(levelPositionOf(*world, block).x, 1360.0f, 1e-3f);
    EXPECT_NEAR(levelPositionOf(*world, block).y, 760.0f, 1e-3f);
  }
}

TEST(Coordinates, RenderPointTurnedIntoAPlacementComesBackToTheScrolledLevelPoint) {
  const WorldPtr world = makeBareWorld();
  // The third point is the ball's starting place; the last lies outside the level, as the
  // conversion has no clamping.
  const b2Vec2 points[] = {{0.0f, 0.0f}, {1360.0f, 760.0f}, {861.09f, 265.21f}, {-300.0f, 1000.0f}};
  for (const float scroll : {0.0f, 120.25f}) {
    world->scroll = scroll;
    for (const b2Vec2& point : points) {
      const b2Vec2 render = levelToRender(*world, point.x, point.y);
      // This direction adds the scroll and the way back does not take it off, so y = 265.21 at
      // scroll 120.25 returns as 385.46.
      const b2Vec2 level =
          placementToLevel(*world, world->renderWidth - render.x, world->renderHeight - render.y);
      EXPECT_NEAR(level.x, point.x, 2e-3f);
      EXPECT_NEAR(level.y, point.y + scroll, 2e-3f);
    }
  }
}

TEST(WorldCreation, HoldsTheLevelThePlayerAndTheBorders) {
  const WorldPtr world = makeGameWorld();
  EXPECT_EQ(world->objectCount, levelObjectCount + 1);
  // Besides the objects: three borders and the player's axle, none of them tagged.
  EXPECT_EQ(bodyCount(*world), levelObjectCount + 1 + 4);
  // Counts the tagged bodies only, so it matches the object count and leaves out the borders and
  // the axle.
  EXPECT_EQ(static_cast<int32_t>(objectBodies(*world).size()), levelObjectCount + 1);
  EXPECT_FLOAT_EQ(world->scaleX, 1.0105263f);
  EXPECT_FLOAT_EQ(world->scaleY, 1.0105263f);
  // One charge full and the other empty gives a new run a single jump at once.
  EXPECT_EQ(world->jumpCharge1, world->jumpChargeMax);
  EXPECT_EQ(world->jumpCharge2, 0.0f);
  EXPECT_EQ(world->physicsWorld->GetGravity(), b2Vec2(0.0f, 9.81f));
  // These flags are not part of the world object, so they are checked separately from its fields.
  EXPECT_FALSE(playerWon);
  EXPECT_FALSE(playerLost);

  const b2Body* const ball = findKind(*world, ObjectKind::Player);
  ASSERT_NE(ball, nullptr);
  // In metres: 10.7637 * 80 is about 861.1 level pixels across, and 3.3151 * 80 about 265.2 down.
  EXPECT_NEAR(ball->GetPosition().x, 10.7637f, 1e-4f);
  EXPECT_NEAR(ball->GetPosition().y, 3.3151f, 1e-4f);
  ASSERT_NE(world->playerMotor, nullptr);
  // The ball is the joint's second body; the first is the axle that carries it.
  EXPECT_EQ(world->playerMotor->GetBodyB(), ball);
}

// A new world is a run at its very start, as the player meets it: nothing drawn or
// queued before the first step, the view on the floor, one jump at hand and the second
// still filling, and a blast ready to charge.
TEST(WorldCreation, IsARunAtItsStart) {
  const WorldPtr world = makeGameWorld();
  EXPECT_EQ(world->shapeCount, 0);
  EXPECT_EQ(world->spawnCount, 0);
  EXPECT_EQ(world->scroll, 0.0f);
  EXPECT_FALSE(world->resetPending);
  EXPECT_FALSE(world->jumpRequested);

  b2Body* const ball = findKind(*world, ObjectKind::Player);
  ASSERT_NE(ball, nullptr);
  world->jumpRequested = true;
  // 30 s is past the introduction, so the jump and the button both act in this very frame.
  stepWorld(*world, false, 60.0f, 30.0, 0.0f, 0.0f, /*buttonDown*/ true);
  EXPECT_FLOAT_EQ(ball->GetLinearVelocity().y, -6.0f) << "the first jump at once";
  EXPECT_GT(world->power, 0.0f) << "the first click charges at once";
  // The button is still down, so power builds up but no blast has come of it.
  EXPECT_EQ(world->blast, 0.0f);
  EXPECT_GT(world->shapeCount, levelObjectCount / 2) << "the first step draws";

  world->jumpRequested = true;
  stepWorld(*world, false, 60.0f, 30.0 + 1.0 / 60.0, 0.0f, 0.0f, false);
  // The first jump spent the only full charge and one frame is too short to fill the other. A
  // second jump would read -6 again, while gravity leaves the speed above it.
  EXPECT_GT(ball->GetLinearVelocity().y, -6.0f) << "no second jump until its charge has filled";
}

struct BorderCase {
  const char* name;
  b2Vec2 vertex1;
  b2Vec2 vertex2;
};

TEST(WorldCreation, BordersAreAFloorAndTwoTallWalls) {
  const WorldPtr world = makeBareWorld();
  // Oldest first: floor, wall at x = 0, wall at x = levelWidth.
  std::vector<b2Body*> borders;
  for (b2Body* body = world->physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    // Box2D puts new bodies at the head of its list, so inserting at the front restores the order
    // of creation.
    borders.insert(borders.begin(), body);
  }
  // Vertices are in metres relative to the body, which sits on the floor line at 760 / 80 = 9.5.
  // The floor runs from half a level width before one wall to a full width beyond the other, and
  // the walls rise 190 m, twenty level heights.
  const BorderCase cases[] = {
      {"floor", {-8.5f, 0.0f}, {34.0f, 0.0f}},
      {"wall at 0", {0.0f, 0.0f}, {0.0f, -190.0f}},
      {"wall at levelWidth", {17.0f, 0.0f}, {17.0f, -190.0f}},
  };
  ASSERT_EQ(borders.size(), 3u);
  for (size_t i = 0; i < borders.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    b2Body* const body = borders[i];
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0.0f, 9.5f));
    // A zero pointer marks the body as no game object, which keeps it out of the tagged count.
    EXPECT_EQ(body->GetUserData().pointer, 0u);
    const b2Fixture* const fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr);
    // The cast below is valid only for an edge shape, so the test stops here for any other type.
    ASSERT_EQ(fixture->GetType(), b2Shape::e_edge);
    const auto* const edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
    EXPECT_FLOAT_EQ(edge->m_vertex1.x, cases[i].vertex1.x);
    EXPECT_FLOAT_EQ(edge->m_vertex1.y, cases[i].vertex1.y);
    EXPECT_FLOAT_EQ(edge->m_vertex2.x, cases[i].vertex2.x);
    EXPECT_FLOAT_EQ(edge->m_vertex2.y, cases[i].vertex2.y);
    // A two-sided edge stops bodies coming from either side, whichever way its vertices run.
    EXPECT_FALSE(edge->m_oneSided);
    EXPECT_FLOAT_EQ(edge->m_radius, b2_polygonRadius);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.01f);
    EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    EXPECT_EQ(fixture->GetDensity(), 0.0f);
    EXPECT_FALSE(fixture->IsSensor());
    // Box2D needs both fixtures to accept each other, so a body meets the borders only if its own
    // mask includes 0x0002. Group 0 leaves the decision to these masks.
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
  }
}

// A test fixes the spawners' seed with SHAFTBALL_SEED; anything but a whole number that fits
// leaves the seed to the random device, as in the player's game.
TEST(RandomEngine, ASeedIsTakenOnlyFromAWholeNumberThatFits) {
  // Stricter than strtoul, which skips leading spaces, takes a sign and stops quietly at trailing
  // letters. 4294967295 is the largest 32-bit value; one more is refused and does not wrap to 0.
  const struct {
    const char* text;
    std::optional<std::uint32_t> seed;
  } cases[] = {{"2", 2u},
               {"0", 0u},
               {"4294967295", 4294967295u},
               {"4294967296", std::nullopt},
               {"123456789012345678901234567890", std::nullopt},
               {"", std::nullopt},
               {"-1", std::nullopt},
               {"+7", std::nullopt},
               {" 7", std::nullopt},
               {"7x", std::nullopt},
               {"seven", std::nullopt},
               {nullptr, std::nullopt}};
  for (const auto& c : cases) {
    // Comparing optionals keeps a seed of 0 apart from no seed at all.
    EXPECT_EQ(seedFromText(c.text), c.seed) << (c.text != nullptr ? c.text : "unset");
  }
}

}  // namespace

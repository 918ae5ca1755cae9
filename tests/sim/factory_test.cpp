/*
 * Checks what the object factory builds for each kind of object: the Box2D body, its fixture and
 * collision filter, the BodyTag hung on it, and the speed a launch gives it. Tests place objects
 * through placeAtLevel in a bare world without gravity, then read the body and tag back at once.
 * Only the last test steps the physics; elsewhere a velocity comes from creation or launchLoose
 * alone, and objects can share one spot without pushing each other. Two counts run side by side:
 * world->objectCount for game objects and bodyCount for Box2D bodies, which starts at 3 in the
 * bare world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim_world.h"

namespace {

class FactoryTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each starts with its own world and an
  // object count of 0.
  WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  const b2Vec2 spot{600.0f, 400.0f};  // level pixels, well inside the frame
};

// The kind and shape are what is asked for; the later fields are what must come back. The block
// and goal rows ask for different shapes, one of them unknown, and all expect the same static box.
struct KindCase {
  const char* name;
  int32_t kind;
  int32_t shape;
  b2BodyType bodyType;
  b2Shape::Type fixtureShape;
  // At 80 level pixels a metre, 0.275 is 22 pixels and 0.3125 is 25. The triangle rows hold 0,
  // which skips the size check; their vertices have a test of their own.
  float halfSize;  // metres: radius of a circle, half side of a box
  float friction;
  uint16_t categoryBits;
  // Box2D lets two fixtures collide only if each one's mask holds the other's category, as long as
  // the group index is 0. 0xFFF7 lacks just bit 0x0008, the spawners' category, so loose objects
  // pass through spawners although a spawner's own mask accepts everything.
  uint16_t maskBits;
  bool fixedRotation;
  int32_t tagShape;
  bool randomPhase;
};

constexpr b2BodyType dynamicBody = b2_dynamicBody;
constexpr b2BodyType staticBody = b2_staticBody;
constexpr b2Shape::Type disc = b2Shape::e_circle;
constexpr b2Shape::Type polygon = b2Shape::e_polygon;
constexpr int32_t tri = ShapeType::Triangle;
constexpr int32_t box = ShapeType::Box;
constexpr int32_t circle = ShapeType::Circle;

// clang-format off
const KindCase kindCases[] = {
    // name                        kind  shape   body         fixture  half     friction category mask    fixedRot tag     random
    {"loose circle",               0,    circle, dynamicBody, disc,    0.275f,  0.1f,    0x0001,  0xFFF7, true,    circle, true},
    {"loose box",                  0,    box,    dynamicBody, polygon, 0.275f,  0.1f,    0x0001,  0xFFF7, false,   box,    true},
    {"loose triangle",             0,    tri,    dynamicBody, polygon, 0.0f,    0.1f,    0x0001,  0xFFF7, false,   tri,    true},
    {"spawner circle",             9,    circle, staticBody,  disc,    0.275f,  0.1f,    0x0008,  0xFFFF, true,    circle, true},
    {"spawner box",                9,    box,    staticBody,  polygon, 0.275f,  0.1f,    0x0008,  0xFFFF, false,   box,    true},
    {"spawner triangle",           9,    tri,    staticBody,  polygon, 0.0f,    0.1f,    0x0008,  0xFFFF, false,   tri,    true},
    {"block given a circle",       12,   circle, staticBody,  polygon, 0.3125f, 0.3f,    0x0001,  0xFFFF, false,   box,    false},
    {"block given a triangle",     1,    tri,    staticBody,  polygon, 0.3125f, 0.3f,    0x0001,  0xFFFF, false,   box,    false},
    {"block of an unnamed kind",   55,   box,    staticBody,  polygon, 0.3125f, 0.3f,    0x0001,  0xFFFF, false,   box,    false},
    {"goal 100",                   100,  tri,    staticBody,  polygon, 0.3125f, 0.3f,    0x0001,  0xFFFF, false,   box,    false},
    {"goal 102",                   102,  circle, staticBody,  polygon, 0.3125f, 0.3f,    0x0001,  0xFFFF, false,   box,    false},
    {"goal 104, unknown shape",    104,  7,      staticBody,  polygon, 0.3125f, 0.3f,    0x0001,  0xFFFF, false,   box,    false},
};
// clang-format on

float largestVertexCoordinate(const b2PolygonShape& shape) {
  float largest = 0.0f;
  // For a box centred on the body's origin the result is half its side. It takes the largest of
  // both axes, and a shape without vertices gives 0.
  for (int32_t i = 0; i < shape.m_count; ++i) {
    largest = std::max({largest, std::fabs(shape.m_vertices[i].x), std::fabs(shape.m_vertices[i].y)});
  }
  return largest;
}

TEST_F(FactoryTest, EachKindGetsItsBodyFixtureFilterAndTag) {
  for (const KindCase& c : kindCases) {
    SCOPED_TRACE(c.name);
    // Objects from earlier rows stay in the world, so the count is compared with its value just
    // before this row.
    const int32_t countBefore = world->objectCount;
    b2Body* const body = placeAtLevel(*world, spot.x, spot.y, c.shape, c.kind, false, true);
    // A failed ASSERT leaves the whole test, not just this row, so the rows after it go unchecked.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(world->objectCount, countBefore + 1);
    EXPECT_EQ(body->GetType(), c.bodyType);
    EXPECT_EQ(body->IsFixedRotation(), c.fixedRotation);
    EXPECT_EQ(body->GetAngle(), 0.0f);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));

    const b2Fixture* const fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr);
    // This has to be fatal: the casts below rely on the fixture's type.
    ASSERT_EQ(fixture->GetType(), c.fixtureShape);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), c.friction);
    EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    EXPECT_EQ(fixture->GetDensity(), 1.0f);
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, c.categoryBits);
    EXPECT_EQ(fixture->GetFilterData().maskBits, c.maskBits);
    EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);
    if (c.fixtureShape == b2Shape::e_circle) {
      const auto* const circleShape = static_cast<const b2CircleShape*>(fixture->GetShape());
      EXPECT_FLOAT_EQ(circleShape->m_radius, c.halfSize);
      EXPECT_EQ(circleShape->m_p, b2Vec2(0.0f, 0.0f));
    } else if (c.halfSize > 0.0f) {
      const auto* const boxShape = static_cast<const b2PolygonShape*>(fixture->GetShape());
      EXPECT_EQ(boxShape->m_count, 4);
      EXPECT_FLOAT_EQ(largestVertexCoordinate(*boxShape), c.halfSize);
      // A polygon's m_radius is the thin skin Box2D keeps round it, not its size.
      EXPECT_FLOAT_EQ(boxShape->m_radius, b2_polygonRadius);
    }

    const BodyTag* const tag = bodyTag(body);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->shape, c.tagShape);
    EXPECT_EQ(tag->kind, c.kind);
    EXPECT_EQ(tag->lastSpawnTime, 0.0f);
    EXPECT_FALSE(tag->launch);
    EXPECT_TRUE(tag->launchPositiveX);
    EXPECT_FALSE(tag->removed);
    if (c.randomPhase) {
      EXPECT_GE(tag->phase, 0.0f);
      EXPECT_LE(tag->phase, 4.0f);
      // The comparison is exact, so the phase must be the very float that a whole number divided
      // by 100 gives: 1.37 becomes 137 and then 1.37 again.
      EXPECT_EQ(std::round(tag->phase * 100.0f) / 100.0f, tag->phase);
    } else {
      EXPECT_EQ(tag->phase, 0.0f);
    }
  }
}

TEST_F(FactoryTest, PhasesAreHundredthsSpreadFromZeroToFour) {
  float lowest = 4.0f;
  float highest = 0.0f;
  // All 2000 spawners stay in one world, so objectLimit must be at least 2000 for each call to
  // return a body. If the 401 hundredths are equally likely, ten of them lie below 0.1 and ten
  // above 3.9, so a run that misses either end is practically impossible.
  for (int32_t i = 0; i < 2000; ++i) {
    const float phase =
        bodyTag(placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Spawner))->phase;
    lowest = std::min(lowest, phase);
    highest = std::max(highest, phase);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LT(lowest, 0.1f);
  EXPECT_LE(highest, 4.0f);
  EXPECT_GT(highest, 3.9f);
}

struct LaunchCase {
  const char* name;
  int32_t shape;
  bool positiveX;
  float phase;
  float factor;  // 10 x phase + the shape's base
};

TEST_F(FactoryTest, LaunchThrowsSidewaysByMassTimesThePhaseFactor) {
  // The base is 15 for a box or circle and 35 for a triangle: phase 1.5 gives a box 15 + 15 = 30,
  // and phase 0.25 gives a triangle 2.5 + 35 = 37.5.
  const LaunchCase cases[] = {
      {"box, +x, phase 0", ShapeType::Box, true, 0.0f, 15.0f},
      {"box, +x, phase 4", ShapeType::Box, true, 4.0f, 55.0f},
      {"box, -x, phase 1.5", ShapeType::Box, false, 1.5f, 30.0f},
      {"circle, +x, phase 0", ShapeType::Circle, true, 0.0f, 15.0f},
      {"triangle, -x, phase 0.25", ShapeType::Triangle, false, 0.25f, 37.5f},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Placed without a launch, so the body is at rest and the random phase can be replaced before
    // launchLoose reads it. The direction comes from the tag, as set here at creation.
    b2Body* const body = placeAtLevel(*world, spot.x, spot.y, c.shape, ObjectKind::Loose, false, c.positiveX);
    BodyTag& tag = *bodyTag(body);
    tag.phase = c.phase;
    tag.launch = true;
    launchLoose(*body, tag);
    const float direction = c.positiveX ? 1.0f : -1.0f;
    EXPECT_NEAR(body->GetLinearVelocity().x, direction * body->GetMass() * c.factor, 1e-4f);
    EXPECT_EQ(body->GetLinearVelocity().y, 0.0f);
  }
}

TEST_F(FactoryTest, LaunchedLooseBoxLeavesAt4Point54Or16Point6MetresPerSecond) {
  b2Body* const body = placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Loose, false, true);
  // The side is 0.55 m and the density 1, so the mass is 0.55 x 0.55 = 0.3025. The speeds follow:
  // 0.3025 x 15 = 4.54 and 0.3025 x 55 = 16.64.
  EXPECT_FLOAT_EQ(body->GetMass(), 0.3025f);
  BodyTag& tag = *bodyTag(body);
  tag.phase = 0.0f;
  // The tag's launch flag is still false here; launchLoose is expected to throw the body all the
  // same.
  launchLoose(*body, tag);
  EXPECT_NEAR(body->GetLinearVelocity().x, 4.54f, 0.005f);

  b2Body* const fast = placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Loose, false, true);
  bodyTag(fast)->phase = 4.0f;
  launchLoose(*fast, *bodyTag(fast));
  EXPECT_NEAR(fast->GetLinearVelocity().x, 16.6f, 0.05f);
}

TEST_F(FactoryTest, LaunchHappensAtCreationOnlyForLooseObjectsAskingForIt) {
  b2Body* const thrown =
      placeAtLevel(*world, spot.x, spot.y, ShapeType::Triangle, ObjectKind::Loose, true, false);
  // Thrown towards -x as a launch throws it, at creation; its random phase sets the speed.
  b2Body* const twin = placeAtLevel(*world, spot.x, spot.y, ShapeType::Triangle, ObjectKind::Loose, false, false);
  // With the same shape, and so the same mass, the copied phase is all the twin needs to reach the
  // same speed.
  bodyTag(twin)->phase = bodyTag(thrown)->phase;
  bodyTag(twin)->launch = true;
  launchLoose(*twin, *bodyTag(twin));
  EXPECT_LT(thrown->GetLinearVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(thrown->GetLinearVelocity().x, twin->GetLinearVelocity().x);
  EXPECT_EQ(thrown->GetLinearVelocity().y, 0.0f);
  // A sleeping body would not be moved by the next step, whatever its velocity.
  EXPECT_TRUE(thrown->IsAwake());

  const b2Body* const still =
      placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Loose, false, true);
  EXPECT_EQ(still->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
  // A launch is asked for here too, but a spawner is a static body and must stay at rest.
  const b2Body* const spawner =
      placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Spawner, true, true);
  EXPECT_EQ(spawner->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST_F(FactoryTest, TriangleIsEquilateralWithItsApexAtTheBodyOrigin) {
  for (const int32_t kind : {ObjectKind::Loose, ObjectKind::Spawner}) {
    SCOPED_TRACE(kind);
    const b2Body* const body = placeAtLevel(*world, spot.x, spot.y, ShapeType::Triangle, kind);
    const auto* const triangle = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    ASSERT_EQ(triangle->m_count, 3);
    const b2Vec2 expected[] = {{0.0f, 0.0f}, {21.434f, 37.125f}, {-21.434f, 37.125f}};
    // Box2D may reorder a polygon's vertices when it builds the hull, so each expected corner is
    // looked for among all three. The side is 2 x 21.434 = 42.868 pixels, and 0.866 of that is the
    // height, 37.125.
    for (const b2Vec2& vertex : expected) {
      bool found = false;
      for (int32_t i = 0; i < 3; ++i) {
        const b2Vec2 pixels = world->pixelsPerMetre * triangle->m_vertices[i];
        found = found || (std::fabs(pixels.x - vertex.x) < 2e-3f && std::fabs(pixels.y - vertex.y) < 2e-3f);
      }
      EXPECT_TRUE(found) << vertex.x << ", " << vertex.y;
    }
    // Loose triangles are raised by half an object; spawner triangles stay put.
    const float lift = kind == ObjectKind::Loose ? 22.0f : 0.0f;
    EXPECT_NEAR(levelPositionOf(*world, body).y, spot.y - lift, 1e-3f);
    if (kind == ObjectKind::Loose) {
      // The centroid lies two thirds of the height from the apex: 37.125 x 2 / 3 = 24.75. Only the
      // loose triangle can show it, because Box2D keeps a static body's centre at its origin.
      EXPECT_NEAR(world->pixelsPerMetre * (body->GetWorldCenter().y - body->GetPosition().y), 24.75f, 1e-3f);
    }
  }
}

struct RotateCase {
  b2Vec2 centre;
  b2Vec2 point;
  // In radians; a positive angle turns +x towards +y. In the last case the offset (0, -22) turned
  // by 120 degrees becomes (19.05, 11), which added to the centre (0, 22) gives (19.05, 33).
  float angle;
  b2Vec2 expected;
};

TEST(RotatePoint, TurnsThePointAboutTheCentre) {
  const RotateCase cases[] = {
      {{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f, {1.0f, 0.0f}},
      {{0.0f, 0.0f}, {1.0f, 0.0f}, 1.5707964f, {0.0f, 1.0f}},
      {{1.0f, 1.0f}, {2.0f, 1.0f}, 3.1415927f, {0.0f, 1.0f}},
      {{0.0f, 22.0f}, {0.0f, 0.0f}, 2.0943952f, {19.052559f, 33.0f}},
  };
  for (const RotateCase& c : cases) {
    const b2Vec2 turned = rotatePoint(c.centre.x, c.centre.y, c.point.x, c.point.y, c.angle);
    EXPECT_NEAR(turned.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(turned.y, c.expected.y, 1e-5f);
  }
}

TEST_F(FactoryTest, PlayerIsABallTurnedByAMotorAboutAnAxle) {
  // A box is asked for, yet the player must come out as a circle in both fixture and tag.
  b2Body* const ball = createObject(*world, 500.0f, 500.0f, ShapeType::Box, ObjectKind::Player, false, false);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(world->objectCount, 1);
  // The ball and its axle are two bodies but count as one object.
  EXPECT_EQ(bodyCount(*world), 3 + 2);

  EXPECT_EQ(ball->GetType(), b2_dynamicBody);
  EXPECT_FALSE(ball->IsFixedRotation());
  const b2Fixture* const ballFixture = ball->GetFixtureList();
  ASSERT_EQ(ballFixture->GetType(), b2Shape::e_circle);
  EXPECT_FLOAT_EQ(ballFixture->GetShape()->m_radius, 0.5625f);
  EXPECT_FLOAT_EQ(ballFixture->GetFriction(), 0.8f);
  EXPECT_FLOAT_EQ(ballFixture->GetDensity(), 0.3f);
  EXPECT_EQ(ballFixture->GetFilterData().categoryBits, 0x0001);
  EXPECT_EQ(ballFixture->GetFilterData().maskBits, 0xFFF7);
  const BodyTag* const tag = bodyTag(ball);
  EXPECT_EQ(tag->shape, ShapeType::Circle);
  EXPECT_EQ(tag->kind, ObjectKind::Player);
  EXPECT_EQ(tag->phase, 0.0f);

  ASSERT_NE(world->playerMotor, nullptr);
  EXPECT_EQ(world->playerMotor->GetBodyB(), ball);
  b2Body* const axle = world->playerMotor->GetBodyA();
  EXPECT_EQ(axle->GetType(), b2_dynamicBody);
  // A body with fixed rotation cannot be turned by torque, so the motor's whole effect goes into
  // the ball.
  EXPECT_TRUE(axle->IsFixedRotation());
  // The axle has no user data, so code that walks the world's bodies must expect a null there.
  EXPECT_EQ(axle->GetUserData().pointer, 0u);
  const b2Fixture* const axleFixture = axle->GetFixtureList();
  ASSERT_EQ(axleFixture->GetType(), b2Shape::e_polygon);
  EXPECT_FLOAT_EQ(largestVertexCoordinate(*static_cast<const b2PolygonShape*>(axleFixture->GetShape())),
                  0.00625f);
  EXPECT_FLOAT_EQ(axleFixture->GetFriction(), 0.2f);
  EXPECT_FLOAT_EQ(axleFixture->GetDensity(), 1.0f);
  EXPECT_EQ(axleFixture->GetFilterData().maskBits, 0xFFFF);
  // The axle sits on the whole level pixel below the ball's position.
  const b2Vec2 ballPixels = levelPositionOf(*world, ball);
  EXPECT_NEAR(levelPositionOf(*world, axle).x, std::trunc(ballPixels.x), 1e-3f);
  EXPECT_NEAR(levelPositionOf(*world, axle).y, std::trunc(ballPixels.y), 1e-3f);

  const b2RevoluteJoint& motor = *world->playerMotor;
  EXPECT_TRUE(motor.IsMotorEnabled());
  // An enabled motor at speed 0 is not idle: it holds the ball against turning with up to the
  // maximum torque.
  EXPECT_EQ(motor.GetMotorSpeed(), 0.0f);
  EXPECT_EQ(motor.GetMaxMotorTorque(), 3.0f);
  EXPECT_FALSE(motor.IsLimitEnabled());
  // The axle's box lies inside the ball, so the two must not collide with each other.
  EXPECT_FALSE(motor.GetCollideConnected());
  EXPECT_EQ(motor.GetLocalAnchorA(), b2Vec2(0.0f, 0.0f));
  EXPECT_EQ(motor.GetLocalAnchorB(), b2Vec2(0.0f, 0.0f));
  EXPECT_EQ(motor.GetReferenceAngle(), 0.0f);
}

TEST_F(FactoryTest, ObjectLimitAllowsTheLastObjectAndRefusesTheNext) {
  // Setting the counter alone is enough, as the limit is judged by objectCount and not by the
  // bodies present.
  world->objectCount = objectLimit - 1;
  EXPECT_NE(placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Loose), nullptr);
  EXPECT_EQ(world->objectCount, objectLimit);

  const int32_t bodiesAtLimit = bodyCount(*world);
  for (const int32_t kind : {ObjectKind::Loose, ObjectKind::Spawner, ObjectKind::Player, 12, 102}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(placeAtLevel(*world, spot.x, spot.y, ShapeType::Circle, kind), nullptr);
    EXPECT_EQ(world->objectCount, objectLimit);
    // A refusal must leave no body behind, not even the player's axle.
    EXPECT_EQ(bodyCount(*world), bodiesAtLimit);
  }
}

TEST_F(FactoryTest, UnknownShapeMakesNoLooseObjectOrSpawner) {
  for (const int32_t kind : {ObjectKind::Loose, ObjectKind::Spawner}) {
    for (const int32_t shape : {-1, 3, 100}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", shape " << shape);
      EXPECT_EQ(placeAtLevel(*world, spot.x, spot.y, shape, kind, true, true), nullptr);
      EXPECT_EQ(world->objectCount, 0);
      // Still the bare world's three bodies: the shape is refused without leaving a body that has
      // no fixture.
      EXPECT_EQ(bodyCount(*world), 3);
    }
  }
}

bool touching(b2World& physics, const b2Body* a, const b2Body* b) {
  for (b2Contact* contact = physics.GetContactList(); contact != nullptr; contact = contact->GetNext()) {
    const b2Body* const first = contact->GetFixtureA()->GetBody();
    const b2Body* const second = contact->GetFixtureB()->GetBody();
    // The contact list also holds pairs whose bounding boxes merely overlap, hence IsTouching.
    // Either body may be fixture A, so both orders are tried.
    if (contact->IsTouching() && ((first == a && second == b) || (first == b && second == a))) {
      return true;
    }
  }
  return false;
}

TEST_F(FactoryTest, LooseObjectMadeInsideASpawnerPassesThroughIt) {
  const b2Body* const spawner = placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Spawner);
  const b2Body* const loose = placeAtLevel(*world, spot.x, spot.y, ShapeType::Box, ObjectKind::Loose);
  // The second pair overlaps in the same way, 5 m off, but with a block in place of the spawner.
  // Its contact shows that the first pair is kept apart by the filter and not by a lack of
  // overlap.
  const b2Body* const block = placeAtLevel(*world, spot.x + 400.0f, spot.y, ShapeType::Box, 12);
  const b2Body* const stuck =
      placeAtLevel(*world, spot.x + 400.0f, spot.y, ShapeType::Box, ObjectKind::Loose);
  // Box2D finds contacts during a step, so without this one neither pair would be touching.
  world->physicsWorld->Step(frameDt, 6, 3);
  EXPECT_FALSE(touching(*world->physicsWorld, spawner, loose));
  EXPECT_TRUE(touching(*world->physicsWorld, block, stuck));
}

}  // namespace

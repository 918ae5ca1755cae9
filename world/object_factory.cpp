/*
 * Turns level placements into Box2D bodies. createObject picks a builder by kind; the builder
 * allocates a BodyTag, hangs it on the body's user data, and adds one fixture from a recipe. The
 * player also gets a second, untagged body, the axle, and a motor joint left in world.playerMotor
 * for other code to use. Sizes are worked out in level pixels and converted to metres on the way
 * into Box2D.
 */
#include "world/object_factory.h"

#include <cmath>

#include "world/collision_categories.h"
#include "world/game_world.h"

namespace {

constexpr float axleSide = 1.0f;  // level pixels
constexpr float twoThirdsTurn = 2.0943952f;
constexpr float fourThirdsTurn = 4.1887903f;

// Every object fixture starts with the full mask; some kinds narrow it once the fixture exists.
constexpr uint16_t fullMask = CollisionCategory::All;
// Box2D lets two fixtures collide only if each one's mask admits the other's category, so
// narrowing the mask on the moving side is enough to let it pass through spawners, whose own mask
// is full.
constexpr uint16_t spawnerFreeMask = CollisionCategory::AllButSpawners;
constexpr uint16_t solid = CollisionCategory::Object;

struct FixtureRecipe {
  float friction;
  float density;
  uint16_t categoryBits;
  uint16_t maskBits;
};

struct ObjectRecipe {
  b2BodyType bodyType;
  FixtureRecipe fixture;
  float triangleLift;  // level pixels a triangle's body is raised above the placement
  bool randomPhase;
  bool launches;
};

// Per kind: body type, fixture (friction, density, category, mask), triangle lift, random phase, launch.
// clang-format off
constexpr ObjectRecipe looseRecipe   {b2_dynamicBody, {0.1f, 1.0f, solid,                      spawnerFreeMask}, objectSize * 0.5f, true,  true};
constexpr ObjectRecipe spawnerRecipe {b2_staticBody,  {0.1f, 1.0f, CollisionCategory::Spawner, fullMask},        0.0f,              true,  false};
constexpr ObjectRecipe blockRecipe   {b2_staticBody,  {0.3f, 1.0f, solid,                      fullMask},        0.0f,              false, false};
// By default Box2D mixes two frictions as the root of their product: the ball on a block gets
// about 0.49, a loose object on a block about 0.17.
constexpr FixtureRecipe ballFixture  {0.8f, 0.3f, solid, spawnerFreeMask};
constexpr FixtureRecipe axleFixture  {0.2f, 1.0f, solid, fullMask};
// clang-format on

// Base sideways speed factor of a launch, by shape: triangles are thrown harder.
constexpr float launchBase[] = {35.0f, 15.0f, 15.0f};

bool isKnownShape(int32_t shape) {
  return shape == ShapeType::Triangle || shape == ShapeType::Box || shape == ShapeType::Circle;
}

// Gives 0.00 to 4.00 in steps of 0.01, both ends included. Each call advances the shared
// randomEngine, so the order in which objects are made decides which phase each one gets.
float drawPhase() {
  std::uniform_int_distribution<int32_t> hundredths(0, 400);
  return static_cast<float>(hundredths(randomEngine)) / 100.0f;
}

b2Body* createBody(GameWorld& world, b2BodyType type, const b2Vec2& levelPosition, BodyTag* tag,
                   bool fixedRotation) {
  b2BodyDef bodyDef;
  bodyDef.type = type;
  bodyDef.position.Set(levelToMetres(world, levelPosition.x), levelToMetres(world, levelPosition.y));
  bodyDef.fixedRotation = fixedRotation;
  bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(tag);
  return world.physicsWorld->CreateBody(&bodyDef);
}

void addFixture(b2Body& body, const b2Shape& shape, const FixtureRecipe& recipe) {
  b2FixtureDef fixtureDef;
  // CreateFixture copies the shape, so callers can pass one that lives on their stack.
  fixtureDef.shape = &shape;
  fixtureDef.friction = recipe.friction;
  fixtureDef.restitution = 0.0f;
  fixtureDef.density = recipe.density;
  fixtureDef.filter.categoryBits = recipe.categoryBits;
  fixtureDef.filter.maskBits = fullMask;
  b2Fixture* const fixture = body.CreateFixture(&fixtureDef);
  if (recipe.maskBits != fullMask) {
    b2Filter filter = fixture->GetFilterData();
    filter.maskBits = recipe.maskBits;
    fixture->SetFilterData(filter);
  }
}

// An equilateral triangle of side 42.87 with its apex at the body's origin.
void setTriangle(b2PolygonShape& polygon, float metresPerPixel) {
  // With objectSize 44 the turned point has y = 33, so halfGap is 5.5 and centroidY 24.75. Turning
  // the origin about (0, 24.75) then puts the corners at (0, 0), (21.43, 37.13) and (-21.43,
  // 37.13) level pixels.
  const b2Vec2 firstTurn = rotatePoint(0.0f, objectSize * 0.5f, 0.0f, 0.0f, twoThirdsTurn);
  const float halfGap = static_cast<float>((objectSize - firstTurn.y) * 0.5);
  const float centroidY = static_cast<float>((halfGap + objectSize) * 0.5);
  const float turns[] = {0.0f, twoThirdsTurn, fourThirdsTurn};
  b2Vec2 vertices[3];
  for (int32_t i = 0; i < 3; ++i) {
    const b2Vec2 vertex = rotatePoint(0.0f, centroidY, 0.0f, 0.0f, turns[i]);
    vertices[i].Set(vertex.x * metresPerPixel, vertex.y * metresPerPixel);
  }
  polygon.Set(vertices, 3);
}

b2Body* createShapedObject(GameWorld& world, const b2Vec2& levelPosition, int32_t shape, int32_t kind,
                           bool launch, bool launchPositiveX, const ObjectRecipe& recipe) {
  // Checked before the phase is drawn and the tag allocated, so a refused shape uses up no random
  // number and leaves no tag behind.
  if (!isKnownShape(shape)) {
    return nullptr;
  }
  const float phase = recipe.randomPhase ? drawPhase() : 0.0f;
  BodyTag* const tag = new BodyTag{shape, kind, phase, 0.0f, launch, launchPositiveX, false};
  const float mpp = world.metresPerPixel;

  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* fixtureShape = &polygon;
  b2Vec2 position = levelPosition;
  if (shape == ShapeType::Circle) {
    circle.m_radius = objectSize * 0.5f * mpp;
    fixtureShape = &circle;
  } else if (shape == ShapeType::Box) {
    polygon.SetAsBox(objectSize * 0.5f * mpp, objectSize * 0.5f * mpp);
  } else {
    setTriangle(polygon, mpp);
    // Level y grows downwards and the triangle hangs from its apex. A loose one is lifted by 22,
    // so it spans from 22 above the placement to about 15 below; a spawner's lift is 0, so its
    // apex sits on the placement.
    position.y -= recipe.triangleLift;
  }

  b2Body* const body = createBody(world, recipe.bodyType, position, tag, false);
  // With its rotation fixed, a loose circle slides instead of rolling.
  if (shape == ShapeType::Circle) {
    body->SetFixedRotation(true);
  }
  addFixture(*body, *fixtureShape, recipe.fixture);
  // Has to follow addFixture: the fixture's area and density give the body its mass, and
  // launchLoose reads that mass.
  if (recipe.launches && launch) {
    launchLoose(*body, *tag);
  }
  return body;
}

// Blocks are boxes whatever shape the placement names, and they draw no random phase.
b2Body* createBlock(GameWorld& world, const b2Vec2& levelPosition, int32_t kind, bool launch,
                    bool launchPositiveX) {
  BodyTag* const tag = new BodyTag{ShapeType::Box, kind, 0.0f, 0.0f, launch, launchPositiveX, false};
  b2Body* const body = createBody(world, blockRecipe.bodyType, levelPosition, tag, false);
  b2PolygonShape box;
  const float halfSide = levelToMetres(world, blockSize * 0.5f);
  box.SetAsBox(halfSide, halfSide);
  addFixture(*body, box, blockRecipe.fixture);
  return body;
}

// The ball turns about an axle through a motor the keys drive.
b2Body* createPlayer(GameWorld& world, const b2Vec2& levelPosition, bool launch, bool launchPositiveX) {
  BodyTag* const tag =
      new BodyTag{ShapeType::Circle, ObjectKind::Player, 0.0f, 0.0f, launch, launchPositiveX, false};
  b2Body* const ball = createBody(world, b2_dynamicBody, levelPosition, tag, false);
  b2CircleShape ballShape;
  ballShape.m_radius = levelToMetres(world, playerDiameter * 0.5f);
  addFixture(*ball, ballShape, ballFixture);

  // The axle stands at whole level pixels, the ball at the exact point: the joint pulls
  // them together in the first step, a nudge of under a pixel that every run has started
  // with, so where the ball rests after a start stays where it always was.
  const b2Vec2 axlePosition(static_cast<float>(static_cast<int32_t>(levelPosition.x)),
                            static_cast<float>(static_cast<int32_t>(levelPosition.y)));
  // The axle cannot rotate, so the motor's torque turns the ball and not the axle.
  b2Body* const axle = createBody(world, b2_dynamicBody, axlePosition, nullptr, true);
  b2PolygonShape axleShape;
  const float axleHalfSide = levelToMetres(world, axleSide * 0.5f);
  axleShape.SetAsBox(axleHalfSide, axleHalfSide);
  addFixture(*axle, axleShape, axleFixture);

  b2RevoluteJointDef jointDef;
  // The order of the two bodies matters: recordGhostStep takes the ball from the joint as body B.
  jointDef.bodyA = axle;
  jointDef.bodyB = ball;
  jointDef.localAnchorA.SetZero();
  jointDef.localAnchorB.SetZero();
  jointDef.referenceAngle = 0.0f;
  jointDef.enableLimit = false;
  jointDef.lowerAngle = 0.0f;
  jointDef.upperAngle = 0.0f;
  // A motor that is on at speed 0 acts as a brake, holding the ball's spin with up to 3 N m until
  // another speed is set.
  jointDef.enableMotor = true;
  jointDef.motorSpeed = 0.0f;
  jointDef.maxMotorTorque = 3.0f;
  // The axle lies inside the ball, so the two would push each other apart if they could collide.
  jointDef.collideConnected = false;
  world.playerMotor = static_cast<b2RevoluteJoint*>(world.physicsWorld->CreateJoint(&jointDef));
  return ball;
}

}  // namespace

// Shifts the centre to the origin, turns, and shifts back. For (0, 0) about (0, 22) by 120
// degrees, (0, -22) turns into (19.05, 11) and ends at (19.05, 33).
b2Vec2 rotatePoint(float cx, float cy, float px, float py, float angle) {
  const b2Vec2 centre(cx, cy);
  return b2Mul(b2Rot(angle), b2Vec2(px, py) - centre) + centre;
}

void launchLoose(b2Body& body, const BodyTag& tag) {
  // The shape indexes launchBase below, whose order follows the ShapeType codes, so an unknown one
  // has to leave here.
  if (!isKnownShape(tag.shape)) {
    return;
  }
  const float mass = body.GetMass();
  const float direction = tag.launchPositiveX ? 1.0f : -1.0f;
  const float directedMass = direction * mass;
  // A phase of 0 to 4 adds 0 to 40 to the base, so the factor runs from 35 to 75 for triangles and
  // from 15 to 55 for boxes and circles.
  const float phaseBoost = 10.0f * tag.phase;
  const double base = launchBase[tag.shape];
  // The mass enters twice: the speed gained is directedMass times the factor.
  const float speed = static_cast<float>(directedMass * (phaseBoost + base));
  // Applied at the centre of mass, so the throw adds no spin.
  body.ApplyLinearImpulse(b2Vec2(mass * speed, mass * 0.0f), body.GetWorldCenter(), true);
}

b2Body* createObject(GameWorld& world, float x, float y, int32_t shape, int32_t kind, bool launch,
                     bool launchPositiveX) {
  // Refused before anything is allocated or drawn.
  if (world.objectCount >= objectLimit) {
    return nullptr;
  }
  const b2Vec2 levelPosition = placementToLevel(world, x, y);
  b2Body* body = nullptr;
  switch (kind) {
    case ObjectKind::Loose:
      body = createShapedObject(world, levelPosition, shape, kind, launch, launchPositiveX, looseRecipe);
      break;
    case ObjectKind::Spawner:
      body = createShapedObject(world, levelPosition, shape, kind, launch, launchPositiveX, spawnerRecipe);
      break;
    case ObjectKind::Player:
      body = createPlayer(world, levelPosition, launch, launchPositiveX);
      break;
    // Goals come here too: a goal is a static block whose kind makes BeginContact set playerWon
    // when the ball touches it.
    default:
      body = createBlock(world, levelPosition, kind, launch, launchPositiveX);
      break;
  }
  // The player's ball and axle count as one object, and a refused shape does not count.
  if (body != nullptr) {
    ++world.objectCount;
  }
  return body;
}

/*
 * Seeds the random engine and builds, fills and frees the game world. createWorld makes the
 * physics world, then the borders, then has resetRun start the run, and attaches the contact
 * listener last. Object bodies carry a heap-allocated tag that Box2D knows only as an integer, so
 * both ways of destroying them free it here.
 */
#include "world/game_world.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "world/collision_categories.h"
#include "world/object_factory.h"
#include "world/simulation_step.h"

bool playerWon = false;
bool playerLost = false;
float winTime = 0.0f;

std::optional<std::uint32_t> seedFromText(const char* text) {
  // strtoull would take leading spaces and a sign, even turning "-1" into a huge number; asking
  // for a digit first refuses these and the empty text.
  if (text == nullptr || !std::isdigit(static_cast<unsigned char>(text[0]))) return std::nullopt;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
  // refuse a good seed.
  errno = 0;
  const unsigned long long seed = std::strtoull(text, &end, 10);
  // "12x" stops at the x and is refused; 4294967295 passes, 4294967296 does not.
  if (*end != '\0' || errno == ERANGE || seed > UINT32_MAX) return std::nullopt;
  return static_cast<std::uint32_t>(seed);
}

// Must stay above randomEngine: globals of one file are initialised in the order they are defined.
const std::uint32_t randomEngineSeed = [] {
  const std::optional<std::uint32_t> fixed = seedFromText(std::getenv("SHAFTBALL_SEED"));
  return fixed ? *fixed : std::random_device{}();
}();
std::mt19937 randomEngine{randomEngineSeed};

namespace {

void addBorder(GameWorld& world, const b2Vec2& vertex1, const b2Vec2& vertex2) {
  b2BodyDef bodyDef;
  bodyDef.type = b2_staticBody;
  // The body stands on the level's bottom edge, so y = 0 in the vertices is the floor. Gravity is
  // positive, y grows downwards, and the walls therefore rise to -wallHeight.
  bodyDef.position.Set(0.0f, world.levelHeight * world.metresPerPixel);
  bodyDef.angle = 0.0f;
  b2Body* const body = world.physicsWorld->CreateBody(&bodyDef);

  b2EdgeShape edge;
  edge.SetTwoSided(vertex1, vertex2);
  b2FixtureDef fixtureDef;
  fixtureDef.shape = &edge;
  fixtureDef.friction = 0.01f;
  fixtureDef.restitution = 0.0f;
  fixtureDef.density = 0.0f;
  fixtureDef.isSensor = false;
  fixtureDef.filter.categoryBits = CollisionCategory::Border;
  fixtureDef.filter.maskBits = CollisionCategory::All;
  fixtureDef.filter.groupIndex = 0;
  body->CreateFixture(&fixtureDef);
}

}  // namespace

void createBorders(GameWorld& world) {
  const float frameWidth = world.levelWidth * world.metresPerPixel;
  // The walls rise twenty frames (190 m), far above the goals some four and a half frames
  // up, so that neither the ball nor a thrown object ever passes over one.
  const float wallHeight = world.levelHeight * world.metresPerPixel * 20;
  // The floor overshoots both walls, from half a frame left of the frame to a whole frame right of
  // it, leaving no gap at the corners.
  addBorder(world, b2Vec2(-frameWidth * 0.5f, 0.0f), b2Vec2(frameWidth * 2, 0.0f));
  addBorder(world, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, -wallHeight));
  addBorder(world, b2Vec2(frameWidth, 0.0f), b2Vec2(frameWidth, -wallHeight));
}

void placePlayer(GameWorld& world) {
  createObject(world, 500.0f, 500.0f, ShapeType::Circle, ObjectKind::Player, false, false);
}

void createWorld(WorldPtr& worldSlot) {
  // In the slot from the start, so an exception further down still frees the half-built world.
  worldSlot.reset(new GameWorld());
  GameWorld* const world = worldSlot.get();
  world->physicsWorld = std::make_unique<b2World>(b2Vec2(0.0f, 9.81f));
  createBorders(*world);
  // The first run starts as every later one does, on a world with nothing in it yet.
  resetRun(*world);
  world->physicsWorld->SetContactListener(&world->contactListener);
}

void destroyObject(GameWorld& world, b2Body* body) {
  delete bodyTag(body);
  // DestroyBody can report ending contacts to the listener; a zero here keeps the freed tag out of
  // its reach.
  body->GetUserData().pointer = 0;
  world.physicsWorld->DestroyBody(body);
  --world.objectCount;
}

void destroyWorld(GameWorld* world) {
  if (world == nullptr) {
    return;
  }
  // Null when construction failed before the physics world was made.
  if (world->physicsWorld) {
    for (b2Body* body = world->physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
      delete bodyTag(body);
      body->GetUserData().pointer = 0;
    }
    // Ended before the record: members die in reverse order, so contactListener would otherwise go
    // before the world that points to it.
    world->physicsWorld.reset();
  }
  delete world;
}

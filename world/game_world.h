#pragma once
// The world record: the Box2D world, the drawing entries and spawn queue, the view and
// the player's controls, and the conversions between level and render pixels.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "world/game_events.h"
#include "world/object_kinds.h"
#include "world/physics_callbacks.h"
#include "world/run_state.h"
#include "world/world_units.h"

// The record's fixed arrays (the drawing entries, the bodies they were made from and the
// spawn queue) have this many entries; the factory makes no object beyond it, which is what
// keeps every index into them in range.
constexpr int32_t objectLimit = 25000;

// One drawn object, in render pixels once sizeShapeInstance has completed it.
struct ShapeInstance {
  float width;
  float height;
  float boundWidth;
  float boundHeight;
  float scaleX;
  float scaleY;
  float offsetX;
  float phase;
  int32_t shape;
  int32_t subKind;
  int32_t kindBase;
  float x;
  float y;
  float angle;
};

// One queued factory call; x and y are placement coordinates.
struct SpawnRequest {
  float x;
  float y;
  int32_t shape;
  int32_t kind;
  bool launch;
  bool launchPositiveX;
};

// User data of every object body; owned by the body and freed with it.
struct BodyTag {
  int32_t shape;
  int32_t kind;
  float phase;
  float lastSpawnTime;
  bool launch;
  bool launchPositiveX;
  bool removed;
};

struct GameWorld {
  int32_t levelWidth = levelFrameWidth;
  int32_t levelHeight = levelFrameHeight;
  ShapeInstance shapes[objectLimit] = {};
  SpawnRequest spawnQueue[objectLimit] = {};
  int32_t objectCount = 0;
  int32_t shapeCount = 0;
  int32_t spawnCount = 0;
  float renderWidth = static_cast<float>(layoutPictureWidth);
  float renderHeight = static_cast<float>(layoutPictureHeight);
  float aimAngle = 0.0f;
  float playerScreenX = 0.0f;
  float playerScreenY = 0.0f;
  float scroll = 0.0f;
  bool jumpRequested = false;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  bool charging = false;
  float power = 0.0f;
  float blastScreenX = 0.0f;
  float blastScreenY = 0.0f;
  bool blastGrowing = false;
  float blast = 0.0f;
  float blastMax = 1.0f;
  float jumpChargeMax = 1.0f;
  float jumpCharge1 = 1.0f;
  float jumpCharge2 = 0.0f;
  float pixelsPerMetre = levelPixelsPerMetre;
  float metresPerPixel = 1.0f / levelPixelsPerMetre;
  float maxTimeStep = 0.1f;
  int32_t velocityIterations = 6;
  int32_t positionIterations = 3;
  bool resetPending = false;
  std::unique_ptr<b2World> physicsWorld;
  b2RevoluteJoint* playerMotor = nullptr;
  float blastX = 0.0f;
  float blastY = 0.0f;
  bool chargeLocked = false;
  float playerX = 0.0f;
  float playerY = 0.0f;
  // What the steps of a frame did that can be heard; the frame hands it on and clears it.
  GameEvents events;
  box2dhelper_uni::MContactListener contactListener{events};
  // The body each drawing entry of the last step was made from, entry by entry: what
  // matches an object across two steps, since the walk fills the entries in list order.
  uintptr_t shapeBodies[objectLimit] = {};
};

inline BodyTag* bodyTag(b2Body* body) {
  return reinterpret_cast<BodyTag*>(body->GetUserData().pointer);
}

// Level pixels to render pixels. The frame fills the picture's height and keeps its aspect.
inline float frameAspect(const GameWorld& world) {
  return static_cast<float>(world.levelWidth) / static_cast<float>(world.levelHeight);
}

inline float computeScaleX(const GameWorld& world) {
  return frameAspect(world) * world.renderHeight / static_cast<float>(world.levelWidth);
}

inline float computeScaleY(const GameWorld& world) {
  return world.renderHeight / static_cast<float>(world.levelHeight);
}

inline void updateScales(GameWorld& world) {
  world.scaleX = computeScaleX(world);
  world.scaleY = computeScaleY(world);
}

// Centres the frame horizontally; negative when the picture is narrower than the frame.
inline float horizontalOffset(const GameWorld& world) {
  const float frameRenderWidth = frameAspect(world) * world.renderHeight;
  const float spare = world.renderWidth - frameRenderWidth;
  return static_cast<float>(spare * 0.5);
}

// Placement (from the picture's left and bottom edges) to level pixels; the scroll plays no part.
inline b2Vec2 placementToLevel(const GameWorld& world, float px, float py) {
  const double offsetX = horizontalOffset(world);
  const float fromFrameEdge = static_cast<float>(px - offsetX);
  return b2Vec2(static_cast<float>(world.levelWidth) - fromFrameEdge / world.scaleX,
                static_cast<float>(world.levelHeight) - py / world.scaleY);
}

// Metres of the physics world to level pixels, and back.
inline float metresToLevel(const GameWorld& world, float metres) { return world.pixelsPerMetre * metres; }
inline b2Vec2 metresToLevel(const GameWorld& world, const b2Vec2& metres) { return world.pixelsPerMetre * metres; }
inline float levelToMetres(const GameWorld& world, float levelPixels) { return levelPixels * world.metresPerPixel; }
inline b2Vec2 levelToMetres(const GameWorld& world, const b2Vec2& levelPixels) {
  return world.metresPerPixel * levelPixels;
}

// A level y as a height above the floor line, the level frame's bottom edge at
// `levelHeight`, in level pixels; and back.
inline float heightAboveFloor(float levelY, float levelHeight) { return std::fabs(levelY - levelHeight); }
inline float levelYAtHeight(float height, float levelHeight) { return levelHeight - height; }
// Where a body's centre stands above the floor line.
inline float centreAboveFloor(const GameWorld& world, const b2Body& body) {
  return heightAboveFloor(metresToLevel(world, body.GetWorldCenter().y), static_cast<float>(world.levelHeight));
}

// Level pixels to render pixels (from the picture's right and top edges).
inline b2Vec2 levelToRender(const GameWorld& world, float x, float y) {
  return b2Vec2(world.scaleX * x + horizontalOffset(world), world.scaleY * (y + world.scroll));
}

// Places the player's ball where every run starts it: placement (500, 500) on the
// layout picture.
void placePlayer(GameWorld& world);
// Frees every tag, every body, the physics world and the record.
void destroyWorld(GameWorld* world);

struct WorldDeleter {
  void operator()(GameWorld* world) const { destroyWorld(world); }
};
// The owner of a world: whatever leaves its scope, an exception too, frees it with destroyWorld.
using WorldPtr = std::unique_ptr<GameWorld, WorldDeleter>;

// Builds the record with borders, level and player, and stores it in the slot.
void createWorld(WorldPtr& worldSlot);
// The floor and the two walls.
void createBorders(GameWorld& world);
// Frees the body's tag, destroys the body and counts the object out.
void destroyObject(GameWorld& world, b2Body* body);

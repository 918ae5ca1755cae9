#pragma once

#include <memory>
#include <vector>

#include "world/game_world.h"
#include "world/object_factory.h"
#include "world/simulation_step.h"

// The flags are globals and would otherwise carry one world's outcome into the next.
inline void clearRunOutcome() {
  playerWon = false;
  playerLost = false;
  winTime = 0.0f;
}

// The world as the game builds it: borders, level and player.
inline WorldPtr makeGameWorld() {
  WorldPtr world;
  createWorld(world);
  return world;
}

// Borders only, no level and no player: the least world most behaviours need.
inline WorldPtr makeBareWorld(const b2Vec2& gravity = b2Vec2(0.0f, 9.81f)) {
  WorldPtr world(new GameWorld());
  updateScales(*world);
  // The physics world has to exist before any border body can be added to it.
  world->physicsWorld = std::make_unique<b2World>(gravity);
  createBorders(*world);
  // Box2D keeps only the pointer; the listener is a member of the heap-held world, so its address
  // stays valid when the WorldPtr moves.
  world->physicsWorld->SetContactListener(&world->contactListener);
  clearRunOutcome();
  return world;
}

// The placement the factory turns into this level point.
inline b2Vec2 placementOf(const GameWorld& world, float levelX, float levelY) {
  // Both axes are mirrored and scaled: in a level 760 high, y 600 at scaleY 1.0105263 becomes
  // about 161.7.
  return b2Vec2((world.levelWidth - levelX) * world.scaleX + horizontalOffset(world),
                (world.levelHeight - levelY) * world.scaleY);
}

inline b2Body* placeAtLevel(GameWorld& world, float levelX, float levelY, int32_t shape, int32_t kind,
                            bool launch = false, bool launchPositiveX = false) {
  const b2Vec2 placement = placementOf(world, levelX, levelY);
  return createObject(world, placement.x, placement.y, shape, kind, launch, launchPositiveX);
}

inline b2Vec2 levelPositionOf(const GameWorld& world, const b2Body* body) {
  return metresToLevel(world, body->GetPosition());
}

inline void moveToLevel(const GameWorld& world, b2Body* body, float levelX, float levelY) {
  body->SetTransform(levelToMetres(world, b2Vec2(levelX, levelY)), 0.0f);
}

// Bodies that carry a tag, oldest first.
inline std::vector<b2Body*> objectBodies(GameWorld& world) {
  std::vector<b2Body*> bodies;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (bodyTag(body) != nullptr) {
      // Box2D lists the newest body first, so inserting at the front restores the order of
      // creation.
      bodies.insert(bodies.begin(), body);
    }
  }
  return bodies;
}

inline int32_t bodyCount(GameWorld& world) {
  return world.physicsWorld->GetBodyCount();
}

// Returns the newest match when several bodies share the kind, and null when there is none.
inline b2Body* findKind(GameWorld& world, int32_t kind) {
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    const BodyTag* const tag = bodyTag(body);
    if (tag != nullptr && tag->kind == kind) {
      return body;
    }
  }
  return nullptr;
}

inline bool isInWorld(GameWorld& world, const b2Body* wanted) {
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    // Only addresses are compared, so the wanted body may already have been destroyed.
    if (body == wanted) {
      return true;
    }
  }
  return false;
}

constexpr float frameDt = 1.0f / 60.0f;

// One frame at 60 fps with no input, as the frame driver hands it over.
inline void stepFrame(GameWorld& world, double t, bool paused = false, bool buttonDown = false) {
  stepWorld(world, paused, 60.0f, t, 0.0f, 0.0f, buttonDown);
}

/*
 * Keeps the bounded list of audible events and derives the rolling speed from the ball's contacts.
 */
#include "world/game_events.h"

#include <cmath>

#include "world/game_world.h"

bool isImpact(GameEventKind kind) {
  return kind == GameEventKind::BallImpact || kind == GameEventKind::BoxImpact;
}

void appendGameEvent(GameEvents& events, GameEventKind kind, const b2Vec2& position, float strength) {
  // Both limits are compared with the total count: at 200 entries an impact is dropped, while a
  // jump is still stored.
  const int32_t limit = isImpact(kind) ? impactEventLimit : gameEventLimit;
  if (events.count >= limit) {
    return;
  }
  events.list[events.count++] = GameEvent{kind, position.x, position.y, strength};
}

void clearGameEvents(GameEvents& events) {
  events.count = 0;
}

float playerRollingSpeed(const GameWorld& world) {
  if (world.playerMotor == nullptr) {
    return 0.0f;
  }
  const b2Body* const ball = world.playerMotor->GetBodyB();
  // Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching test.
  for (const b2ContactEdge* edge = ball->GetContactList(); edge != nullptr; edge = edge->next) {
    if (edge->contact->IsTouching()) {
      return std::fabs(ball->GetAngularVelocity());
    }
  }
  return 0.0f;
}

#include "world/physics_callbacks.h"

#include "world/game_world.h"

namespace box2dhelper_uni {

void MContactListener::BeginContact(b2Contact* contact) {
  const BodyTag* const tagA = bodyTag(contact->GetFixtureA()->GetBody());
  const BodyTag* const tagB = bodyTag(contact->GetFixtureB()->GetBody());
  if (tagA == nullptr || tagB == nullptr) {
    return;
  }
  const bool playerTouches = tagA->kind == ObjectKind::Player || tagB->kind == ObjectKind::Player;
  const bool goalTouched = isGoal(tagA->kind) || isGoal(tagB->kind);
  if (playerTouches && goalTouched) {
    playerWon = true;
  }
}

bool MyQueryCallback::ReportFixture(b2Fixture* fixture) {
  bodies.push_back(fixture->GetBody());
  return true;
}

}  // namespace box2dhelper_uni

#include "world/physics_callbacks.h"

#include "world/game_events.h"
#include "world/game_world.h"

namespace box2dhelper_uni {

namespace {

// A body resting on another closes in by about g × dt per step (0.16 m/s at 60 steps a second);
// a drop of a few centimetres already closes faster than this.
constexpr float strikeSpeed = 0.6f;  // m/s
constexpr float impactImpulse = 0.1f;  // N s; a box striking at the strike speed gives 0.18
constexpr double soundedCooldown = 0.12;  // s

// Only the moving objects of the game sound: the player's ball and the loose objects.
bool canSound(const BodyTag* tag) {
  return tag != nullptr && (tag->kind == ObjectKind::Player || tag->kind == ObjectKind::Loose);
}

bool isHeavy(const BodyTag* tag) {
  return tag != nullptr && tag->kind == ObjectKind::Loose && tag->shape != ShapeType::Circle;
}

// The fastest closing speed over the points that were not in the old manifold.
float strikeSpeedOf(b2Contact* contact, const b2Manifold* oldManifold) {
  b2PointState before[b2_maxManifoldPoints];
  b2PointState now[b2_maxManifoldPoints];
  b2GetPointStates(before, now, oldManifold, contact->GetManifold());
  if (now[0] != b2_addState && now[1] != b2_addState) {
    return 0.0f;
  }
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  const b2Body* const bodyA = contact->GetFixtureA()->GetBody();
  const b2Body* const bodyB = contact->GetFixtureB()->GetBody();
  float fastest = 0.0f;
  for (int32_t i = 0; i < contact->GetManifold()->pointCount; ++i) {
    if (now[i] != b2_addState) {
      continue;
    }
    const b2Vec2 relative = bodyA->GetLinearVelocityFromWorldPoint(manifold.points[i]) -
                            bodyB->GetLinearVelocityFromWorldPoint(manifold.points[i]);
    // The normal points from A to B, so A closing on B is a positive speed.
    fastest = b2Max(fastest, b2Dot(relative, manifold.normal));
  }
  return fastest;
}

}  // namespace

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

void MContactListener::startStep(double t) {
  watch.strikeCount = 0;
  watch.now = t;
}

void MContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
  if (watch.strikeCount >= ImpactWatch::strikeLimit) {
    return;
  }
  if (strikeSpeedOf(contact, oldManifold) >= strikeSpeed) {
    watch.strikes[watch.strikeCount++] = contact;
  }
}

void MContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  // Nearly every call ends here: resting and sliding contacts struck nothing this step.
  if (watch.strikeCount == 0) {
    return;
  }
  int32_t strike = 0;
  while (strike < watch.strikeCount && watch.strikes[strike] != contact) {
    ++strike;
  }
  if (strike == watch.strikeCount) {
    return;
  }
  // Told once, though a contact solved again in the same step reports again.
  watch.strikes[strike] = watch.strikes[--watch.strikeCount];

  float total = 0.0f;
  for (int32_t i = 0; i < impulse->count; ++i) {
    total += impulse->normalImpulses[i];
  }
  if (total < impactImpulse) {
    return;
  }
  b2Body* const bodyA = contact->GetFixtureA()->GetBody();
  b2Body* const bodyB = contact->GetFixtureB()->GetBody();
  const BodyTag* const tagA = bodyTag(bodyA);
  const BodyTag* const tagB = bodyTag(bodyB);
  const bool soundsA = canSound(tagA);
  const bool soundsB = canSound(tagB);
  if (!soundsA && !soundsB) {
    return;
  }
  // A body that has just sounded stays quiet a moment, but what strikes it fresh is heard.
  if ((!soundsA || coolingDown(bodyA)) && (!soundsB || coolingDown(bodyB))) {
    return;
  }
  if (soundsA) {
    noteSounded(bodyA);
  }
  if (soundsB) {
    noteSounded(bodyB);
  }
  const GameEventKind kind =
      isHeavy(tagA) || isHeavy(tagB) ? GameEventKind::BoxImpact : GameEventKind::BallImpact;
  appendGameEvent(events, kind, (soundsA ? bodyA : bodyB)->GetWorldCenter(), total);
}

bool MContactListener::coolingDown(const b2Body* body) const {
  for (const SoundedBody& sounded : watch.sounded) {
    const double since = watch.now - sounded.time;
    // A reset sends the game time back; what sounded in the old run does not count.
    if (sounded.body == body && since >= 0.0 && since < soundedCooldown) {
      return true;
    }
  }
  return false;
}

void MContactListener::noteSounded(const b2Body* body) {
  watch.sounded[watch.soundedNext] = SoundedBody{body, watch.now};
  watch.soundedNext = (watch.soundedNext + 1) % ImpactWatch::soundedLimit;
}

bool MyQueryCallback::ReportFixture(b2Fixture* fixture) {
  bodies.push_back(fixture->GetBody());
  return true;
}

}  // namespace box2dhelper_uni

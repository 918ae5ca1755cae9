#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

struct GameEvents;

namespace box2dhelper_uni {

// A body that sounded an impact, and when.
struct SoundedBody {
  const b2Body* body;
  double time;
};

// What the listener keeps between the two halves of a step's contact work: the contacts that
// struck this step (PreSolve), waiting for their impulse (PostSolve), and the bodies that
// sounded lately.
struct ImpactWatch {
  static constexpr int32_t strikeLimit = 64;
  static constexpr int32_t soundedLimit = 64;
  const b2Contact* strikes[strikeLimit] = {};
  int32_t strikeCount = 0;
  SoundedBody sounded[soundedLimit] = {};
  int32_t soundedNext = 0;
  double now = 0.0;  // game time of the step
};

// Notices the player's ball touching a goal, and tells the impacts that can be heard: a contact
// point that is new and closing fast, whose impulse then passes a threshold, on bodies that have
// not sounded a moment ago. Resting contacts and stacks keep their points from step to step, so
// they stay silent.
class MContactListener : public b2ContactListener {
 public:
  explicit MContactListener(GameEvents& worldEvents) : events(worldEvents) {}

  void BeginContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  // Called before each physics step, with its game time.
  void startStep(double t);

  GameEvents& events;
  ImpactWatch watch;

 private:
  bool coolingDown(const b2Body* body) const;
  void noteSounded(const b2Body* body);
};

// Collects the body of every fixture whose box overlaps the query box.
class MyQueryCallback : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override;

  std::vector<b2Body*> bodies;
};

}  // namespace box2dhelper_uni

#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace box2dhelper_uni {

// Notices the player's ball touching a goal; every other contact event is left alone.
class MContactListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
};

// Collects the body of every fixture whose box overlaps the query box.
class MyQueryCallback : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override;

  std::vector<b2Body*> bodies;
};

}  // namespace box2dhelper_uni

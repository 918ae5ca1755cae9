#pragma once
// What an object is (its kind code) and how it is shaped, with the sizes the bodies and
// their drawing entries share.
#include <cstdint>

// Kind codes of objects. Every value not named here (and below Goal) is a static block
// whose look depends on the value.
namespace ObjectKind {
constexpr int32_t Loose = 0;
constexpr int32_t Spawner = 9;
constexpr int32_t Player = 10;
constexpr int32_t Goal = 100;  // and every kind above it
}  // namespace ObjectKind

namespace ShapeType {
constexpr int32_t Triangle = 0;
constexpr int32_t Box = 1;
constexpr int32_t Circle = 2;
}  // namespace ShapeType

inline bool isGoal(int32_t kind) {
  return kind >= ObjectKind::Goal;
}

// Object sizes in level pixels, shared by the bodies and their drawing entries.
constexpr float objectSize = 44.0f;  // loose objects and spawners
constexpr float blockSize = 50.0f;
constexpr float playerDiameter = 90.0f;

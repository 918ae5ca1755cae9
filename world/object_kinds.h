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

// A drawing entry holds its kind as a base and the rest: base 100 above 100, 10 above 10,
// else 0, so 104 is 100 + 4, 12 is 10 + 2, 100 is 10 + 90 and 10 is 0 + 10. A macro, so that
// the shape program is handed this very text (render/shader_defines.cpp).
#define KIND_BASE_OF(kind) ((kind) > 100 ? 100 : ((kind) > 10 ? 10 : 0))

inline int32_t kindBaseOf(int32_t kind) { return KIND_BASE_OF(kind); }

// A static block's kind below 100 is a piece and a pair of looks: the units digit tells the
// piece, the tens digit the pair (0 the stone and ground, 10 the conduits and platforms).
// Strips run sideways and pillars up and down; an end closes its outer side.
namespace BlockPiece {
constexpr int32_t PillarMiddle = 1;
constexpr int32_t StripMiddle = 2;
constexpr int32_t StripRightEnd = 3;
constexpr int32_t StripLeftEnd = 4;
constexpr int32_t JointLeft = 5;  // of a strip, beside a pillar
constexpr int32_t JointRight = 6;
constexpr int32_t PillarRightEnd = 7;
constexpr int32_t PillarLeftEnd = 8;
constexpr int32_t UpperPair = 10;
}  // namespace BlockPiece

inline bool isGoal(int32_t kind) {
  return kind >= ObjectKind::Goal;
}

// Object sizes in level pixels, shared by the bodies and their drawing entries.
constexpr float objectSize = 44.0f;  // loose objects and spawners
constexpr float blockSize = 50.0f;
constexpr float playerDiameter = 90.0f;
// What the square drawn around a loose object, a spawner or the ball has beyond it.
constexpr double boundMargin = 8.0;

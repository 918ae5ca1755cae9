#pragma once
// The units the world is measured in, and the picture the level is laid out for.
#include <cstdint>

// Level pixels a metre of the physics world spans.
constexpr float levelPixelsPerMetre = 80.0f;

// The level frame, in level pixels.
constexpr int32_t levelFrameWidth = 1360;
constexpr int32_t levelFrameHeight = 760;

// The picture, in render pixels, that every run's level and player are placed for,
// whatever the window's size; the window also opens at this size.
constexpr int32_t layoutPictureWidth = 1366;
constexpr int32_t layoutPictureHeight = 768;

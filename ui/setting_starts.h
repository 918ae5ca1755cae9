#pragma once
// What the settings show at start. A reset puts the maximum resolution and the
// resolution scale back to theirs.
#include "render/core/render_size.h"

// The longest render side allowed, in render pixels.
constexpr int maxResolutionAtStart = 4096;
constexpr ResolutionScaleIndex resolutionScaleAtStart = ScaleOne;
// The frame rate the physics step assumes, and the rate taken as measured until a
// first measurement.
constexpr int targetFpsAtStart = 60;
// The shader quality's index, "Low".
constexpr int qualityLevelAtStart = 2;
// How loud the game plays, in percent.
constexpr float soundVolumePercentAtStart = 70.0f;

#pragma once
// The roles of the off-screen pictures and the two sets that differ only in filtering.
#include "render/render_target.h"

// Every target is first made at this size, in render pixels; the first frame brings it
// to the render size.
constexpr int startTargetWidth = 1280;
constexpr int startTargetHeight = 720;

enum class TargetRole { Pause, Fxaa, Copy, Grays, Shape };

// Four of the five roles; the copy target of each set is kept beside the copy program.
struct TargetSet {
  RenderTarget pauseTarget;
  RenderTarget fxaaTarget;
  RenderTarget graysTarget;
  RenderTarget shapeTarget;
};

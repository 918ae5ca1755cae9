#pragma once
// Draws every entry of the scene into the shape target, one draw per entry.
#include "render/renderer.h"
#include "render/scene_view.h"

// w and h are the render size; t the frame's game time. Leaves depth test and
// blending off and the window as the draw target.
void drawShapes(Renderer& render, const RenderSettings& settings, const SceneView& scene, float w, float h,
                double t);

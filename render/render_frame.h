#pragma once
// One frame's picture: the shape pass, then the chain into the window.
#include "render/render_resolution.h"
#include "render/renderer.h"
#include "render/scene_view.h"

// `targetsStale`: the render size changed in the last frame, so the targets follow it first.
void renderFrame(Renderer& render, const RenderSettings& settings, const SceneView& scene, double gameTime,
                 const FrameSizes& sizes, bool targetsStale);

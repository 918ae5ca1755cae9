#pragma once
// The full-screen passes that bring the shape picture to the window.
#include "render/renderer.h"
#include "render/scene_view.h"

// Expects depth test and blending off, the window as the draw target and the
// chain's viewport set.
void postProcess(Renderer& render, const RenderSettings& settings, const SceneView& scene, double gameTime,
                 const nanogui::Vector2i& renderSize, const nanogui::Vector2i& screenSize, bool sizeDiffers);

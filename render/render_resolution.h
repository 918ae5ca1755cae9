#pragma once
// The render size of a frame from the window, the settings and the GL's limits,
// and the targets that must follow a new size.
#include "render/core/render_size.h"
#include "render/renderer.h"

// The sizes one frame draws with.
struct FrameSizes {
  nanogui::Vector2i screen;    // the part of the window that shows the picture
  nanogui::Vector2i render;    // the off-screen pictures
  nanogui::Vector2i viewport;  // the chain's
  bool sizeDiffers;
};

FrameSizes frameSizesOf(const Renderer& render, const RenderSettings& settings, const nanogui::Vector2i& window);

// Scales `size` from window pixels into the render size; returns `windowPoint` as a
// placement point.
PlacementPoint computeRenderSize(const Renderer& render, const RenderSettings& settings, nanogui::Vector2i& size,
                                 Eigen::Vector2f windowPoint);

// Asks the GL once for the largest picture it can draw into and sample.
void queryRenderSizeLimit(Renderer& render);

// Brings the three targets that only some routes use to the render size.
void followRenderSize(Renderer& render, const RenderSettings& settings, const nanogui::Vector2i& renderSize);

#pragma once
// The render size of a frame from the window, the settings and the GL's limits,
// and the targets that must follow a new size.
#include "render/renderer.h"

// The sizes one frame draws with.
struct FrameSizes {
  nanogui::Vector2i screen;    // the part of the window that shows the picture
  nanogui::Vector2i render;    // the off-screen pictures
  nanogui::Vector2i viewport;  // the chain's
  bool sizeDiffers;
};

FrameSizes frameSizesOf(const Renderer& render, const RenderSettings& settings, const nanogui::Vector2i& window);

// Scales `size` into the render size; returns `point` in render-target pixels
// measured from the left and bottom edges.
Eigen::Vector2f computeRenderSize(const Renderer& render, const RenderSettings& settings, nanogui::Vector2i& size,
                                  Eigen::Vector2f point);

// Asks the GL once for the largest picture it can draw into and sample.
void queryRenderSizeLimit(Renderer& render);

// Brings the three targets that only some routes use to the render size.
void followRenderSize(Renderer& render, const RenderSettings& settings, const nanogui::Vector2i& renderSize);

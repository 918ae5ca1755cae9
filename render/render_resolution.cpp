#include "render/render_resolution.h"

#include "render/core/render_size.h"

FrameSizes frameSizesOf(const Renderer& render, const RenderSettings& settings, const nanogui::Vector2i& window) {
  FrameSizes sizes;
  sizes.screen = screenSizeOf(window);
  sizes.render = sizes.screen;
  computeRenderSize(render, settings, sizes.render, sizes.screen.cast<float>());
  sizes.sizeDiffers = sizes.render != sizes.screen;
  sizes.viewport = chainViewport(settings.resolutionScaleIndex, sizes.render, sizes.screen);
  return sizes;
}

PlacementPoint computeRenderSize(const Renderer& render, const RenderSettings& settings, nanogui::Vector2i& size,
                                 Eigen::Vector2f windowPoint) {
  return computeRenderSize(size, windowPoint, settings.resolutionScaleIndex, settings.maxResolution,
                           render.renderSizeLimit);
}

// Asked once: the limits stay with the context for the life of the window.
void queryRenderSizeLimit(Renderer& render) {
  GLint maxTextureSize = 0;
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  render.renderSizeLimit = renderSizeLimitOf(maxTextureSize, {maxViewport[0], maxViewport[1]});
}

// The shape and grays targets follow the size through the chain's texture binds
// every frame; these three are used only on some routes, so they are resized here.
void followRenderSize(Renderer& render, const RenderSettings& settings, const nanogui::Vector2i& renderSize) {
  activeTarget(render, settings, TargetRole::Pause).bindtexture(renderSize, 0, true);
  activeTarget(render, settings, TargetRole::Fxaa).bindtexture(renderSize, 0, true);
  activeTarget(render, settings, TargetRole::Copy).bindtexture(renderSize, 0, true);
}

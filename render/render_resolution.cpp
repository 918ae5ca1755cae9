// The screen's side of the render size: the settings and GL limits it reads, and the
// targets that must follow a new size.
#include "app/game_screen.h"
#include "render/core/render_size.h"
#include "ui/widgets.h"

Eigen::Vector2f GameScreen::computeRenderSize(nanogui::Vector2i& size, Eigen::Vector2f point) const {
  return ::computeRenderSize(size, point, resolutionScale->selectedIndex(), maxResolutionValue,
                             renderSizeLimit);
}

// Asked once: the limits stay with the context for the life of the window.
void GameScreen::queryRenderSizeLimit() {
  GLint maxTextureSize = 0;
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  renderSizeLimit = renderSizeLimitOf(maxTextureSize, {maxViewport[0], maxViewport[1]});
}

// The shape and grays targets follow the size through the chain's texture binds
// every frame; these three are used only on some routes, so they are resized here.
void GameScreen::followRenderSize(const nanogui::Vector2i& renderSize) {
  activeTarget(TargetRole::Pause).bindtexture(renderSize, 0, true);
  activeTarget(TargetRole::Fxaa).bindtexture(renderSize, 0, true);
  activeTarget(TargetRole::Copy).bindtexture(renderSize, 0, true);
}

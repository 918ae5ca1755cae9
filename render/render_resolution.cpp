// The screen's side of the render size: the settings it reads and the targets
// that must follow a new size.
#include "app/game_screen.h"
#include "render/core/render_size.h"
#include "ui/widgets.h"

Eigen::Vector2f GameScreen::computeRenderSize(nanogui::Vector2i& size, Eigen::Vector2f point) const {
  return ::computeRenderSize(size, point, resolutionScale->selectedIndex(), maxResolutionValue);
}

// The shape and grays targets follow the size through the chain's texture binds
// every frame; these three are used only on some routes, so they are resized here.
void GameScreen::followRenderSize(const nanogui::Vector2i& renderSize) {
  activeTarget(TargetRole::Pause).bindtexture(renderSize, 0, true);
  activeTarget(TargetRole::Fxaa).bindtexture(renderSize, 0, true);
  activeTarget(TargetRole::Copy).bindtexture(renderSize, 0, true);
}

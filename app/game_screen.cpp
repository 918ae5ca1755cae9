#include "app/game_screen.h"

#include "app/guide_frame.h"
#include "render/render_resolution.h"
#include "render/rendering_resources.h"
#include "ui/menu_bar.h"
#include "ui/settings_window.h"
#include "ui/widgets.h"
#include "world/game_world.h"

GameScreen::GameScreen()
    : nanogui::Screen(nanogui::Vector2i(layoutPictureWidth, layoutPictureHeight), "game", /*resizable*/ true, /*fullscreen*/ false,
                      /*colorBits*/ 8, /*alphaBits*/ 8, /*depthBits*/ 24, /*stencilBits*/ 8,
                      /*nSamples*/ 0, /*glMajor*/ 3, /*glMinor*/ 3) {
  // The fields start at their initialisers; programs and targets start empty.
  createSettingsWindow(this);
  createWorld(world);
  setBackground(nanogui::Color(0.0f, 0.0f, 0.0f, 1.0f));
  buildMenuBar(*this, {[this] { togglePause(); }, [this] { requestReset(); }});
  buildSettingsRows(maxResolutionValue);
  performLayout();
  settingsWindow->setVisible(false);
  initRenderingResources(render, size());
}

GameScreen::~GameScreen() {
  releaseRenderingResources(render);
  // The world goes with the screen so that the program ends with nothing leaked.
  world.reset();
}

void GameScreen::draw(NVGcontext* ctx) {
  // Over the finished picture, at the window's resolution, under the widgets.
  drawGuidance(*this, ctx);
  // A run's figures go with the dialog that ends it, over the settings window.
  drawWidgetsDialogsLast(*this, ctx, [&] { drawDialogFigures(*this, ctx); });
  drawTooltip(ctx);
}

void GameScreen::togglePause() { togglePauseClock(clock(), paused, pauseStartTime, runStartTime); }

// A paused run is not reset: the player is told to unpause first.
void GameScreen::requestReset() {
  if (paused) {
    showUnpauseFirstDialog();
    return;
  }
  resetRequested = true;
}

RenderSettings GameScreen::renderSettings() const {
  return {fxaaEnabled->checked(),     qualityLevel->selectedIndex(), resolutionScale->selectedIndex(),
          maxResolutionValue,         linearFiltering->checked(),    paused};
}

PlacementPoint GameScreen::computeRenderSize(nanogui::Vector2i& size, Eigen::Vector2f windowPoint) const {
  return ::computeRenderSize(render, renderSettings(), size, windowPoint);
}

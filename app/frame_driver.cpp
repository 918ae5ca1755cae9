// The game's frame: reset, sizes, clock, end-of-run check, update, draw, bookkeeping.
#include <string>

#include "app/game_screen.h"
#include "app/guidance.h"
#include "app/run_end_dialogs.h"
#include "app/window_state.h"
#include "render/core/render_size.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/simulation_step.h"

bool introPending = true;

namespace {

std::string sizeText(const nanogui::Vector2i& size) {
  return std::to_string(size.x()) + " x " + std::to_string(size.y());
}

}  // namespace

void GameScreen::drawContents() {
  // No step, no passes and no next frame asked for: the loop waits for events until
  // the window comes back, and the stall rule keeps the game clock from jumping then.
  if (windowIconified(glfwWindow())) return;

  if (resetRequested) resetRun();

  const nanogui::Vector2i screen = screenSizeOf(size());
  nanogui::Vector2i renderSize = screen;
  computeRenderSize(renderSize, screen.cast<float>());
  const bool sizeDiffers = renderSize != screen;
  const nanogui::Vector2i viewport = chainViewport(resolutionScale->selectedIndex(), renderSize, screen);
  glViewport(0, 0, viewport.x(), viewport.y());

  publishResolution(renderSize, screen);
  world->renderWidth = static_cast<float>(renderSize.x());
  world->renderHeight = static_cast<float>(renderSize.y());

  measureFrameRate(clock(), fpsInterval, fpsWindowStart, fpsFrameCount, measuredFps);
  const double gameTime = advanceGameClock();

  checkRunEnd(*this, gameTime);
  frameUpdate(gameTime);
  trackSitting(*this, gameTime);
  renderFrame(gameTime, renderSize, screen, viewport, sizeDiffers);
  endFrame(renderSize);
}

void GameScreen::resetRun() {
  winDialogShown = false;
  loseDialogShown = false;
  playerWon = false;
  playerLost = false;
  maxResolution->setValue(4096);
  resolutionScale->setSelectedIndex(ScaleOne);
  runStartTime = clock() - stallTime;
  lastGameTime = 0.0;
  // resetRequested stays set until the end of the frame so the world sees it.
}

void GameScreen::publishResolution(const nanogui::Vector2i& renderSize,
                                   const nanogui::Vector2i& screen) {
  currentResolutionBox->setValue(sizeText(renderSize));
  currentResolutionBox->setTooltip("Screen " + sizeText(screen));
}

double GameScreen::advanceGameClock() {
  const double runTime = advanceRunTime(clock, paused, pauseStartTime, runStartTime, maxFrameGap,
                                        lastGameTime, stallTime);
  return applyIntroOffset(runTime, introPending, introOffset);
}

void GameScreen::frameUpdate(double gameTime) {
  maxResolutionValue = maxResolution->value();
  world->resetPending = resetRequested;
  if (fpsAutodetect->checked())
    targetFps->setValue(autodetectedTargetFps(targetFps->value(), measuredFps));
  fpsNowLabel->setCaption(std::to_string(static_cast<int>(measuredFps)));
  runSteps(gameTime, static_cast<float>(targetFps->value()));
}

// The target frame rate is the physics' step rate: the frame runs as many steps as the
// game time that passed holds, so the game keeps its speed at any real frame rate.
void GameScreen::runSteps(double gameTime, float fps) {
  const double dt = frameTimeStep(*world, fps);
  const StepSchedule schedule = scheduleSteps(stepClock, gameTime, dt, resetRequested, paused);
  for (int i = 0; i < schedule.count; ++i) {
    // A click shorter than the gap between two steps still reaches the first of them.
    const bool buttonDown = leftMouseDown || (i == 0 && leftMousePressed);
    stepWorld(*world, paused, fps, schedule.firstTime + i * dt, cursorRenderPos.x(),
              cursorRenderPos.y(), buttonDown);
    noteStep(smoothMotion, *world, dt);
  }
  if (schedule.count > 0) leftMousePressed = false;

  // Entries are in render pixels: a frame that changed the render size and owes no step
  // fills them again at the new size with a frozen step, which moves nothing.
  const Eigen::Vector2f renderSize(world->renderWidth, world->renderHeight);
  if (schedule.count == 0 && renderSize != entriesRenderSize) {
    stepWorld(*world, /*paused*/ true, fps, gameTime, cursorRenderPos.x(), cursorRenderPos.y(), false);
    noteStep(smoothMotion, *world, dt);
  }
  entriesRenderSize = renderSize;
}

void GameScreen::renderFrame(double gameTime, const nanogui::Vector2i& renderSize,
                             const nanogui::Vector2i& screen, const nanogui::Vector2i& viewport,
                             bool sizeDiffers) {
  glDisable(GL_BLEND);
  if (renderTargetsStale) followRenderSize(renderSize);
  drawShapes(static_cast<float>(renderSize.x()), static_cast<float>(renderSize.y()), gameTime);
  // The shape pass drew with its own viewport; the chain draws with the frame's.
  glViewport(0, 0, viewport.x(), viewport.y());
  postProcess(gameTime, renderSize, screen, sizeDiffers);
}

void GameScreen::endFrame(const nanogui::Vector2i& renderSize) {
  const double runTime = clock() - runStartTime - stallTime;
  resetRequested = runTimeExpired(runTime, paused);
  renderTargetsStale = renderSize != lastRenderSize;
  lastRenderSize = renderSize;
  if (!paused) lastGameTime = clock() - runStartTime - stallTime;
  glfwPostEmptyEvent();
}

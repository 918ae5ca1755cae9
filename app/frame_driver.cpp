// The game's frame: reset, sizes, clock, end-of-run check, update, draw, bookkeeping.
#include <string>

#include "app/game_screen.h"
#include "app/guide_frame.h"
#include "app/music_facts.h"
#include "app/roll.h"
#include "app/run_end_dialogs.h"
#include "app/window_state.h"
#include "render/core/render_size.h"
#include "audio/music_frame.h"
#include "render/render_frame.h"
#include "ui/setting_starts.h"
#include "ui/settings_window.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/run_end.h"
#include "world/simulation_step.h"

bool introPending = true;

// Minimised, nothing of the game or its widgets can be seen: no frame, no widgets and no
// swap, so the toolkit's refresh costs next to nothing until the window comes back; the
// game's sounds wait with it.
void GameScreen::drawAll() {
  if (windowIconified(glfwWindow())) {
    holdFrameSounds(sounds);
    return;
  }
  nanogui::Screen::drawAll();
}

void GameScreen::drawContents() {
  // No step, no passes and no next frame asked for: the loop waits for events until
  // the window comes back, and the stall rule keeps the game clock from jumping then.
  if (windowIconified(glfwWindow())) {
    holdFrameSounds(sounds);
    return;
  }

  if (takePadRestart(pad)) requestReset();
  if (resetRequested) {
    // The run that ends is offered as the ghost while its outcome still stands.
    offerGhostRun(ghostRace, sitting, playerWon && winDialogShown, static_cast<float>(world->levelHeight));
    restartRun();
  }
  // Taken once: nothing changes a setting within the frame.
  const RenderSettings settings = renderSettings();

  const FrameSizes sizes = frameSizesOf(render, settings, framebufferSize(*this));
  glViewport(0, 0, sizes.viewport.x(), sizes.viewport.y());

  showResolution(sizes.render, sizes.screen);
  world->renderWidth = static_cast<float>(sizes.render.x());
  world->renderHeight = static_cast<float>(sizes.render.y());

  measureFrameRate(clock(), fpsInterval, fpsWindowStart, fpsFrameCount, measuredFps);
  const double gameTime = advanceGameClock();

  checkRunEnd(*this, gameTime);
  keepDialogsInView(*this, dialogView);
  followPad(gameTime);
  frameUpdate(gameTime);
  playFrameMusic(sounds, *world, musicFactsOf(*this, gameTime), paused, musicVolume->value());
  playFrameSounds(sounds, *world, gameTime, paused, soundVolume->value());
  noteRun(gameTime);
  renderFrame(render, settings, sceneToDraw(), gameTime, sizes, renderTargetsStale);
  endFrame(sizes.render);
}

void GameScreen::restartRun() {
  restartRunEnd(winDialogShown, loseDialogShown);
  // The two settings that can make the picture too heavy for the machine come back with
  // the run: a player stuck with a size it cannot draw gets a usable picture from Reset.
  maxResolution->setValue(maxResolutionAtStart);
  resolutionScale->setSelectedIndex(resolutionScaleAtStart);
  restartRunClock(clock(), stallTime, runStartTime, lastGameTime);
  // A click made before the reset is not the new run's; a button still held is.
  leftMousePressed = false;
  pad.chargePressed = false;
  // resetRequested stays set until the end of the frame so the world sees it.
}

// What the run did this frame goes to the sitting's record, and from there to the split
// against the ghost.
void GameScreen::noteRun(double gameTime) {
  const BallRest ball = ballRestOf(*world);
  // A win counts once its dialog has taken the time.
  noteRunFrame(sitting, {resetRequested, introOffset == 0.0f, gameTime, ball.height, ball.atRest, playerLost,
                         playerWon && winDialogShown, winTime});
  noteGhostSplit(ghostRace, resetRequested, sitting, gameTime);
}

double GameScreen::advanceGameClock() {
  frameRunTime = advanceRunTime(clock, paused, pauseStartTime, runStartTime, maxFrameGap,
                                lastGameTime, stallTime);
  return applyIntroOffset(frameRunTime, introPending, introOffset);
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
  // However small the step, the frame ends in time for the picture and the player's keys.
  const int ran = runStepsWithin(schedule, clock, kStepBudget, [&](int i) {
    // A click shorter than the gap between two steps still reaches the first of them.
    const bool buttonDown = chargeHeld() || (i == 0 && (leftMousePressed || pad.chargePressed));
    const double t = schedule.firstTime + i * dt;
    const bool rebuilds = i == 0 && resetRequested;
    rollBeforeStep(roll, t, rebuilds, *world->playerMotor);
    const PlacementPoint aim = aimRenderPos();
    stepWorld(*world, paused, fps, t, aim.x(), aim.y(), buttonDown);
    rollAfterStep(roll, t, rebuilds);
    noteStep(smoothMotion, *world, dt);
    noteGhostStep(ghostRace, *world, t, paused);
  });
  dropUnrunSteps(schedule.count - ran, dt, stepClock, stallTime, frameRunTime);
  stepsRun = ran;
  if (schedule.count > 0) {
    leftMousePressed = false;
    pad.chargePressed = false;
  }

  // Entries are in render pixels: a frame that changed the render size and owes no step
  // fills them again at the new size with a frozen step, which moves nothing.
  const Eigen::Vector2f renderSize(world->renderWidth, world->renderHeight);
  if (schedule.count == 0 && renderSize != smoothMotion.entriesRenderSize) {
    const PlacementPoint aim = aimRenderPos();
    stepWorld(*world, /*paused*/ true, fps, gameTime, aim.x(), aim.y(), false);
    noteStep(smoothMotion, *world, dt);
  }
  smoothMotion.entriesRenderSize = renderSize;
}

// The world between its last two steps, not the last step's entries alone.
SceneView GameScreen::sceneToDraw() {
  SceneView scene = sceneOf(*world);
  smoothMotion.drawn = motionToDraw(smoothMotion, *world, stepClock, paused);
  scene.shapes = smoothMotion.drawn.entries;
  scene.shapeCount = smoothMotion.drawn.count;
  return scene;
}

void GameScreen::endFrame(const nanogui::Vector2i& renderSize) {
  resetRequested = runTimeExpired(frameRunTime, paused);
  renderTargetsStale = renderSize != lastRenderSize;
  lastRenderSize = renderSize;
  recordFrameRunTime(paused, frameRunTime, lastGameTime);
  glfwPostEmptyEvent();
}

#pragma once
// The program's one screen: the window, the game clock, the world, the shader
// programs and render targets, and every frame and input callback.
#include <nanogui/screen.h>

#include "app/core/game_clock.h"
#include "app/pad_link.h"
#include "app/ghost_race.h"
#include "app/open_dialogs.h"
#include "app/smooth_motion.h"
#include "render/core/render_size.h"
#include "audio/frame_sounds.h"
#include "render/renderer.h"
#include "render/scene_view.h"
#include "ui/core/hud_record.h"
#include "ui/core/pad_notice_fade.h"
#include "ui/setting_starts.h"
#include "world/game_world.h"


class GameScreen : public nanogui::Screen {
 public:
  GameScreen();
  ~GameScreen() override;

  bool mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) override;
  bool mouseMotionEvent(const nanogui::Vector2i& p, const nanogui::Vector2i& rel, int button,
                        int modifiers) override;
  bool keyboardEvent(int key, int scancode, int action, int modifiers) override;
  void draw(NVGcontext* ctx) override;
  void drawAll() override;
  void drawContents() override;

  void frameUpdate(double gameTime);
  // Scales `size` from window pixels into the render size with the settings as they
  // stand; returns `windowPoint` as a placement point.
  PlacementPoint computeRenderSize(nanogui::Vector2i& size, Eigen::Vector2f windowPoint) const;
  // What the passes read of the settings, from their widgets now.
  RenderSettings renderSettings() const;
  // What the passes draw: the world between its last two steps.
  SceneView sceneToDraw();

  // Menu bar actions.
  void togglePause();
  void requestReset();

  bool rightKeyHeld = false;
  bool leftKeyHeld = false;
  // The motor speed the rolls held by the keys and the pad ask for.
  float rollAsked = 0.0f;
  // The motor was put at rest (introduction or a new run) and waits for play to take the
  // roll held.
  bool rollWaitsForPlay = true;
  bool winDialogShown = false;
  bool loseDialogShown = false;
  float introOffset = 0.0f;
  bool paused = false;
  bool resetRequested = true;
  double pauseStartTime = 0.0;
  double runStartTime = 0.0;
  float maxFrameGap = 1.0f;
  int maxResolutionValue = maxResolutionAtStart;
  bool leftMouseDown = false;
  nanogui::Vector2i lastRenderSize{startTargetWidth, startTargetHeight};
  bool renderTargetsStale = true;
  double fpsWindowStart = 0.0;
  double fpsInterval = 1.0;
  double fpsFrameCount = 0.0;
  double measuredFps = targetFpsAtStart;
  double lastGameTime = 0.0;
  double stallTime = 0.0;
  // The shader programs and render targets.
  Renderer render;
  // Owned: a failure later in the constructor frees it too.
  WorldPtr world;
  // Until the first motion the cursor sits at the picture's origin.
  PlacementPoint cursorRenderPos{0.0f, 0.0f};
  // The left button went down since the last step.
  bool leftMousePressed = false;
  StepAccumulator stepClock;
  // The run time this frame read at its start, less what the frame dropped.
  double frameRunTime = 0.0;
  // Steps the last frame ran.
  int stepsRun = 0;
  // The last two steps, drawn between by the fraction of a step the clock has run on.
  SmoothMotion smoothMotion;
  // What this frame's picture was drawn from; the guidance over it reads the ball there
  // rather than mixing the two steps again. Valid until the next step.
  EntriesToDraw drawnEntries{nullptr, 0, 0.0f};
  // What the run did and the best of this sitting, for the HUD; gone with the screen.
  SittingRecord sitting;
  // This run's recording, the sitting's best run as its ghost, and the split against it.
  GhostRace ghostRace;
  // The render size the drawing entries were last made for.
  Eigen::Vector2f entriesRenderSize{0.0f, 0.0f};
  // What the world does is heard; silent where no sound device opens.
  FrameSounds sounds;

  // Every reading of the game clock goes through here; tests put in their own.
  ClockFn clock = glfwGetTime;
  // The pad's readings come through here; tests put in a reader of their own.
  PadLink pad;
  // The last time a pad came or went, told on the picture for a while.
  PadNotice padNotice;
  // The window's size the open dialogs were placed for.
  DialogView dialogView;

 private:
  // The frame driver's side of a reset: dialogs, outcome, two settings and the run clock.
  void restartRun();
  double advanceGameClock();
  void runSteps(double gameTime, float fps);
  void endFrame(const nanogui::Vector2i& renderSize);
  // The tooltip under the cursor, beside its widget's window instead of over the next row.
  void drawTooltip(NVGcontext* ctx);
  double tooltipHeldAt = 0.0;
  double lastInteractionTime = 0.0;
};

// The frame driver's own process-wide state: the first run plays the introduction.
extern bool introPending;

#pragma once
// The program's one screen: the window, the game clock, the world, the shader
// programs and render targets, and every frame and input callback.
#include <nanogui/screen.h>

#include <limits>
#include <vector>

#include "app/core/game_clock.h"
#include "app/smooth_motion.h"
#include "render/shader_program.h"
#include "render/targets.h"
#include "ui/core/guidance.h"

struct GameWorld;

// One full-screen or shape pass as it ran: which program wrote which target
// (nullptr: the window). Recorded only when a test asks for it.
struct PassRecord {
  const ShaderProgram* program;
  const RenderTarget* output;
};

class GameScreen : public nanogui::Screen {
 public:
  GameScreen();
  ~GameScreen() override;

  bool mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) override;
  bool mouseMotionEvent(const nanogui::Vector2i& p, const nanogui::Vector2i& rel, int button,
                        int modifiers) override;
  bool keyboardEvent(int key, int scancode, int action, int modifiers) override;
  void draw(NVGcontext* ctx) override;
  void drawContents() override;

  void frameUpdate(double gameTime);
  // Scales `size` into the render size; returns `point` in render-target pixels
  // measured from the left and bottom edges.
  Eigen::Vector2f computeRenderSize(nanogui::Vector2i& size, Eigen::Vector2f point) const;

  void initRenderingResources();
  void drawShapes(float w, float h, double t);
  void postProcess(double gameTime, const nanogui::Vector2i& renderSize,
                   const nanogui::Vector2i& screenSize, bool sizeDiffers);
  RenderTarget& activeTarget(TargetRole role);

  // Menu bar actions.
  void togglePause();
  void requestReset();

  bool rightKeyHeld = false;
  bool leftKeyHeld = false;
  bool winDialogShown = false;
  bool loseDialogShown = false;
  float introOffset = 0.0f;
  bool paused = false;
  bool resetRequested = true;
  double pauseStartTime = 0.0;
  double runStartTime = 0.0;
  float maxFrameGap = 1.0f;
  int maxResolutionValue = 4096;
  bool leftMouseDown = false;
  nanogui::Vector2i lastRenderSize{1280, 720};
  bool renderTargetsStale = true;
  double fpsWindowStart = 0.0;
  double fpsInterval = 1.0;
  double fpsFrameCount = 0.0;
  double measuredFps = 60.0;
  double lastGameTime = 0.0;
  double stallTime = 0.0;
  ShaderProgram mainScreenShader;
  ShaderProgram pauseShader;
  ShaderProgram fxaaShader;
  ShaderProgram graysShader;
  ShaderProgram shapeShader;
  ShaderProgram shapeTextureShader;
  TargetSet nearestTargets;
  TargetSet linearTargets;
  ShaderProgram cpShader;
  RenderTarget nearestCpTarget;
  RenderTarget linearCpTarget;
  GameWorld* world = nullptr;
  // Until the first motion the cursor sits at the picture's origin.
  Eigen::Vector2f cursorRenderPos{0.0f, 0.0f};
  // The left button went down since the last step.
  bool leftMousePressed = false;
  StepAccumulator stepClock;
  // The last two steps, drawn between by the fraction of a step the clock has run on.
  SmoothMotion smoothMotion;
  // What the run did and the best of this sitting, for the HUD; gone with the screen.
  SittingRecord sitting;
  // The render size the drawing entries were last made for.
  Eigen::Vector2f entriesRenderSize{0.0f, 0.0f};
  // The largest render size the GL can hold, asked when the rendering resources are made.
  nanogui::Vector2i renderSizeLimit{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

  // Every reading of the game clock goes through here; tests put in their own.
  ClockFn clock = glfwGetTime;
  // When set, every pass appends what it wrote; tests read it.
  std::vector<PassRecord>* passTrace = nullptr;

 private:
  void resetRun();
  void publishResolution(const nanogui::Vector2i& renderSize, const nanogui::Vector2i& screen);
  double advanceGameClock();
  void runSteps(double gameTime, float fps);
  void renderFrame(double gameTime, const nanogui::Vector2i& renderSize,
                   const nanogui::Vector2i& screen, const nanogui::Vector2i& viewport, bool sizeDiffers);
  void endFrame(const nanogui::Vector2i& renderSize);
  // The tooltip under the cursor, beside its widget's window instead of over the next row.
  void drawTooltip(NVGcontext* ctx);
  double tooltipHeldAt = 0.0;
  double lastInteractionTime = 0.0;
  void followRenderSize(const nanogui::Vector2i& renderSize);
  void queryRenderSizeLimit();
};

// The frame driver's own process-wide state: the first run plays the introduction.
extern bool introPending;

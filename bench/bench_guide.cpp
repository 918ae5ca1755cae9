// What the player guidance adds to a frame of live play, part by part:
//  - the toolkit's vector pass with the overlay, HUD, cues and tooltip handling, against
//    the same pass with the widgets alone;
//  - the shape pass with today's shape program, against the program the charges were
//    drawn with before (when its file is given);
//  - drawing the world between its last two steps: the mix itself;
//  - the ghost of an earlier run and the split, against the guidance without them;
//  - the HUD faded over the ball, against the HUD whole;
//  - the introduction's overlay in a 3840 x 2160 window, where it is drawn larger.
// Each part is timed on its own, so that the rest of the frame's cost, and the noise a
// busy machine puts on it, stays out of the figure. The two sides of a part alternate,
// so that the machine slows both alike. Figures: the median wall time and the median
// processor time of the process (every thread of the software rasteriser included).
// Live play is timed at its worst, the ball near the bottom edge so that the warning
// shows; the vector pass also during the introduction, with its overlay.
//
// Run under Xvfb from the source folder, held to two cores:
//   taskset -c 0,1 build/bench_guide [earlier shape_texture.glsl]
#include <nanogui/common.h>
#include <nanovg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

#include "app/game_screen.h"
#include "app/ghost_race.h"
#include "render/core/render_size.h"
#include "ui/hud.h"
#include "render/shape_pass.h"
#include "ui/widgets.h"
#include "world/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepeats = 1000;
constexpr double kStep = 1.0 / 60.0;

double handClockNow = 1000.0;
double handClock() { return handClockNow; }

struct Timing {
  std::vector<double> wall;
  std::vector<double> processor;
};

double processorMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void timeOnce(Timing& timing, const std::function<void()>& work) {
  const double startProcessor = processorMs();
  const auto start = Clock::now();
  work();
  glFinish();
  timing.wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  timing.processor.push_back(processorMs() - startProcessor);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Other work on the machine only ever adds time: the fastest tenth is the part's own cost.
double fastestTenth(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = std::max<size_t>(1, v.size() / 10);
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) sum += v[i];
  return sum / static_cast<double>(n);
}

// Prints the part's cost in wall and processor time, by medians and by the fastest
// tenth; returns the processor time's fastest tenth.
double report(const char* part, const Timing& with, const Timing& without) {
  std::printf("%s:\n", part);
  const auto line = [](const char* what, const std::vector<double>& a, const std::vector<double>& b) {
    std::printf("  %-15s median %.3f ms (%.3f against %.3f), fastest tenth %.3f ms (%.3f against %.3f)\n", what,
                median(a) - median(b), median(a), median(b), fastestTenth(a) - fastestTenth(b), fastestTenth(a),
                fastestTenth(b));
  };
  line("wall time", with.wall, without.wall);
  line("processor time", with.processor, without.processor);
  return fastestTenth(with.processor) - fastestTenth(without.processor);
}

void vectorPass(GameScreen& screen, const std::function<void(NVGcontext*)>& draw) {
  const nanogui::Vector2i size = screen.size();
  glViewport(0, 0, size.x(), size.y());
  NVGcontext* ctx = screen.nvgContext();
  nvgBeginFrame(ctx, static_cast<float>(size.x()), static_cast<float>(size.y()), screen.pixelRatio());
  draw(ctx);
  nvgEndFrame(ctx);
}

void timeVectorPass(GameScreen& screen, Timing& with, Timing& without) {
  timeOnce(with, [&] { vectorPass(screen, [&](NVGcontext* ctx) { screen.draw(ctx); }); });
  timeOnce(without, [&] { vectorPass(screen, [&](NVGcontext* ctx) { screen.nanogui::Widget::draw(ctx); }); });
}

void shapePass(GameScreen& screen) {
  glDisable(GL_BLEND);
  drawShapes(screen.render, screen.renderSettings(), screen.sceneToDraw(), screen.world->renderWidth,
             screen.world->renderHeight, screen.lastGameTime + screen.introOffset);
}

void run(const char* earlierShapeProgram) {
  auto* screen = new GameScreen();
  screen->incRef();
  screen->clock = handClock;
  screen->setVisible(true);
  glfwMakeContextCurrent(screen->glfwWindow());
  // A later run: live from its start, the HUD up, the introduction's overlay gone; the
  // ball in the last tenth of the view, as it falls out of it.
  introPending = false;
  for (int i = 0; i < 120; ++i) {
    handClockNow += kStep;
    screen->drawAll();
  }
  GameWorld& world = *screen->world;
  world.physicsWorld->SetGravity(b2Vec2_zero);
  b2Body* const ball = world.playerMotor->GetBodyB();
  const b2Vec2 low(ball->GetPosition().x, (world.levelHeight - world.scroll - 60.0f) * world.metresPerPixel);
  for (b2Body* body : {ball, world.playerMotor->GetBodyA()}) {
    body->SetTransform(low, 0.0f);
    body->SetLinearVelocity(b2Vec2(-1.5f, 0.0f));
  }
  for (const double step : {kStep, kStep, 0.5 * kStep}) {  // then half a step owed: a mix of two steps
    handClockNow += step;
    screen->drawAll();
  }

  // A ghost of an earlier run, climbing clear of the ball, and the split it brings.
  GhostRace& race = screen->ghostRace;
  for (int i = 0; i <= 600; ++i) {
    const float t = static_cast<float>(i / 60.0);
    race.choice.best.samples.push_back({t, 500.0f + 40.0f * t, 500.0f - 60.0f * t, 0.3f * t, 1.0f, 0.0f});
  }
  const float floorY = static_cast<float>(world.levelHeight);
  const float restHeight = screen->sitting.runStartHeight;
  const float ghostBest = climbFrom(restHeight, std::fabs(race.choice.best.samples.back().y - floorY));
  finishGhostRun(race.choice.best, floorY, {true, 0.0, restHeight, ghostBest, false, 0.0});
  race.choice.hasBest = true;
  // As if this run had climbed as high as a split is given at, later than the ghost.
  race.split = {0.8f * ghostBest, 9.0};

  // The ghost's and the split's pieces, each drawn alone over the widgets.
  const nanogui::Vector2i shown = screenSizeOf(screen->size());
  const GuideRect picture = pictureRect(screen->height(), shown.x(), shown.y());
  const HudLayout layout = hudLayout(screen->width(), true);
  const BallOnPicture farBall{false, 0.0f, 0.0f, false, 0.0f};
  const auto overWidgets = [&](const std::function<void(const GuideCanvas&)>& piece) {
    vectorPass(*screen, [&](NVGcontext* ctx) {
      screen->nanogui::Widget::draw(ctx);
      piece({ctx, static_cast<float>(screen->height()), screen->pixelRatio()});
    });
  };
  const auto timePiece = [&](Timing& with, Timing& without, const std::function<void(const GuideCanvas&)>& piece) {
    timeOnce(with, [&] { overWidgets(piece); });
    timeOnce(without, [&] { overWidgets([](const GuideCanvas&) {}); });
  };

  Timing vectorWith, vectorWithout, shapesWith, shapesWithout, mixWith, mixWithout, ghostWith, ghostWithout;
  Timing ballWith, ballWithout, splitWith, splitWithout, fadedWith, fadedWithout;
  ShaderProgram earlier;
  const bool swapProgram = earlierShapeProgram != nullptr;
  if (swapProgram) earlier.initFromFiles("shape_sh_texture", "shaders/mainv.glsl", earlierShapeProgram, "");
  for (int i = 0; i < kRepeats; ++i) {
    ghostEnabled->setChecked(false);
    timeVectorPass(*screen, vectorWith, vectorWithout);
    ghostEnabled->setChecked(true);
    timeOnce(ghostWith, [&] { vectorPass(*screen, [&](NVGcontext* ctx) { screen->draw(ctx); }); });
    timePiece(ballWith, ballWithout, [&](const GuideCanvas& canvas) { drawGhost(*screen, canvas, picture, farBall); });
    // The HUD faded over a ball under it, its panel a fill of the vector pass, against
    // the HUD whole, its panel cleared.
    timeOnce(fadedWith, [&] {
      overWidgets([&](const GuideCanvas& canvas) {
        drawHud(canvas, layout, {&screen->sitting, 300.0f, 3000.0f, 0.0f, 760.0f, 0.25f});
      });
    });
    timeOnce(fadedWithout, [&] {
      overWidgets([&](const GuideCanvas& canvas) {
        drawHud(canvas, layout, {&screen->sitting, 300.0f, 3000.0f, 0.0f, 760.0f, 1.0f});
      });
    });
    timePiece(splitWith, splitWithout, [&](const GuideCanvas& canvas) {
      drawSplit(canvas, layout, splitFigure(race.split, race.choice.best));
    });
    ghostEnabled->setChecked(false);
    timeOnce(ghostWithout, [&] { vectorPass(*screen, [&](NVGcontext* ctx) { screen->draw(ctx); }); });
    if (swapProgram) {
      timeOnce(shapesWith, [&] { shapePass(*screen); });
      std::swap(screen->render.shapeTextureShader, earlier);
      timeOnce(shapesWithout, [&] { shapePass(*screen); });
      std::swap(screen->render.shapeTextureShader, earlier);
    }
    screen->smoothMotion.enabled = true;
    timeOnce(mixWith, [&] { motionToDraw(screen->smoothMotion, world, screen->stepClock, false); });
    screen->smoothMotion.enabled = false;
    timeOnce(mixWithout, [&] { motionToDraw(screen->smoothMotion, world, screen->stepClock, false); });
  }
  screen->smoothMotion.enabled = true;
  if (swapProgram) earlier.free();

  std::printf("%d repeats of each part, held to the cores the process may use\n", kRepeats);
  double total = report("live play: overlay, HUD, cues and tooltips over the widgets", vectorWith, vectorWithout);
  if (swapProgram) total += report("shape program of the charges against the earlier one", shapesWith, shapesWithout);
  total += report("drawing between the last two steps", mixWith, mixWithout);
  std::printf("guidance a frame of live play: %.3f ms processor time (fastest tenths)\n", total);
  const double ghost = report("the ghost and the split over the rest of the guidance", ghostWith, ghostWithout);
  std::printf("the ghost and the split add %.3f ms processor time a frame (fastest tenths)\n", ghost);
  report("  of it, the ghost in view, alone over the widgets", ballWith, ballWithout);
  report("  of it, the split alone over the widgets", splitWith, splitWithout);
  report("the HUD faded over the ball, against the HUD whole", fadedWith, fadedWithout);
  ghostEnabled->setChecked(true);

  // The first run again, some seconds into its introduction.
  world.physicsWorld->SetGravity(b2Vec2(0.0f, 9.81f));
  introPending = true;
  screen->introOffset = 0.0f;
  screen->requestReset();
  for (int i = 0; i < 600; ++i) {
    handClockNow += kStep;
    screen->drawAll();
  }
  Timing introWith, introWithout;
  for (int i = 0; i < kRepeats; ++i) timeVectorPass(*screen, introWith, introWithout);
  report("introduction: overlay over the widgets", introWith, introWithout);

  // The same introduction in a 3840 x 2160 window, where the guidance is drawn larger.
  screen->setSize({3840, 2160});
  for (int i = 0; i < 3; ++i) {
    handClockNow += kStep;
    screen->drawAll();
  }
  Timing largeWith, largeWithout;
  for (int i = 0; i < kRepeats / 4; ++i) timeVectorPass(*screen, largeWith, largeWithout);
  report("introduction at 3840 x 2160: overlay over the widgets", largeWith, largeWithout);
  screen->decRef();
}

}  // namespace

int main(int argc, char** argv) {
  nanogui::init();
  run(argc > 1 ? argv[1] : nullptr);
  nanogui::shutdown();
  return 0;
}

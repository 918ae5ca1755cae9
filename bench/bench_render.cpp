// Cost of the picture: what one more object adds to a frame, next to the
// driver's own cost of a bare draw; the frame rate of the whole loop; and the
// cost of each full-screen pass next to a plain one-tap copy, and the FXAA
// pass against the copy pass at the same size.
//
// Design. One GameScreen at 1366 x 768, "x1 Medium", FXAA off, not paused. A
// timed frame is the frame's own picture step, renderFrame (shape pass,
// viewport, chain), followed by glFinish, so each figure is what the driver
// really spent, not what it queued. Medians over many frames.
//
// Frozen physics: the timed frames only draw the entries the last step left;
// no step runs inside them. The screen runs on a hand clock that stays inside
// the introduction, so the steps before the measurement neither spawn nor
// scroll, and the 1000 added loose objects are made static bodies on a grid
// over the whole picture, so they stay in view and in place.
//
// The floor: 1000 bare draws of a small quad (the side of a loose object's
// square) with a trivial program, one glDrawElements each and nothing between
// them, into the same target with the loose objects' blend state. Two more
// floors help to read the ratio: the same draws of the 32-triangle disc that
// loose objects are drawn with, and of that disc after one uniform change each
// (what every object of the shape pass makes the driver do anyway). The shape
// pass is also timed with a trivial program in place of the shape program,
// which leaves our per-object work and the driver's, but hardly any shading.
//
// The whole loop's frame rates run the toolkit's own loop on the real clock,
// with the level alone, during a fresh introduction.
//
// The last line is "per-object cost / bare draw: R", R = (frame with 1000 more
// objects - frame with the level) / (1000 bare draws).
//
// Run under Xvfb from the source folder (scripts/bench does).
#include <nanogui/common.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/game_screen.h"
#include "render/core/geometry.h"
#include "render/render_frame.h"
#include "render/shape_pass.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/object_factory.h"

namespace {

using Clock = std::chrono::steady_clock;
using nanogui::Vector2i;

constexpr int kRepeats = 41;
constexpr int kAddedObjects = 1000;
constexpr int kLoopFrames = 90;

double handClockNow = 1000.0;
double handClock() { return handClockNow; }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Milliseconds of `work` finished on the GPU, median over the repeats.
double finishedMs(const std::function<void()>& work, int repeats = kRepeats) {
  work();
  glFinish();
  if (repeats == 0) return 0.0;
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const Clock::time_point start = Clock::now();
    work();
    glFinish();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return median(times);
}

// Counts its frames and hides after a given number, which ends the toolkit's loop.
class BenchScreen : public GameScreen {
 public:
  void drawContents() override {
    GameScreen::drawContents();
    if (framesLeft > 0 && --framesLeft == 0) setVisible(false);
  }
  int framesLeft = 0;
};

// The least frame the toolkit's loop can draw.
class EmptyScreen : public nanogui::Screen {
 public:
  EmptyScreen() : nanogui::Screen(Vector2i(1366, 768), "empty") {}
  void drawContents() override {
    glfwPostEmptyEvent();
    if (framesLeft > 0 && --framesLeft == 0) setVisible(false);
  }
  int framesLeft = 0;
};

template <typename Screen>
double loopFramesPerSecond(Screen& screen, int frames) {
  screen.framesLeft = frames;
  screen.setVisible(true);
  const Clock::time_point start = Clock::now();
  nanogui::mainloop(/*idleLoopPeriod*/ 65, /*minRepaintPeriod*/ 0);
  return frames / std::chrono::duration<double>(Clock::now() - start).count();
}

FrameSizes sizesOf(GameScreen& screen) {
  return frameSizesOf(screen.render, screen.renderSettings(), screen.size());
}

// The picture part of the frame driver, as it runs after the step.
void drawPicture(GameScreen& screen, double gameTime) {
  renderFrame(screen.render, screen.renderSettings(), sceneOf(*screen.world), gameTime, sizesOf(screen),
              screen.renderTargetsStale);
}

RenderTarget& activeTargetOf(GameScreen& screen, TargetRole role) {
  return activeTarget(screen.render, screen.renderSettings(), role);
}

void step(GameScreen& screen, int frames) {
  glfwMakeContextCurrent(screen.glfwWindow());
  for (int i = 0; i < frames; ++i) {
    handClockNow += 1.0 / 60.0;
    screen.drawContents();
  }
  glFinish();
}

// Still objects on a grid over the whole picture, shapes and hues mixed.
void addStillLooseObjects(GameWorld& world, int count) {
  const int columns = 40;
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const float x = (i % columns + 0.5f) * world.renderWidth / columns;
    const float y = (i / columns + 0.5f) * world.renderHeight / rows;
    b2Body* body = createObject(world, x, y, i % 3, ObjectKind::Loose, false, false);
    if (body == nullptr) continue;
    body->SetType(b2_staticBody);
    bodyTag(body)->phase = static_cast<float>(i % 400) / 100.0f;
  }
}

const char* const kQuadVertex =
    "#version 330 core\n"
    "in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";
const char* const kFlatFragment =
    "#version 330 core\n"
    "uniform float shade;\n"
    "out vec4 color;\n"
    "void main() { color = vec4(shade, 0.5, 0.6, 1.0); }\n";
// Takes every uniform of the shape program, so that each upload still lands,
// and paints almost nothing: the shape pass with this program costs our
// per-object work and the driver's, but hardly any shading.
const char* const kTrivialShapeFragment =
    "#version 330 core\n"
    "uniform vec2 u_resolution; uniform int shape_type; uniform vec2 shape_size;\n"
    "uniform vec2 shape_pos; uniform float shape_rotate_an; uniform float shape_rotate_Urot;\n"
    "uniform float u_time; uniform float u_rtime; uniform float ppower; uniform float ajcd;\n"
    "uniform float ajcd2; uniform int shape_tile;\n"
    "out vec4 color;\n"
    "void main() {\n"
    "  float s = float(shape_type + shape_tile) + u_resolution.x + shape_size.x + shape_pos.y +\n"
    "            shape_rotate_an + shape_rotate_Urot + u_time + u_rtime + ppower + ajcd + ajcd2;\n"
    "  color = vec4(fract(s * 0.001), 0.2, 0.3, 1.0);\n"
    "}\n";
const char* const kOneTapFragment =
    "#version 330 core\n"
    "uniform sampler2D u_texture1;\n"
    "uniform vec2 u_resolution;\n"
    "out vec4 color;\n"
    "void main() { color = texture(u_texture1, gl_FragCoord.xy / u_resolution); }\n";

// 1000 draws of the loose objects' square (or of their 32-triangle disc) on
// the same grid, all geometry in one buffer, one draw each; optionally with one
// uniform changed before each draw, as every object of the shape pass does.
double bareDrawsMs(GameScreen& screen, float side, ShapeGeometry geometry, bool uniformPerDraw) {
  nanogui::GLShader flat;
  flat.init("bare_draw", kQuadVertex, kFlatFragment);
  const FrameSizes s = sizesOf(screen);
  const float w = static_cast<float>(s.render.x());
  const float h = static_cast<float>(s.render.y());
  const IndexList one = buildShapeIndices(geometry);
  const int triangles = triangleCount(geometry);
  const int corners = geometry == ShapeGeometry::Circle ? kCircleSegments : 4;
  VertexList vertices(3, corners * kAddedObjects);
  IndexList indices(3, triangles * kAddedObjects);
  const int columns = 40;
  const int rows = kAddedObjects / columns;
  for (int i = 0; i < kAddedObjects; ++i) {
    const Eigen::Vector2f centre(-1.0f + 2.0f * (i % columns + 0.5f) / columns,
                                 -1.0f + 2.0f * (i / columns + 0.5f) / rows);
    vertices.middleCols(i * corners, corners) = buildShapeVertices(geometry, centre, {h / w, 1.0f}, side / h);
    indices.middleCols(i * triangles, triangles) = one.array() + static_cast<uint32_t>(i * corners);
  }
  flat.bind();
  flat.uploadIndices(indices);
  flat.uploadAttrib("position", vertices);
  const GLint shade = flat.uniform("shade");
  RenderTarget& target = activeTargetOf(screen, TargetRole::Shape);
  const double ms = finishedMs([&] {
    target.bind();
    glViewport(0, 0, s.render.x(), s.render.y());
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    flat.bind();
    for (uint32_t i = 0; i < kAddedObjects; ++i) {
      if (uniformPerDraw) glUniform1f(shade, 0.3f + 0.0005f * static_cast<float>(i));
      flat.drawIndexed(GL_TRIANGLES, i * triangles, triangles);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    target.release();
  });
  flat.free();
  return ms;
}

// One full-screen pass at the render size into a target of its own.
struct PassTiming {
  const char* name;
  double ms;
};

std::vector<PassTiming> fullScreenPasses(GameScreen& screen, double gameTime) {
  const FrameSizes s = sizesOf(screen);
  const float w = static_cast<float>(s.render.x());
  const float h = static_cast<float>(s.render.y());
  const float t = static_cast<float>(gameTime);
  Renderer& render = screen.render;
  // The active set holds this frame's pictures; the other set serves as outputs.
  RenderTarget& shapes = activeTargetOf(screen, TargetRole::Shape);
  RenderTarget& grays = activeTargetOf(screen, TargetRole::Grays);
  TargetSet& scratch = linearFiltering->checked() ? render.nearestTargets : render.linearTargets;
  RenderTarget& composed = scratch.fxaaTarget;
  RenderTarget& out = scratch.pauseTarget;
  const GameWorld& world = *screen.world;

  const auto timePass = [&](RenderTarget& output, nanogui::GLShader& program,
                            std::initializer_list<RenderTarget*> inputs, const std::function<void()>& uniforms,
                            int repeats = kRepeats) {
    return finishedMs([&] {
      output.bind();
      glViewport(0, 0, s.render.x(), s.render.y());
      program.bind();
      int unit = 0;
      for (RenderTarget* input : inputs) {
        input->bindtexture(s.render, unit, true);
        glUniform1i(program.uniform(unit == 0 ? "u_texture1" : "u_texture2", false), unit);
        ++unit;
      }
      uniforms();
      program.drawIndexed(GL_TRIANGLES, 0, 2);
      output.release();
    }, repeats);
  };
  const auto compose = [&](int quality) {
    return [&, quality] {
      ShaderProgram& p = render.mainScreenShader;
      glUniform1f(p.uniform("u_time", 2, false), t);
      glUniform2f(p.uniform("u_resolution", 3, false), w, h);
      glUniform1i(p.uniform("QUALITY", 4, false), quality - 1);
      glUniform1f(p.uniform("ppower", 5, false), world.power);
      glUniform1f(p.uniform("ppowerhitr", 6, false), world.blast);
      glUniform2f(p.uniform("xshape_size", 7, false), world.scaleY * playerDiameter, world.scaleY * playerDiameter);
      glUniform2f(p.uniform("xshape_pos", 8, false), world.blastScreenX, world.blastScreenY);
    };
  };
  const auto resolution = [&](ShaderProgram& p) {
    return [&, program = &p] { glUniform2f(program->uniform("u_resolution", 1, false), w, h); };
  };

  nanogui::GLShader oneTap;
  oneTap.init("one_tap_copy", kQuadVertex, kOneTapFragment);
  oneTap.bind();
  oneTap.uploadIndices(buildShapeIndices(ShapeGeometry::Quad));
  oneTap.uploadAttrib("position", buildShapeVertices(ShapeGeometry::Quad, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f));

  std::vector<PassTiming> timings;
  timings.push_back({"grays", timePass(out, render.graysShader, {&shapes}, [&] {
                       glUniform2f(render.graysShader.uniform("u_resolution", 1, false), w, h);
                       glUniform1f(render.graysShader.uniform("u_time", 2, false), t);
                     })});
  const char* const compositions[] = {"composition Minimal", "composition Lowest", "composition Low",
                                      "composition Medium", "composition Best"};
  for (int quality = 0; quality < 5; ++quality)
    timings.push_back({compositions[quality], timePass(out, render.mainScreenShader, {&grays, &shapes}, compose(quality))});
  // The finishing passes read a composed picture, as they do in the game.
  timePass(composed, render.mainScreenShader, {&grays, &shapes}, compose(qualityLevel->selectedIndex()), 0);
  timings.push_back({"pause", timePass(out, render.pauseShader, {&composed}, resolution(render.pauseShader))});
  timings.push_back({"fxaa", timePass(out, render.fxaaShader, {&composed}, resolution(render.fxaaShader))});
  timings.push_back({"copy", timePass(out, render.cpShader, {&composed}, resolution(render.cpShader))});
  timings.push_back({"plain one-tap copy", timePass(out, oneTap, {&composed}, [&] {
                       glUniform2f(oneTap.uniform("u_resolution", false), w, h);
                     })});
  oneTap.free();
  glViewport(0, 0, s.screen.x(), s.screen.y());
  return timings;
}

// The two finishing passes on the same composed picture at the same size,
// timed in turns so that both meet the same load on a shared machine, and
// each taken at its best run: the least the pass can cost, which a busy
// neighbour can only raise. The size is the one each pass would write at
// that scale.
struct FinishingTimes {
  double fxaa;
  double copy;
};

FinishingTimes finishingPassTimes(GameScreen& screen, int scaleIndex) {
  resolutionScale->setSelectedIndex(scaleIndex);
  fxaaEnabled->setChecked(true);
  step(screen, 2);  // leaves this size's composed picture in the FXAA target
  fxaaEnabled->setChecked(false);
  const FrameSizes s = sizesOf(screen);
  const Vector2i resolution = s.sizeDiffers ? s.screen : s.render;
  const Vector2i viewport = s.viewport;
  Renderer& render = screen.render;
  RenderTarget& composed = activeTargetOf(screen, TargetRole::Fxaa);
  RenderTarget& out = (linearFiltering->checked() ? render.nearestTargets : render.linearTargets).pauseTarget;
  out.fitTo(s.screen);
  const auto pass = [&](ShaderProgram& program) {
    return [&] {
      out.bind();
      glViewport(0, 0, viewport.x(), viewport.y());
      program.bind();
      composed.bindtexture(s.render, 0, true);
      glUniform1i(program.uniform("u_texture1", 0, false), 0);
      glUniform2f(program.uniform("u_resolution", 1, false), resolution.x(), resolution.y());
      program.drawIndexed(GL_TRIANGLES, 0, 2);
      out.release();
    };
  };
  std::vector<double> fxaa;
  std::vector<double> copy;
  for (int i = 0; i < kRepeats; ++i) {
    fxaa.push_back(finishedMs(pass(render.fxaaShader), 1));
    copy.push_back(finishedMs(pass(render.cpShader), 1));
  }
  return {*std::min_element(fxaa.begin(), fxaa.end()), *std::min_element(copy.begin(), copy.end())};
}

// Ends with "fxaa / copy: R" at "x1 Medium", the default scale.
void printFinishingPasses(GameScreen& screen) {
  const struct {
    const char* name;
    int index;
  } scales[] = {{"x2 Lowest", 1}, {"x1.5 Low", 2}, {"x1 Medium", 3}};
  FinishingTimes times{};
  for (const auto& scale : scales) {
    times = finishingPassTimes(screen, scale.index);
    std::printf("finishing passes at \"%s\", best of %d: fxaa %.3f ms, copy %.3f ms\n", scale.name, kRepeats,
                times.fxaa, times.copy);
  }
  std::printf("fxaa / copy: %.2f\n", times.fxaa / times.copy);
}

double shapePassMs(GameScreen& screen, double gameTime, bool finish) {
  const FrameSizes s = sizesOf(screen);
  const RenderSettings settings = screen.renderSettings();
  const SceneView scene = sceneOf(*screen.world);
  const auto draw = [&] {
    drawShapes(screen.render, settings, scene, static_cast<float>(s.render.x()), static_cast<float>(s.render.y()),
               gameTime);
  };
  if (finish) return finishedMs(draw);
  std::vector<double> times;
  for (int i = 0; i < kRepeats; ++i) {
    glFinish();
    const Clock::time_point start = Clock::now();
    draw();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  glFinish();
  return median(times);
}

struct FrameFigures {
  double frame;   // shape pass and chain, finished
  double shapes;  // shape pass alone, finished
  double submit;  // shape pass alone, until its last call returns
  double trivialShapes;  // shape pass alone with the trivial program, finished
};

FrameFigures measureFrames(GameScreen& screen, ShaderProgram& trivial, double gameTime) {
  FrameFigures f;
  f.frame = finishedMs([&] { drawPicture(screen, gameTime); });
  f.shapes = shapePassMs(screen, gameTime, true);
  f.submit = shapePassMs(screen, gameTime, false);
  std::swap(screen.render.shapeTextureShader, trivial);
  f.trivialShapes = shapePassMs(screen, gameTime, true);
  std::swap(screen.render.shapeTextureShader, trivial);
  return f;
}

void printLoopRates(BenchScreen& screen) {
  // The real clock from here on; the reset restarts the run on it.
  screen.clock = glfwGetTime;
  screen.requestReset();
  step(screen, 1);
  const struct {
    const char* name;
    int index;
  } scales[] = {{"x1 Medium", 3}, {"x2 Lowest", 1}, {"x3 Minimal", 0}};
  for (const auto& scale : scales) {
    resolutionScale->setSelectedIndex(scale.index);
    std::printf("whole loop at \"%s\": %.1f frames per second\n", scale.name,
                loopFramesPerSecond(screen, kLoopFrames));
  }
  resolutionScale->setSelectedIndex(3);
  auto* empty = new EmptyScreen();
  empty->incRef();
  std::printf("empty frame loop: %.1f frames per second\n", loopFramesPerSecond(*empty, kLoopFrames * 4));
  empty->decRef();
}

struct ObjectCosts {
  FrameFigures level;
  FrameFigures full;
  double bareQuads;
};

ObjectCosts printObjectCosts(GameScreen& screen, double gameTime) {
  GameWorld& world = *screen.world;
  const int levelEntries = world.shapeCount;
  ShaderProgram trivial;
  trivial.init("trivial_shape", kQuadVertex, kTrivialShapeFragment);
  ObjectCosts costs;
  costs.level = measureFrames(screen, trivial, gameTime);
  addStillLooseObjects(world, kAddedObjects);
  step(screen, 2);
  const int added = world.shapeCount - levelEntries;
  costs.full = measureFrames(screen, trivial, gameTime);
  trivial.free();

  float side = 0.0f;
  for (int32_t i = 0; i < world.shapeCount; ++i)
    if (world.shapes[i].subKind == ObjectKind::Loose) side = world.shapes[i].boundHeight;
  costs.bareQuads = bareDrawsMs(screen, side, ShapeGeometry::Quad, false);
  const double bareDiscs = bareDrawsMs(screen, side, ShapeGeometry::Circle, false);
  const double bareDiscsUniform = bareDrawsMs(screen, side, ShapeGeometry::Circle, true);

  const FrameFigures& level = costs.level;
  const FrameFigures& full = costs.full;
  std::printf("frame (shape pass + chain), level alone (%d entries): %.3f ms\n", levelEntries, level.frame);
  std::printf("frame (shape pass + chain), %d more loose objects: %.3f ms\n", added, full.frame);
  std::printf("shape pass alone: level %.3f ms, with %d more %.3f ms\n", level.shapes, added, full.shapes);
  std::printf("shape pass calls returned (before glFinish): level %.3f ms, with %d more %.3f ms\n",
              level.submit, added, full.submit);
  std::printf("shape pass with a trivial program: level %.3f ms, with %d more %.3f ms\n", level.trivialShapes,
              added, full.trivialShapes);
  std::printf("%d bare draws of a %.0f px quad: %.3f ms\n", kAddedObjects, side, costs.bareQuads);
  std::printf("%d bare draws of a %.0f px 32-triangle disc: %.3f ms\n", kAddedObjects, side, bareDiscs);
  std::printf("%d bare draws of that disc, one uniform changed before each: %.3f ms\n", kAddedObjects,
              bareDiscsUniform);
  const double trivialPerObject = full.trivialShapes - level.trivialShapes;
  std::printf("per-object cost with a trivial shape program / bare draw: %.2f\n",
              trivialPerObject / costs.bareQuads);
  std::printf("per-object cost with a trivial shape program / bare disc draw after a uniform change: %.2f\n",
              trivialPerObject / bareDiscsUniform);
  return costs;
}

// The picture's cost at each shader quality, level alone: what each step of
// the setting adds to a frame (shaders/README.md keeps the table).
void printQualityFrameTimes(GameScreen& screen, double gameTime) {
  const char* const names[] = {"Minimal", "Lowest", "Low", "Medium", "Best"};
  const int chosen = qualityLevel->selectedIndex();
  for (int quality = 0; quality < 5; ++quality) {
    qualityLevel->setSelectedIndex(quality);
    std::printf("frame (shape pass + chain) at quality \"%s\": %.3f ms\n", names[quality],
                finishedMs([&] { drawPicture(screen, gameTime); }));
  }
  qualityLevel->setSelectedIndex(chosen);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  nanogui::init();
  {
    auto* screen = new BenchScreen();
    screen->incRef();
    screen->clock = handClock;
    step(*screen, 3);
    const FrameSizes s = sizesOf(*screen);
    std::printf("render size %d x %d, \"x1 Medium\", FXAA off, quality index %d\n", s.render.x(), s.render.y(),
                qualityLevel->selectedIndex());
    const double gameTime = 1.0;
    printQualityFrameTimes(*screen, gameTime);
    const ObjectCosts costs = printObjectCosts(*screen, gameTime);
    for (const PassTiming& pass : fullScreenPasses(*screen, gameTime))
      std::printf("full-screen pass %-20s %.3f ms\n", pass.name, pass.ms);
    printFinishingPasses(*screen);
    printLoopRates(*screen);

    std::printf("frame ratio 1000/level: %.2f\n", costs.full.frame / costs.level.frame);
    std::printf("per-object cost / bare draw: %.2f\n", (costs.full.frame - costs.level.frame) / costs.bareQuads);
    screen->decRef();
  }
  nanogui::shutdown();
  return 0;
}

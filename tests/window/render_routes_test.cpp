// Which program writes which target in a frame: the routes through the chain
// for paused, FXAA and a render size that differs from the screen, in either
// target set.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "tests/window/render_helpers.h"

namespace {

using Program = ShaderProgram Renderer::*;

// One expected pass: its program and its output role (none: the window).
struct Pass {
  Program program;
  std::optional<TargetRole> output;
};

struct RouteCase {
  const char* name;
  bool paused;
  bool fxaa;
  int scaleIndex;  // 3 draws at the screen's size, 1 at half of it
  std::vector<Pass> passes;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

const Pass kShapes{&Renderer::shapeTextureShader, TargetRole::Shape};
const Pass kGrays{&Renderer::graysShader, TargetRole::Grays};

const RouteCase kRoutes[] = {
    {"Direct", false, false, 3, {kShapes, kGrays, {&Renderer::mainScreenShader, std::nullopt}}},
    {"ScaledCopy",
     false,
     false,
     1,
     {kShapes, kGrays, {&Renderer::mainScreenShader, TargetRole::Copy}, {&Renderer::cpShader, std::nullopt}}},
    {"Fxaa",
     false,
     true,
     3,
     {kShapes, kGrays, {&Renderer::mainScreenShader, TargetRole::Fxaa}, {&Renderer::fxaaShader, std::nullopt}}},
    {"FxaaScaling",
     false,
     true,
     1,
     {kShapes, kGrays, {&Renderer::mainScreenShader, TargetRole::Fxaa}, {&Renderer::fxaaShader, std::nullopt}}},
    {"Paused",
     true,
     false,
     3,
     {kShapes, kGrays, {&Renderer::mainScreenShader, TargetRole::Pause}, {&Renderer::pauseShader, std::nullopt}}},
    {"PausedScaledCopy",
     true,
     false,
     1,
     {kShapes,
      kGrays,
      {&Renderer::mainScreenShader, TargetRole::Pause},
      {&Renderer::pauseShader, TargetRole::Copy},
      {&Renderer::cpShader, std::nullopt}}},
    {"PausedFxaa",
     true,
     true,
     3,
     {kShapes,
      kGrays,
      {&Renderer::mainScreenShader, TargetRole::Pause},
      {&Renderer::pauseShader, TargetRole::Fxaa},
      {&Renderer::fxaaShader, std::nullopt}}},
    {"PausedFxaaScaling",
     true,
     true,
     1,
     {kShapes,
      kGrays,
      {&Renderer::mainScreenShader, TargetRole::Pause},
      {&Renderer::pauseShader, TargetRole::Fxaa},
      {&Renderer::fxaaShader, std::nullopt}}},
};

const TargetRole kRoles[] = {TargetRole::Pause, TargetRole::Fxaa, TargetRole::Copy, TargetRole::Grays,
                             TargetRole::Shape};

// The target the passes pick for a role with the filtering as given.
const RenderTarget* targetIn(GameScreen& screen, bool linear, TargetRole role) {
  RenderSettings settings = screen.renderSettings();
  settings.linearFiltering = linear;
  return &activeTarget(screen.render, settings, role);
}

// What the GL filters the target's picture with when it is sampled.
GLint filterOf(const RenderTarget& target) {
  GLint filter = 0;
  glBindTexture(GL_TEXTURE_2D, target.texture());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  glBindTexture(GL_TEXTURE_2D, 0);
  return filter;
}

std::string describe(GameScreen& screen, const PassRecord& record) {
  const std::pair<Program, const char*> names[] = {
      {&Renderer::shapeTextureShader, "shape"}, {&Renderer::graysShader, "grays"},
      {&Renderer::mainScreenShader, "composition"}, {&Renderer::pauseShader, "pause"},
      {&Renderer::fxaaShader, "fxaa"},          {&Renderer::cpShader, "copy"},
      {&Renderer::shapeShader, "plain shape"}};
  std::string text = "?";
  for (const auto& [member, name] : names)
    if (&(screen.render.*member) == record.program) text = name;
  text += " -> ";
  if (record.output == nullptr) return text + "window";
  const char* roles[] = {"pause", "fxaa", "copy", "grays", "shape"};
  for (const bool linear : {true, false})
    for (int r = 0; r < 5; ++r)
      if (targetIn(screen, linear, static_cast<TargetRole>(r)) == record.output)
        return text + (linear ? "linear " : "nearest ") + roles[r];
  return text + "unknown target";
}

std::string describe(GameScreen& screen, const std::vector<PassRecord>& trace) {
  std::string text;
  for (const PassRecord& record : trace) text += describe(screen, record) + "; ";
  return text;
}

// The value a program holds for a two-float uniform after the frame.
std::array<float, 2> uniform2f(ShaderProgram& program, const char* name) {
  program.bind();
  GLint id = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &id);
  std::array<float, 2> value{-1.0f, -1.0f};
  glGetUniformfv(static_cast<GLuint>(id), program.uniform(name, -1, false), value.data());
  return value;
}

class RouteTest : public RenderTest, public ::testing::WithParamInterface<std::tuple<RouteCase, bool>> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    screen->render.passTrace = &trace;
  }
  std::vector<PassRecord> trace;
};

TEST_P(RouteTest, EachPassWritesTheTargetOfItsRouteFromTheNextFrame) {
  const auto& [route, linear] = GetParam();
  frame();  // the reset path puts the scale back; conditions are set after it
  linearFiltering->setChecked(linear);
  fxaaEnabled->setChecked(route.fxaa);
  resolutionScale->setSelectedIndex(route.scaleIndex);
  if (route.paused) screen->togglePause();
  trace.clear();
  frame();

  std::vector<PassRecord> expected;
  for (const Pass& pass : route.passes)
    expected.push_back(
        {&(screen->render.*pass.program), pass.output ? targetIn(*screen, linear, *pass.output) : nullptr});
  ASSERT_EQ(trace.size(), expected.size()) << describe(*screen, trace);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(trace[i].program, expected[i].program) << "pass " << i << ": " << describe(*screen, trace);
    EXPECT_EQ(trace[i].output, expected[i].output) << "pass " << i << ": " << describe(*screen, trace);
  }

  // The pass that reaches the window scales to the screen only when it is a
  // finishing pass and the sizes differ; every earlier pass works at the render size.
  const bool scaled = route.scaleIndex != 3;
  const nanogui::Vector2i render = renderSize();
  const nanogui::Vector2i screenPixels = screenSize();
  ASSERT_EQ(render != screenPixels, scaled);
  ShaderProgram& last = screen->render.*route.passes.back().program;
  const bool finishing = &last == &screen->render.fxaaShader || &last == &screen->render.cpShader;
  const nanogui::Vector2i expectedSize = finishing && scaled ? screenPixels : render;
  EXPECT_EQ(uniform2f(last, "u_resolution"),
            (std::array<float, 2>{float(expectedSize.x()), float(expectedSize.y())}));
  EXPECT_EQ(uniform2f(screen->render.mainScreenShader, "u_resolution"),
            (std::array<float, 2>{float(render.x()), float(render.y())}));
}

INSTANTIATE_TEST_SUITE_P(
    Chain, RouteTest, ::testing::Combine(::testing::ValuesIn(kRoutes), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<RouteCase, bool>>& test) {
      return std::string(std::get<0>(test.param).name) + (std::get<1>(test.param) ? "Linear" : "Nearest");
    });

using FilteringTest = RouteTest;

TEST_F(FilteringTest, SwitchingTheCheckBoxMovesEveryPassToTheOtherSetAtTheNextFrame) {
  frame();
  screen->togglePause();
  fxaaEnabled->setChecked(true);  // the longest route: every role but copy is written
  for (const bool linear : {false, true, false}) {
    linearFiltering->setChecked(linear);
    trace.clear();
    frame();
    const std::vector<const RenderTarget*> set = {
        targetIn(*screen, linear, TargetRole::Shape), targetIn(*screen, linear, TargetRole::Grays),
        targetIn(*screen, linear, TargetRole::Pause), targetIn(*screen, linear, TargetRole::Fxaa)};
    ASSERT_EQ(trace.size(), 5u) << describe(*screen, trace);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(trace[i].output, set[i]) << (linear ? "linear: " : "nearest: ") << describe(*screen, trace);
      if (trace[i].output != nullptr) {
        EXPECT_EQ(filterOf(*trace[i].output), linear ? GL_LINEAR : GL_NEAREST) << describe(*screen, trace[i]);
      }
    }
    EXPECT_EQ(trace[4].output, nullptr);
  }
}

// Ten targets, one per role in each set: no two roles share a picture, and each
// set filters as its name says.
TEST_F(FilteringTest, EveryRoleOfEachSetHasATargetOfItsOwnWithTheSetsFiltering) {
  std::vector<const RenderTarget*> seen;
  for (const bool linear : {false, true})
    for (const TargetRole role : kRoles) {
      const RenderTarget* target = targetIn(*screen, linear, role);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), target), 0) << "role " << static_cast<int>(role);
      EXPECT_EQ(filterOf(*target), linear ? GL_LINEAR : GL_NEAREST) << "role " << static_cast<int>(role);
      seen.push_back(target);
    }
}

}  // namespace

// Which program writes which target in a frame: the routes through the chain
// for paused, FXAA and a render size that differs from the screen, in either
// target set.
#include <array>
#include <optional>
#include <string>

#include "tests/window/render_helpers.h"

namespace {

using Program = ShaderProgram GameScreen::*;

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

const Pass kShapes{&GameScreen::shapeTextureShader, TargetRole::Shape};
const Pass kGrays{&GameScreen::graysShader, TargetRole::Grays};

const RouteCase kRoutes[] = {
    {"Direct", false, false, 3, {kShapes, kGrays, {&GameScreen::mainScreenShader, std::nullopt}}},
    {"ScaledCopy",
     false,
     false,
     1,
     {kShapes, kGrays, {&GameScreen::mainScreenShader, TargetRole::Copy}, {&GameScreen::cpShader, std::nullopt}}},
    {"Fxaa",
     false,
     true,
     3,
     {kShapes, kGrays, {&GameScreen::mainScreenShader, TargetRole::Fxaa}, {&GameScreen::fxaaShader, std::nullopt}}},
    {"FxaaScaling",
     false,
     true,
     1,
     {kShapes, kGrays, {&GameScreen::mainScreenShader, TargetRole::Fxaa}, {&GameScreen::fxaaShader, std::nullopt}}},
    {"Paused",
     true,
     false,
     3,
     {kShapes, kGrays, {&GameScreen::mainScreenShader, TargetRole::Pause}, {&GameScreen::pauseShader, std::nullopt}}},
    {"PausedScaledCopy",
     true,
     false,
     1,
     {kShapes,
      kGrays,
      {&GameScreen::mainScreenShader, TargetRole::Pause},
      {&GameScreen::pauseShader, TargetRole::Copy},
      {&GameScreen::cpShader, std::nullopt}}},
    {"PausedFxaa",
     true,
     true,
     3,
     {kShapes,
      kGrays,
      {&GameScreen::mainScreenShader, TargetRole::Pause},
      {&GameScreen::pauseShader, TargetRole::Fxaa},
      {&GameScreen::fxaaShader, std::nullopt}}},
    {"PausedFxaaScaling",
     true,
     true,
     1,
     {kShapes,
      kGrays,
      {&GameScreen::mainScreenShader, TargetRole::Pause},
      {&GameScreen::pauseShader, TargetRole::Fxaa},
      {&GameScreen::fxaaShader, std::nullopt}}},
};

const RenderTarget* targetIn(const GameScreen& screen, bool linear, TargetRole role) {
  const TargetSet& set = linear ? screen.linearTargets : screen.nearestTargets;
  switch (role) {
    case TargetRole::Pause: return &set.pauseTarget;
    case TargetRole::Fxaa: return &set.fxaaTarget;
    case TargetRole::Copy: return linear ? &screen.linearCpTarget : &screen.nearestCpTarget;
    case TargetRole::Grays: return &set.graysTarget;
    case TargetRole::Shape: return &set.shapeTarget;
  }
  return nullptr;
}

std::string describe(const GameScreen& screen, const PassRecord& record) {
  const std::pair<Program, const char*> names[] = {
      {&GameScreen::shapeTextureShader, "shape"}, {&GameScreen::graysShader, "grays"},
      {&GameScreen::mainScreenShader, "composition"}, {&GameScreen::pauseShader, "pause"},
      {&GameScreen::fxaaShader, "fxaa"},          {&GameScreen::cpShader, "copy"},
      {&GameScreen::shapeShader, "plain shape"}};
  std::string text = "?";
  for (const auto& [member, name] : names)
    if (&(screen.*member) == record.program) text = name;
  text += " -> ";
  if (record.output == nullptr) return text + "window";
  const char* roles[] = {"pause", "fxaa", "copy", "grays", "shape"};
  for (const bool linear : {true, false})
    for (int r = 0; r < 5; ++r)
      if (targetIn(screen, linear, static_cast<TargetRole>(r)) == record.output)
        return text + (linear ? "linear " : "nearest ") + roles[r];
  return text + "unknown target";
}

std::string describe(const GameScreen& screen, const std::vector<PassRecord>& trace) {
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
    screen->passTrace = &trace;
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
    expected.push_back({&(screen->*pass.program), pass.output ? targetIn(*screen, linear, *pass.output) : nullptr});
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
  ShaderProgram& last = screen->*route.passes.back().program;
  const bool finishing = &last == &screen->fxaaShader || &last == &screen->cpShader;
  const nanogui::Vector2i expectedSize = finishing && scaled ? screenPixels : render;
  EXPECT_EQ(uniform2f(last, "u_resolution"),
            (std::array<float, 2>{float(expectedSize.x()), float(expectedSize.y())}));
  EXPECT_EQ(uniform2f(screen->mainScreenShader, "u_resolution"),
            (std::array<float, 2>{float(render.x()), float(render.y())}));
}

INSTANTIATE_TEST_SUITE_P(
    Chain, RouteTest, ::testing::Combine(::testing::ValuesIn(kRoutes), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<RouteCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Linear" : "Nearest");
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
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(trace[i].output, set[i]) << (linear ? "linear: " : "nearest: ") << describe(*screen, trace);
    EXPECT_EQ(trace[4].output, nullptr);
  }
}

}  // namespace

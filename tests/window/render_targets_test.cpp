// The render targets follow the render size one frame late, and only the set
// that the filtering check box picks is ever used.
#include <functional>
#include <optional>

#include "tests/window/render_helpers.h"

namespace {

using nanogui::Vector2i;

const Vector2i kStartSize(1280, 720);
const Vector2i kWindowSize(1366, 768);

struct ThreeSizes {
  Vector2i pause;
  Vector2i fxaa;
  Vector2i copy;
};

ThreeSizes resizedTargets(GameScreen& screen) {
  return {activeTargetOf(screen, TargetRole::Pause).textureSize(),
          activeTargetOf(screen, TargetRole::Fxaa).textureSize(),
          activeTargetOf(screen, TargetRole::Copy).textureSize()};
}

std::vector<const RenderTarget*> setOf(const GameScreen& screen, bool linear) {
  const Renderer& render = screen.render;
  const TargetSet& set = linear ? render.linearTargets : render.nearestTargets;
  return {&set.pauseTarget, &set.fxaaTarget, linear ? &render.linearCpTarget : &render.nearestCpTarget,
          &set.graysTarget, &set.shapeTarget};
}

struct SizeChangeCase {
  const char* name;
  // Made between frames.
  std::function<void(GameScreen&)> change;
  // Frames drawn after the change before the one whose render size is new
  // (the maximum-resolution box is read only after the frame's size is fixed).
  int framesBeforeNewSize;
  Vector2i newRenderSize;
  // The route of the changed frame samples this one of the three itself, which
  // brings it to the new size within that frame.
  std::optional<TargetRole> sampledByRoute;
};

void PrintTo(const SizeChangeCase& c, std::ostream* os) { *os << c.name; }

const SizeChangeCase kSizeChanges[] = {
    {"WindowShrinksAtFullScale", [](GameScreen& s) { s.setSize({1000, 1000}); }, 0, {1000, 562}, std::nullopt},
    {"WindowShrinksWhilePaused",
     [](GameScreen& s) {
       s.togglePause();
       s.setSize({800, 600});
     },
     0, {800, 450}, TargetRole::Pause},
    {"ScaleDropsToLow", [](GameScreen&) { resolutionScale->setSelectedIndex(2); }, 0, {910, 512}, TargetRole::Copy},
    {"ScaleDropsToLowestWithFxaa",
     [](GameScreen&) {
       fxaaEnabled->setChecked(true);
       resolutionScale->setSelectedIndex(1);
     },
     0, {683, 384}, TargetRole::Fxaa},
    {"ScaleRisesToBest", [](GameScreen&) { resolutionScale->setSelectedIndex(4); }, 0, {2732, 1536}, TargetRole::Copy},
    {"MaximumResolutionCapsTheSize", [](GameScreen&) { maxResolution->setValue(1000); }, 1, {1000, 562},
     TargetRole::Copy},
};

class SizeChangeTest : public RenderTest, public ::testing::WithParamInterface<SizeChangeCase> {};

TEST_P(SizeChangeTest, ThreeTargetsTakeTheNewSizeAtTheStartOfTheNextFrame) {
  const SizeChangeCase& c = GetParam();
  frames(3);  // past the reset path and the first resize
  GameScreen& s = *screen;
  c.change(s);
  frames(c.framesBeforeNewSize);
  const ThreeSizes before = resizedTargets(s);
  ASSERT_EQ(before.pause, kWindowSize);
  ASSERT_EQ(before.fxaa, kWindowSize);
  ASSERT_EQ(before.copy, kWindowSize);

  frame();  // frame N: the render size changes here
  ASSERT_EQ(renderSize(), c.newRenderSize);
  EXPECT_TRUE(s.renderTargetsStale);
  const ThreeSizes afterN = resizedTargets(s);
  const auto expectedInN = [&](TargetRole role) {
    return c.sampledByRoute == role ? c.newRenderSize : kWindowSize;
  };
  EXPECT_EQ(afterN.pause, expectedInN(TargetRole::Pause));
  EXPECT_EQ(afterN.fxaa, expectedInN(TargetRole::Fxaa));
  EXPECT_EQ(afterN.copy, expectedInN(TargetRole::Copy));

  frame();  // frame N + 1
  const ThreeSizes afterNext = resizedTargets(s);
  EXPECT_EQ(afterNext.pause, c.newRenderSize);
  EXPECT_EQ(afterNext.fxaa, c.newRenderSize);
  EXPECT_EQ(afterNext.copy, c.newRenderSize);
  EXPECT_FALSE(s.renderTargetsStale);
}

INSTANTIATE_TEST_SUITE_P(RenderSize, SizeChangeTest, ::testing::ValuesIn(kSizeChanges),
                         [](const ::testing::TestParamInfo<SizeChangeCase>& test) { return test.param.name; });

using RenderTargetTest = RenderTest;

TEST_F(RenderTargetTest, FirstFrameBringsTheActiveSetFromItsStartSizeToTheRenderSize) {
  for (const bool linear : {true, false})
    for (const RenderTarget* target : setOf(*screen, linear)) EXPECT_EQ(target->textureSize(), kStartSize);
  frame();
  for (const RenderTarget* target : setOf(*screen, /*linear*/ true))
    EXPECT_EQ(target->textureSize(), kWindowSize);
}

TEST_F(RenderTargetTest, WithNearestFilteringFromTheStartTheLinearSetIsNeverUsed) {
  linearFiltering->setChecked(false);
  frames(5);
  for (const RenderTarget* target : setOf(*screen, /*linear*/ false))
    EXPECT_EQ(target->textureSize(), kWindowSize);
  for (const RenderTarget* target : setOf(*screen, /*linear*/ true))
    EXPECT_EQ(target->textureSize(), kStartSize);
}

}  // namespace

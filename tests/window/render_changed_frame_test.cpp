// The frame drawn right after a change of render size or of the target set
// shows the level, on every route: no target is reallocated after this frame
// has drawn into it.
#include <functional>
#include <string>
#include <tuple>

#include "tests/window/render_helpers.h"

namespace {

struct Route {
  const char* name;
  int scaleIndex;  // 3 draws at the screen's size, 1 at half of it
  bool fxaa;
  bool paused;
};

struct Change {
  const char* name;
  // Switch the target set a few frames before the change, so that the change
  // is what first draws into that set's pause or FXAA target.
  bool onOtherSet;
  // Made between frames, on a screen that has settled on its route.
  std::function<void(GameScreen&)> make;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

void toggleFiltering() { linearFiltering->setChecked(!linearFiltering->checked()); }

const Route kRoutes[] = {
    {"Direct", 3, false, false},     {"Copy", 1, false, false},       {"Fxaa", 3, true, false},
    {"FxaaScaling", 1, true, false}, {"Paused", 3, false, true},      {"PausedCopy", 1, false, true},
    {"PausedFxaaScaling", 1, true, true},
};

const Change kChanges[] = {
    {"Scale", false, [](GameScreen&) { resolutionScale->setSelectedIndex(2); }},
    {"MaximumResolution", false, [](GameScreen&) { maxResolution->setValue(600); }},
    {"WindowSize", false, [](GameScreen& s) { s.setSize({1000, 600}); }},
    {"Filtering", false, [](GameScreen&) { toggleFiltering(); }},
    {"FxaaAfterFiltering", true, [](GameScreen&) { fxaaEnabled->setChecked(!fxaaEnabled->checked()); }},
    {"PauseAfterFiltering", true, [](GameScreen& s) { s.togglePause(); }},
};

// A pixel that moved by this much (sum over the channels) was not drawn the same.
constexpr int kChanged = 24;
// The maximum-resolution box is read after the frame's size is fixed, so that
// change reaches the render size one frame late: the frames checked cover it.
constexpr int kCheckedFrames = 3;

struct Frame {
  Picture picture;
  nanogui::Vector2i renderSize;
};

class ChangedFrameTest : public RenderTest, public ::testing::WithParamInterface<std::tuple<Change, Route>> {
 protected:
  Frame take() {
    Picture p = shot();
    return {p, renderSize()};
  }
};

TEST_P(ChangedFrameTest, EveryFrameAfterTheChangeShowsTheLevel) {
  const auto& [change, route] = GetParam();
  frame();  // the reset path puts the scale back; the route is set after it
  resolutionScale->setSelectedIndex(route.scaleIndex);
  fxaaEnabled->setChecked(route.fxaa);
  if (route.paused) screen->togglePause();
  frames(3);
  if (change.onOtherSet) {
    toggleFiltering();
    frames(2);
  }

  const Frame before = take();
  change.make(*screen);
  std::vector<Frame> changed;
  for (int i = 0; i < kCheckedFrames; ++i) changed.push_back(take());
  frames(2);
  const Frame settled = take();
  ASSERT_LT(dominantColourShare(settled.picture), 0.9) << "the settled picture shows no level";

  // Each frame is held against the last one of its render size: only the ball
  // moves between them, whereas a lost level changes a large share.
  const nanogui::Vector2i area = screenSize();
  for (int i = 0; i < kCheckedFrames; ++i) {
    const Frame& like = changed[i].renderSize == settled.renderSize ? settled : before;
    ASSERT_EQ(changed[i].renderSize, like.renderSize);
    EXPECT_LT(changedShare(changed[i].picture, like.picture, kChanged, area), 0.02) << "frame " << i + 1 << " after the change";
  }
}

INSTANTIATE_TEST_SUITE_P(Picture, ChangedFrameTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::ValuesIn(kRoutes)),
                         [](const ::testing::TestParamInfo<std::tuple<Change, Route>>& test) {
                           return std::string(std::get<0>(test.param).name) + "On" + std::get<1>(test.param).name;
                         });

}  // namespace

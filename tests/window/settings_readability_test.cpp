// The settings window reads at a glance: tooltips open beside the window and cover no
// row, the measured rate says "fps", and seven-digit values fit their boxes.
#include <nanovg.h>

#include <algorithm>
#include <string>

#include "tests/window/event_helpers.h"
#include "tests/window/guide_fixture.h"

namespace {

// Checks the open settings window by its pixels and by measured text. SetUp opens it with a click
// on the menu button, so each test starts from a visible window. The tooltip test compares a shot
// from before the tooltip's delay with one from after it; the other two measure text through the
// screen's NanoVG context and set it against widget rectangles. Those rectangles count down from
// the top, while picture rows count up from the bottom.
class SettingsReadingTest : public GuidanceTest {
 protected:
  void SetUp() override {
    GuidanceTest::SetUp();
    frame();
    screen->setVisible(true);
    input::clickOn(*screen, menuButton);
    frame();
    // A fatal failure here keeps the test body from running against a closed window.
    ASSERT_TRUE(settingsWindow->visible());
  }
  static GuideRect rectOf(const nanogui::Widget* w) {
    const nanogui::Vector2i at = w->absolutePosition();
    return {static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(w->width()),
            static_cast<float>(w->height())};
  }
};

TEST_F(SettingsReadingTest, TooltipsOpenBesideTheWindowLevelWithTheirRow) {
  const GuideRect window = rectOf(settingsWindow);
  const std::initializer_list<nanogui::Widget*> withTooltips = {
      qualityLevel, currentResolutionBox, resolutionScale, targetFps, fpsNowLabel, linearFiltering};
  for (const nanogui::Widget* widget : withTooltips) {
    SCOPED_TRACE(widget->tooltip());
    input::moveTo(*screen, input::centreOf(widget));
    const Picture before = windowShot();  // hovered, not yet long enough
    // The tooltip's delay runs on GLFW's clock: moved on by hand, not waited out.
    glfwSetTime(glfwGetTime() + 0.8);
    const Picture after = windowShot();
    int changed = 0, inside = 0;
    double rows = 0.0;
    const GuideRect all{0.0f, 0.0f, static_cast<float>(after.width), static_cast<float>(after.height)};
    forEachPixel(after, all, [&](int x, int y) {
      if (before.at(x, y) == after.at(x, y)) return;
      ++changed;
      // Flips the row to match the widget rectangles: in a picture 768 high, y = 0 is the bottom
      // row and gives 767.
      const float top = static_cast<float>(after.height - 1 - y);
      inside += x >= window.x && x < window.right() && top >= window.y && top < window.bottom();
      rows += top;
    });
    EXPECT_GT(changed, 200) << "a tooltip opened";
    EXPECT_EQ(inside, 0) << "none of it over the window's rows";
    const GuideRect own = rectOf(widget);
    // The mean row of the changed pixels stands for the tooltip's middle. The divisor is at least
    // 1 because the count check above does not stop the test when nothing changed.
    EXPECT_NEAR(rows / std::max(changed, 1), own.y + own.height * 0.5, 12.0) << "level with its row";
  }
}

// The toolkit's int box draws its text right-aligned before its units, and the spin
// arrows take its first 14 pixels.
TEST_F(SettingsReadingTest, SevenDigitValuesFitTheirBoxesWithinTheWindow) {
  NVGcontext* ctx = screen->nvgContext();
  const GuideRect window = rectOf(settingsWindow);
  for (nanogui::IntBox<int>* box : {maxResolution, targetFps}) {
    SCOPED_TRACE(box->units());
    box->setValue(9999999);
    // A box that clamped the value would hold other digits than the ones measured below.
    ASSERT_EQ(box->value(), 9999999);
    nvgFontFace(ctx, "sans");
    nvgFontSize(ctx, static_cast<float>(box->fontSize()));
    const float digits = nvgTextBounds(ctx, 0, 0, "9999999", nullptr, nullptr);
    const float units = nvgTextBounds(ctx, 0, 0, box->units().c_str(), nullptr, nullptr) + 2.0f;
    const float spacing = box->height() * 0.3f;
    // Works leftwards from the right edge: a box 140 wide and 20 high with units of 28 and digits
    // of 70 leaves 140 - 28 - 6 - 70 = 36.
    const float textLeft = box->width() - units - spacing - digits;
    EXPECT_GE(textLeft, 14.0f + 2.0f) << "clear of the spin arrows";
    EXPECT_LE(rectOf(box).right(), window.right() - 5.0f);
  }
  EXPECT_LE(rectOf(fpsNowLabel).right(), window.right() - 5.0f);
}

TEST_F(SettingsReadingTest, TheMeasuredRateSaysFpsAfterItsNumber) {
  const Picture shown = windowShot();
  const std::string rate = fpsNowLabel->caption();
  NVGcontext* ctx = screen->nvgContext();
  nvgFontFace(ctx, "sans-bold");
  nvgFontSize(ctx, static_cast<float>(fpsNowLabel->fontSize()));
  const float number = nvgTextBounds(ctx, 0, 0, rate.c_str(), nullptr, nullptr);
  const GuideRect label = rectOf(fpsNowLabel);
  // Starts 2 pixels past the digits, so their own pixels are not counted as the unit's.
  const GuideRect after{label.x + number + 2.0f, label.y, label.width - number - 2.0f, label.height};
  int orange = 0;
  forEachPixel(shown, after, [&](int x, int y) {
    const Rgb c = shown.at(x, y);
    // Red must lead green by 40 with little blue: (200, 140, 30) counts, while white and greys do
    // not.
    orange += c.r >= 120 && c.r >= c.g + 40 && c.b <= 60;
  });
  EXPECT_GT(orange, 15) << "\"fps\" beside the number, in its colour";
  EXPECT_EQ(rate.find_first_not_of("0123456789"), std::string::npos) << "the caption stays the number";
  EXPECT_LE(label.right(), rectOf(settingsWindow).right() - 5.0f);
}

}  // namespace

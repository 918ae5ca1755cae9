/*
 * Checks a freshly built screen, then its first frame, then the toolkit's real loop. The fixture
 * tests move a fake clock by hand, while the loop test runs against glfw's clock with a screen
 * that hides itself once it has drawn its share.
 */
#include <nanogui/common.h>

#include "tests/window/screen_fixture.h"

namespace {

// Stops the toolkit's loop after a number of frames, as Escape would.
class CountingScreen : public GameScreen {
 public:
  explicit CountingScreen(int frames) : limit(frames) {}
  void drawContents() override {
    GameScreen::drawContents();
    // Counted after drawing, so the frame that reaches the limit is itself complete.
    if (++drawn == limit) setVisible(false);
  }
  int limit;
  int drawn = 0;
};

TEST_F(ScreenTest, OpensTheGameWindow) {
  EXPECT_EQ(screen->size(), nanogui::Vector2i(1366, 768));
  EXPECT_EQ(screen->caption(), "game");
  EXPECT_FALSE(settingsWindow->visible());
  EXPECT_EQ(screen->world->objectCount, 190);
}

TEST_F(ScreenTest, FirstFrameTakesTheResetPathAndStartsTheRunClock) {
  EXPECT_TRUE(screen->resetRequested);
  // Both values are moved off their defaults, so the checks below can tell that the frame put them
  // back.
  maxResolution->setValue(77);
  resolutionScale->setSelectedIndex(0);
  frame();
  EXPECT_FALSE(screen->resetRequested);
  EXPECT_DOUBLE_EQ(screen->runStartTime, testclock::now);
  EXPECT_EQ(maxResolution->value(), 4096);
  EXPECT_EQ(resolutionScale->selectedIndex(), 3);
  EXPECT_EQ(currentResolutionBox->value(), "1366 x 768");
  EXPECT_EQ(currentResolutionBox->tooltip(), "Screen 1366 x 768");
}

TEST(MainLoop, DrawsFramesBackToBackUntilTheScreenHides) {
  auto* screen = new CountingScreen(120);
  screen->incRef();
  // This frame already counts, so the timed loop draws the other 119.
  screen->drawAll();
  screen->setVisible(true);
  const double start = glfwGetTime();
  nanogui::mainloop(65, 0);
  const double elapsed = glfwGetTime() - start;
  EXPECT_EQ(screen->drawn, 120);
  std::printf("main loop: %d frames in %.2f s (%.1f frames per second)\n", screen->drawn, elapsed,
              screen->drawn / elapsed);
  screen->decRef();
}

}  // namespace

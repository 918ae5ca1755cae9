// The guidance keeps its share of the picture at any window size, never smaller than at
// 1366 × 768, and follows the desktop's scale factor as the toolkit's own widgets do.
// What is measured is what the player sees: the box of pixels the guidance changes.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/window/guide_fixture.h"

namespace {

// A box of window pixels from the top-left; empty while `right` < `left`.
struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << b.width() << " x " << b.height() << " at (" << b.left << ", " << b.top << ")";
}

class GuideScaleTest : public GuidanceTest {
 protected:
  // The whole framebuffer with the widgets and the guidance, and without either.
  Picture framebufferShot(bool withOverlays) {
    refreshEntries();
    screen->setVisible(true);
    glfwMakeContextCurrent(screen->glfwWindow());
    // As the toolkit's redraw does: at a pixel ratio the picture covers only part of it.
    int width = 0, height = 0;
    glfwGetFramebufferSize(screen->glfwWindow(), &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    screen->drawContents();
    if (withOverlays) screen->drawWidgets();
    glFinish();
    return readBackWindow(*screen);
  }
  // The box of framebuffer pixels the widgets and the guidance change, within the share
  // `area` of the framebuffer (left, top, right, bottom, as shares of its width and height).
  Box drawnBox(const float (&area)[4]) {
    const Picture with = framebufferShot(true);
    const Picture without = framebufferShot(false);
    Box box;
    const int x0 = static_cast<int>(area[0] * with.width), x1 = static_cast<int>(area[2] * with.width);
    const int y0 = static_cast<int>(area[1] * with.height), y1 = static_cast<int>(area[3] * with.height);
    for (int top = y0; top < y1; ++top)
      for (int x = x0; x < x1; ++x) {
        const int row = with.height - 1 - top;
        if (with.at(x, row) == without.at(x, row)) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, top);
        box.bottom = std::max(box.bottom, top);
      }
    return box;
  }
  // The introduction's panel, in the picture's upper part, clear of the menu bar.
  Box introBox() {
    screen->requestReset();
    playFirstRunTo(9.2);
    return drawnBox({0.15f, 0.0f, 0.85f, 0.5f});
  }
  // The HUD in the top-right corner, with the ball down on the start platform.
  Box hudBox() {
    screen->requestReset();
    playLaterRunTo(28.0);
    return drawnBox({0.6f, 0.0f, 1.0f, 0.4f});
  }
};

TEST_F(GuideScaleTest, OverlaysKeepTheirShareOfThePictureAndNeverShrink) {
  // The ghost's split would make the HUD a line taller in the later sizes' runs.
  ghostEnabled->setChecked(false);
  const struct {
    int width;
    int height;
  } sizes[] = {{1366, 768}, {1920, 1080}, {3840, 2160}};
  Box intro[3];
  Box hud[3];
  for (int i = 0; i < 3; ++i) {
    screen->setSize({sizes[i].width, sizes[i].height});
    intro[i] = introBox();
    hud[i] = hudBox();
    ASSERT_GT(intro[i].width(), 100) << sizes[i].width << ": no introduction found";
    ASSERT_GT(hud[i].width(), 50) << sizes[i].width << ": no HUD found";
  }
  for (int i = 1; i < 3; ++i) {
    const double share = static_cast<double>(sizes[i].width) / sizes[0].width;
    const auto near = [&](const Box& box, const Box& base, const char* what) {
      EXPECT_NEAR(box.width() / share, base.width(), 0.03 * base.width()) << what << " at " << sizes[i].width << ": " << box
                                                                          << ", at 1366: " << base;
      EXPECT_NEAR(box.height() / share, base.height(), 0.03 * base.height())
          << what << " at " << sizes[i].width << ": " << box << ", at 1366: " << base;
    };
    near(intro[i], intro[0], "the introduction");
    near(hud[i], hud[0], "the HUD");
  }
  // Smaller than 1366 × 768 the guidance stays as large as there: it would not read.
  screen->setSize({1000, 562});
  const Box small = introBox();
  EXPECT_GE(small.width(), intro[0].width() - 1) << "at 1000 x 562: " << small << ", at 1366: " << intro[0];
}

// A desktop scaled 2 times: the toolkit takes the factor from GNOME's setting when it
// builds the window, draws its widgets twice as large and makes the window twice as
// large in pixels. The guidance is twice as large with it.
TEST_F(GuideScaleTest, FollowsTheDesktopsScaleFactorAsTheWidgetsDo) {
  const Box plain = introBox();
  const Box plainMenu = drawnBox({0.0f, 0.0f, 0.2f, 0.2f});

  char folder[] = "/tmp/shaftball-scale-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string tool = std::string(folder) + "/gsettings";
  std::ofstream(tool) << "#!/bin/sh\necho 'uint32 2'\n";
  chmod(tool.c_str(), 0755);
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const std::string keptDesktop = desktop != nullptr ? desktop : "";
  setenv("PATH", (std::string(folder) + ":" + path).c_str(), 1);
  unsetenv("XDG_CURRENT_DESKTOP");
  screen->decRef();
  screen = new GameScreen();
  screen->incRef();
  screen->clock = testclock::read;
  setenv("PATH", path.c_str(), 1);
  if (desktop != nullptr) setenv("XDG_CURRENT_DESKTOP", keptDesktop.c_str(), 1);
  unlink(tool.c_str());
  rmdir(folder);
  ASSERT_EQ(screen->pixelRatio(), 2.0f) << "the toolkit did not take the desktop's factor";
  const Box scaled = introBox();
  EXPECT_NEAR(scaled.width(), 2 * plain.width(), 4) << scaled << ", at a factor of 1: " << plain;
  EXPECT_NEAR(scaled.height(), 2 * plain.height(), 4) << scaled << ", at a factor of 1: " << plain;
  // The menu bar's corner, for comparison: the toolkit's own factor.
  const Box scaledMenu = drawnBox({0.0f, 0.0f, 0.2f, 0.2f});
  EXPECT_NEAR(scaledMenu.width(), 2 * plainMenu.width(), 4) << scaledMenu << ", at a factor of 1: " << plainMenu;
}

}  // namespace

// The guidance keeps its share of the picture at any window size, never smaller than at
// 1366 × 768, and follows the desktop's scale factor as the toolkit's own widgets do.
// What is measured is what the player sees: the box of pixels the guidance changes.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/window/event_helpers.h"
#include "tests/window/guide_fixture.h"

namespace {

// A box of framebuffer pixels from the top-left; empty while `right` < `left`.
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
 public:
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
  // The arrow on the top edge over a ball above the view, with how far above it is.
  Box arrowBox() {
    screen->requestReset();
    playLaterRunTo(28.0);
    putBallAtRender(screen->world->renderWidth * 0.55f, -170.0f);
    return drawnBox({0.2f, 0.0f, 0.8f, 0.2f});
  }
  // The panel that says how to climb again, once the lose dialog is closed.
  Box climbAgainBox() {
    screen->requestReset();
    playLaterRunTo(28.0);
    playerLost = true;
    frame(0.05);
    for (nanogui::MessageDialog* dialog : shown::dialogs(*screen)) dialog->dispose();
    frame(0.05);
    return drawnBox({0.2f, 0.45f, 0.8f, 0.75f});
  }
};

struct OverlayCase {
  const char* name;
  Box (GuideScaleTest::*find)();
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class OverlayShareTest : public GuideScaleTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayShareTest, KeepsItsShareOfThePictureAndNeverShrinks) {
  // The ghost's split would make the HUD a line taller in the later sizes' runs.
  ghostEnabled->setChecked(false);
  const OverlayCase& overlay = GetParam();
  const struct {
    int width;
    int height;
  } sizes[] = {{1366, 768}, {1920, 1080}, {3840, 2160}};
  Box seen[3];
  for (int i = 0; i < 3; ++i) {
    screen->setSize({sizes[i].width, sizes[i].height});
    seen[i] = (this->*overlay.find)();
    ASSERT_GT(seen[i].width(), 20) << "not found at " << sizes[i].width;
  }
  for (int i = 1; i < 3; ++i) {
    const double share = static_cast<double>(sizes[i].width) / sizes[0].width;
    const Box& base = seen[0];
    EXPECT_NEAR(seen[i].width() / share, base.width(), 0.03 * base.width())
        << "at " << sizes[i].width << ": " << seen[i] << ", at 1366: " << base;
    EXPECT_NEAR(seen[i].height() / share, base.height(), 0.03 * base.height())
        << "at " << sizes[i].width << ": " << seen[i] << ", at 1366: " << base;
  }
  // Smaller than 1366 × 768 it stays as large as there: it would not read.
  screen->setSize({1000, 562});
  const Box small = (this->*overlay.find)();
  EXPECT_GE(small.width(), seen[0].width() - 1) << "at 1000 x 562: " << small << ", at 1366: " << seen[0];
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayShareTest,
                         ::testing::Values(OverlayCase{"Introduction", &GuideScaleTest::introBox},
                                           OverlayCase{"Hud", &GuideScaleTest::hudBox},
                                           OverlayCase{"ArrowOverABallAboveTheView", &GuideScaleTest::arrowBox},
                                           OverlayCase{"ClimbAgainPanel", &GuideScaleTest::climbAgainBox}),
                         [](const ::testing::TestParamInfo<OverlayCase>& c) { return c.param.name; });

// A desktop scaled 2 times: the toolkit takes the factor from GNOME's setting when it
// builds the window, draws its widgets twice as large and makes the window twice as
// large in pixels. The guidance is twice as large with it, and the picture fills the
// larger window.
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

  // The picture fills the window it shows in, drawn at the window's own pixels; the
  // background is black only where the picture is not.
  const Picture p = framebufferShot(false);
  int black = 0;
  for (const float x : {0.02f, 0.5f, 0.98f})
    for (const float y : {0.02f, 0.5f, 0.98f})
      black += p.at(static_cast<int>(x * p.width), static_cast<int>(y * p.height)) == Rgb{0, 0, 0};
  EXPECT_EQ(black, 0) << "of nine points across the " << p.width << " x " << p.height << " window";
  EXPECT_EQ(renderSize(), nanogui::Vector2i(p.width, p.height)) << "at \"x1 Medium\"";
  // A cursor in the window's middle aims at the picture's middle. (The toolkit takes one
  // pixel off x and two off y of what the window system reports, in its own pixels.)
  screen->cursorPosCallbackEvent(p.width * 0.5 + 2.0, p.height * 0.5 + 4.0);
  EXPECT_NEAR(screen->cursorRenderPos.x(), p.width * 0.5f, 2.0f);
  EXPECT_NEAR(screen->cursorRenderPos.y(), p.height * 0.5f, 2.0f);
}

}  // namespace

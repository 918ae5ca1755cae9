// The lose and win dialogs that an ended run opens.
#include <nanogui/theme.h>

#include <string>
#include <vector>

#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"

namespace {

// Sets the loss or win flag between frames drawn on a test clock, then inspects the message
// dialogs found on the screen. The flag takes effect only when the next frame is drawn, so each
// test follows a change with a frame before it checks. The win cases compare the shown seconds
// with the run time plus the introduction offset. The last test instead reads back drawn title
// bars and compares their pixels.
const char* const kWinTitle = "?\\(\xC2\xB0_o)/?";

class RunEndTest : public ScreenTest {
 protected:
  double runTime() const { return testclock::now - screen->runStartTime - screen->stallTime; }

  // Draws frames just under a second apart (no stall) until the run time is `t`.
  void runUntil(double t) {
    while (runTime() + 0.99 < t) frame(0.99);
    // The loop leaves at most 0.99 s, so this last step is no stall either: from 0 to 2.5 it draws
    // 0.99, 0.99 and then 0.52.
    frame(t - runTime());
  }

  void expectOneButtonDialog(const nanogui::MessageDialog* dialog, const std::string& title,
                             const std::string& message) {
    EXPECT_EQ(dialog->title(), title);
    EXPECT_EQ(dialog->messageLabel()->caption(), message);
    EXPECT_EQ(shown::buttonCaptions(dialog), std::vector<std::string>{"OK"});
    EXPECT_EQ(dialog->parent(), screen);
    EXPECT_TRUE(dialog->modal());
    EXPECT_NE(shown::buttonIn(const_cast<nanogui::MessageDialog*>(dialog), "OK"), nullptr);
  }
};

TEST_F(RunEndTest, LossOpensOneDialogPerRun) {
  frame();
  playerLost = true;
  frame();
  std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
  ASSERT_EQ(dialogs.size(), 1u);
  expectOneButtonDialog(dialogs[0], "\\(O_o)/", "You lose :(");
  EXPECT_TRUE(screen->loseDialogShown);
  EXPECT_FALSE(screen->winDialogShown);

  // The loss flag stays set through these frames, so a dialog opened per frame instead of per run
  // would raise the count.
  frames(5);
  EXPECT_EQ(shown::dialogs(*screen).size(), 1u);

  // The open dialog keeps the clicks to itself, so only the action itself can reset here.
  screen->requestReset();
  frame();
  EXPECT_EQ(shown::dialogs(*screen), dialogs) << "a reset leaves the open dialog on screen";
  EXPECT_FALSE(screen->loseDialogShown);
  EXPECT_FALSE(playerLost);

  // The first dialog is still open, so the second loss makes two.
  playerLost = true;
  frame();
  EXPECT_EQ(shown::dialogs(*screen).size(), 2u) << "the new run's loss opens a new dialog";
}

TEST_F(RunEndTest, OkClosesTheDialogAndTheRunStaysEnded) {
  frame();
  playerLost = true;
  frame();
  ASSERT_EQ(shown::dialogs(*screen).size(), 1u);
  input::clickOn(*screen, shown::buttonIn(shown::dialogs(*screen)[0], "OK"));
  EXPECT_TRUE(shown::dialogs(*screen).empty());
  frames(3);
  EXPECT_TRUE(shown::dialogs(*screen).empty());
  EXPECT_TRUE(playerLost);
  EXPECT_TRUE(screen->loseDialogShown);
}

struct WinCase {
  const char* name;
  bool firstRun;  // else a later run, whose game time starts at 25
  double runTime;
  const char* message;
};

class WinDialog : public RunEndTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinDialog, ShowsTheWholeSecondsOfGameTime) {
  // Must be set before the first frame, which starts the run.
  introPending = GetParam().firstRun;
  frame();
  // Stopping half a second short leaves exactly one more frame, as 0.5 is below the 0.99 step. The
  // win is thus seen at the tested time: for 61.9 the clock stops at 61.4, the flag is set, and
  // the next frame lands on 61.9.
  runUntil(GetParam().runTime - 0.5);
  playerWon = true;
  runUntil(GetParam().runTime);
  const double gameTime = runTime() + screen->introOffset;

  const std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
  ASSERT_EQ(dialogs.size(), 1u);
  expectOneButtonDialog(dialogs[0], kWinTitle, GetParam().message);
  EXPECT_EQ(winTime, static_cast<float>(gameTime));
  EXPECT_TRUE(screen->winDialogShown);

  frames(3);
  EXPECT_EQ(shown::dialogs(*screen).size(), 1u);
}

// The later run reaches the same 61 through 36.9 + 25 = 61.9. The 29.999 case tells cutting from
// rounding, which would show 30.
INSTANTIATE_TEST_SUITE_P(Runs, WinDialog,
                         ::testing::Values(WinCase{"FirstRunCutsTheFraction", true, 61.9, "You won :) \n Time: 61"},
                                           WinCase{"LaterRunCountsTheIntroduction", false, 36.9,
                                                   "You won :) \n Time: 61"},
                                           WinCase{"JustUnderAWholeSecond", true, 29.999, "You won :) \n Time: 29"}),
                         [](const ::testing::TestParamInfo<WinCase>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

// The window's title bar as drawn by the toolkit alone, RGB rows from the bottom.
std::vector<unsigned char> titleBarPixels(GameScreen& screen, const nanogui::Window& window) {
  glfwMakeContextCurrent(screen.glfwWindow());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  screen.drawWidgets();
  glFinish();
  const nanogui::Vector2i at = window.absolutePosition();
  const int w = window.width(), h = window.theme()->mWindowHeaderHeight;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
  glReadBuffer(GL_BACK);
  // Rows are packed without padding, matching the buffer of w * h * 3 bytes for any width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts y from the bottom and the toolkit from the top, so the bar's lower edge is the
  // screen height minus the window's top and the bar's height.
  glReadPixels(at.x(), screen.height() - at.y() - h, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::vector<unsigned char> titleAlone(GameScreen& screen, const std::string& title) {
  auto* dialog = new nanogui::MessageDialog(&screen, nanogui::MessageDialog::Type::Information, title,
                                            "You won :) \n Time: 61", "OK", "Cancel", false);
  // One width for every title keeps the bars equal in size and place, so only the title's glyphs
  // can make the pixels differ.
  dialog->setFixedWidth(300);
  screen.performLayout();
  dialog->center();
  const std::vector<unsigned char> pixels = titleBarPixels(screen, *dialog);
  // Removed before the next title is drawn, so that no two dialogs overlap in a picture.
  dialog->dispose();
  return pixels;
}

TEST_F(RunEndTest, WinTitleDrawsTheDegreeSignFromTheToolkitFont) {
  frame();
  // A hidden NanoGUI screen draws no widgets, which would leave all three pictures black.
  screen->setVisible(true);
  const std::vector<unsigned char> degree = titleAlone(*screen, kWinTitle);
  // U+4E00 is in none of the toolkit's fonts: it draws as the missing-glyph mark.
  const std::vector<unsigned char> missing = titleAlone(*screen, "?\\(\xE4\xB8\x80_o)/?");
  const std::vector<unsigned char> without = titleAlone(*screen, "?\\(_o)/?");
  ASSERT_FALSE(degree.empty());
  EXPECT_NE(degree, missing);
  EXPECT_NE(degree, without);
}

}  // namespace

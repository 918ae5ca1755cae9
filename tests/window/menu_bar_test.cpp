// The Menu, Pause and Reset buttons, pressed as a player presses them.
#include <string>
#include <vector>

#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"

namespace {

// Channels are whole numbers from 0 to 255, so the table below can be written in plain colour
// values; expectColour scales them.
struct Rgba {
  int r, g, b, a;
};

// The toolkit keeps each channel as a float from 0 to 1, with alpha in w(), so the wanted value is
// divided by 255: an alpha of 155 is compared as about 0.608.
void expectColour(const nanogui::Color& colour, const Rgba& want) {
  EXPECT_FLOAT_EQ(colour.r(), want.r / 255.0f);
  EXPECT_FLOAT_EQ(colour.g(), want.g / 255.0f);
  EXPECT_FLOAT_EQ(colour.b(), want.b / 255.0f);
  EXPECT_FLOAT_EQ(colour.w(), want.a / 255.0f);
}

// The button is held as the address of the global pointer, not its value, because the table is
// built before a test has a screen; the pointer is read only when a test dereferences it.
struct BarButton {
  nanogui::Button* const* button;
  const char* caption;
  nanogui::Vector2i position;
  Rgba background;
};

// The order matters: entry i is expected as the screen's child i + 1. With buttons of 63 x 30,
// Pause at y 35 leaves 5 pixels under Menu, and Reset at x 65 leaves 2 beside it.
const BarButton kBar[] = {
    {&menuButton, "Menu", {0, 0}, {235, 0, 0, 155}},
    {&pauseButton, "Pause", {0, 35}, {0, 0, 205, 155}},
    {&resetButton, "Reset", {65, 0}, {205, 100, 0, 155}},
};

// Where every opening puts the 350 x 410 window on the 1366 x 768 screen.
const nanogui::Vector2i kCentred{508, 179};

using MenuBarTest = ScreenTest;

TEST_F(MenuBarTest, ThreeButtonsShowRightAfterStart) {
  frame();
  // The window and three buttons make four children; the check stops the test before the loop
  // would index past the end.
  ASSERT_GE(screen->children().size(), 4u);
  EXPECT_EQ(screen->children()[0], settingsWindow) << "the window comes before the bar";
  for (size_t i = 0; i < std::size(kBar); ++i) {
    const BarButton& want = kBar[i];
    const nanogui::Button* button = *want.button;
    SCOPED_TRACE(want.caption);
    EXPECT_EQ(screen->children()[i + 1], button);
    EXPECT_EQ(button->caption(), want.caption);
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(button->position(), want.position);
    EXPECT_EQ(button->size(), nanogui::Vector2i(63, 30));
    EXPECT_EQ(button->fixedSize(), nanogui::Vector2i(63, 30));
    EXPECT_EQ(button->icon(), 0);
    expectColour(button->backgroundColor(), want.background);
    expectColour(button->textColor(), {235, 235, 235, 255});
  }
}

TEST_F(MenuBarTest, MenuCentresTheWindowOnEveryOpeningAndClosesItWhereItIs) {
  frame();
  input::clickOn(*screen, menuButton);
  ASSERT_TRUE(settingsWindow->visible());
  // Centred means half the spare room on each side: (1366 - 350) / 2 = 508 and (768 - 410) / 2 =
  // 179.
  EXPECT_EQ(settingsWindow->position(), kCentred);

  // The player drags it away by its title bar.
  input::drag(*screen, kCentred + nanogui::Vector2i(175, 12), {100, 50});
  // The drag has to move the window off centre, to (608, 229); otherwise the last check would pass
  // even if reopening left the position alone.
  const nanogui::Vector2i dragged = kCentred + nanogui::Vector2i(100, 50);
  ASSERT_EQ(settingsWindow->position(), dragged);

  input::clickOn(*screen, menuButton);
  EXPECT_FALSE(settingsWindow->visible());
  EXPECT_EQ(settingsWindow->position(), dragged);

  input::clickOn(*screen, menuButton);
  EXPECT_TRUE(settingsWindow->visible());
  EXPECT_EQ(settingsWindow->position(), kCentred);
}

TEST_F(MenuBarTest, PauseShiftsTheRunStartByThePauseLength) {
  frames(10);
  const double runStart = screen->runStartTime;
  const double runTimeBefore = screen->lastGameTime;

  // Half a second passes with no frame drawn before the press. It belongs to the run, not to the
  // pause, and turns up again in the last expectation.
  testclock::now += 0.5;
  const double t1 = testclock::now;
  input::clickOn(*screen, pauseButton);
  ASSERT_TRUE(screen->paused);
  EXPECT_DOUBLE_EQ(screen->pauseStartTime, t1);
  frames(5, 1.5);  // paused frames, even long ones, change nothing
  EXPECT_DOUBLE_EQ(screen->runStartTime, runStart);
  EXPECT_DOUBLE_EQ(screen->lastGameTime, runTimeBefore);

  testclock::now += 7.25;
  const double t2 = testclock::now;
  input::clickOn(*screen, pauseButton);
  EXPECT_FALSE(screen->paused);
  // The pause lasts the five frames of 1.5 s plus 7.25 s, 14.75 s in all, and the run start moves
  // later by exactly that much.
  EXPECT_DOUBLE_EQ(screen->runStartTime, runStart + (t2 - t1));
  EXPECT_DOUBLE_EQ(screen->pauseStartTime, 0.0);

  // The run goes on from where the pause began: no stall, no jump.
  frame();
  EXPECT_DOUBLE_EQ(screen->stallTime, 0.0);
  // The pause cancels out, leaving the half second before the press and one frame of a sixtieth.
  EXPECT_NEAR(screen->lastGameTime, runTimeBefore + 0.5 + 1.0 / 60.0, 1e-9);
}

TEST_F(MenuBarTest, ResetWhileRunningRequestsTheRebuildAndOpensNothing) {
  frames(3);
  ASSERT_FALSE(screen->resetRequested);
  input::clickOn(*screen, resetButton);
  EXPECT_TRUE(screen->resetRequested);
  EXPECT_TRUE(shown::dialogs(*screen).empty());

  // The click only raises the flag; the next frame carries out the reset, clears the flag and
  // starts the run at the current clock time.
  frame();
  EXPECT_FALSE(screen->resetRequested);
  EXPECT_DOUBLE_EQ(screen->runStartTime, testclock::now);
}

TEST_F(MenuBarTest, ResetWhilePausedOpensUnpauseFirstAndLeavesTheRun) {
  frames(3);
  input::clickOn(*screen, pauseButton);
  const double runStart = screen->runStartTime;

  // The second round shows that a dismissed dialog neither blocks a new one nor stays behind to be
  // counted with it.
  for (int press = 0; press < 2; ++press) {
    input::clickOn(*screen, resetButton);
    EXPECT_FALSE(screen->resetRequested);
    EXPECT_TRUE(screen->paused);
    EXPECT_DOUBLE_EQ(screen->runStartTime, runStart);

    const std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
    ASSERT_EQ(dialogs.size(), 1u);
    nanogui::MessageDialog* dialog = dialogs[0];
    EXPECT_EQ(dialog->title(), "!!");
    EXPECT_EQ(dialog->messageLabel()->caption(), "Unpause first!");
    EXPECT_EQ(shown::buttonCaptions(dialog), std::vector<std::string>{"OK"});
    EXPECT_EQ(dialog->parent(), screen);
    frame();

    // Its one button closes it; the next press opens another.
    input::clickOn(*screen, shown::buttonIn(dialog, "OK"));
    EXPECT_TRUE(shown::dialogs(*screen).empty());
  }
}

TEST_F(MenuBarTest, HideCheckBoxHidesAndShowsTheBarWhereverTheCursorIs) {
  frame();
  input::clickOn(*screen, menuButton);
  input::clickOn(*screen, hideMenuButtons);
  ASSERT_TRUE(hideMenuButtons->checked());
  EXPECT_FALSE(menuButton->visible() || pauseButton->visible() || resetButton->visible());

  input::clickOn(*screen, hideMenuButtons);
  ASSERT_FALSE(hideMenuButtons->checked());
  EXPECT_TRUE(menuButton->visible() && pauseButton->visible() && resetButton->visible());
  // With the box unticked, a cursor far from the bar must not hide it.
  input::moveTo(*screen, {1200, 700});
  EXPECT_TRUE(menuButton->visible() && pauseButton->visible() && resetButton->visible());
}

TEST_F(MenuBarTest, HiddenBarStillWorksWhenTheCursorBringsItBack) {
  frame();
  input::clickOn(*screen, menuButton);
  input::clickOn(*screen, hideMenuButtons);
  // The open window covers x 508 to 858 and y 179 to 589, so this click falls outside and closes
  // it, while also taking the cursor away from the bar.
  input::click(*screen, {1200, 700});
  ASSERT_FALSE(settingsWindow->visible());
  ASSERT_FALSE(pauseButton->visible());

  input::clickOn(*screen, pauseButton);  // the motion onto it shows it first
  EXPECT_TRUE(pauseButton->visible());
  EXPECT_TRUE(screen->paused);
}

}  // namespace

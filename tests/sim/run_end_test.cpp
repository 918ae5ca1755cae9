/*
 * Checks when the end-of-run dialogs open and what they say. The outcome globals tell
 * decideRunEndDialogs that a run has ended, and the two shown flags, which it sets through
 * references, keep a dialog from opening again on later frames. restartRunEnd readies both for the
 * next run. The fixture clears the globals before and after a test so that no outcome leaks into
 * another.
 */
#include <gtest/gtest.h>

#include "world/game_world.h"
#include "world/run_end.h"

namespace {

class RunEndTest : public ::testing::Test {
 protected:
  void SetUp() override { clearOutcome(); }
  void TearDown() override { clearOutcome(); }
  // What the frame driver does when a reset is requested.
  void resetRequested() { restartRunEnd(winDialogShown, loseDialogShown); }
  static void clearOutcome() {
    playerWon = false;
    playerLost = false;
    winTime = 0.0f;
  }
  bool winDialogShown = false;
  bool loseDialogShown = false;
};

TEST_F(RunEndTest, WinShowsTheGameTimeCutToWholeSeconds) {
  playerWon = true;
  const RunEndDialogs dialogs = decideRunEndDialogs(winDialogShown, loseDialogShown, 61.9);
  EXPECT_TRUE(dialogs.openWin);
  EXPECT_FALSE(dialogs.openLose);
  EXPECT_TRUE(winDialogShown);
  // The stored time keeps its fraction; only the message cuts it to 61.
  EXPECT_EQ(winTime, 61.9f);
  EXPECT_EQ(winMessage(winTime), "You won :) \n Time: 61");
}

struct MessageCase {
  float time;
  const char* message;
};

// The negative times tell truncation from rounding down, which would give -1 for -0.5 and -4 for
// -3.7.
TEST(WinMessage, TimeIsTruncatedTowardZero) {
  const MessageCase cases[] = {
      {61.9f, "You won :) \n Time: 61"}, {25.0f, "You won :) \n Time: 25"},
      {0.99f, "You won :) \n Time: 0"},  {-0.5f, "You won :) \n Time: 0"},
      {-3.7f, "You won :) \n Time: -3"}, {3600.5f, "You won :) \n Time: 3600"},
  };
  for (const MessageCase& c : cases) {
    EXPECT_EQ(winMessage(c.time), c.message) << c.time;
  }
}

TEST(RunEndText, DialogTextsAreTheGamesOwn) {
  EXPECT_STREQ(RunEndText::loseTitle, "\\(O_o)/");
  EXPECT_STREQ(RunEndText::loseMessage, "You lose :(");
  EXPECT_STREQ(RunEndText::winTitle, "?\\(\u00B0_o)/?");
  EXPECT_STREQ(RunEndText::button, "OK");
  EXPECT_STREQ(RunEndText::alternativeButton, "Cancel");
}

TEST_F(RunEndTest, LoseDialogOpensOncePerRunAndAgainAfterAResetAndANewLoss) {
  EXPECT_FALSE(decideRunEndDialogs(winDialogShown, loseDialogShown, 30.0).openLose);
  playerLost = true;
  EXPECT_TRUE(decideRunEndDialogs(winDialogShown, loseDialogShown, 30.0).openLose);
  for (int32_t frame = 0; frame < 5; ++frame) {
    const RunEndDialogs dialogs = decideRunEndDialogs(winDialogShown, loseDialogShown, 30.1);
    EXPECT_FALSE(dialogs.openLose);
    EXPECT_FALSE(dialogs.openWin);
  }
  resetRequested();
  // A reset must clear both the outcome and the shown flag: with playerLost left set the dialog
  // would open here, and with the flag left set the new loss below would open none.
  EXPECT_FALSE(decideRunEndDialogs(winDialogShown, loseDialogShown, 25.0).openLose);
  playerLost = true;
  EXPECT_TRUE(decideRunEndDialogs(winDialogShown, loseDialogShown, 40.0).openLose);
  // A loss writes no win time.
  EXPECT_EQ(winTime, 0.0f);
}

TEST_F(RunEndTest, WinDialogOpensOncePerRunAndKeepsTheFirstTime) {
  playerWon = true;
  EXPECT_TRUE(decideRunEndDialogs(winDialogShown, loseDialogShown, 70.2).openWin);
  EXPECT_FALSE(decideRunEndDialogs(winDialogShown, loseDialogShown, 80.0).openWin);
  // The win is still set on the second call, yet the time stays at 70.2, so it does not run on
  // while the dialog is open.
  EXPECT_EQ(winTime, 70.2f);
  resetRequested();
  playerWon = true;
  EXPECT_TRUE(decideRunEndDialogs(winDialogShown, loseDialogShown, 90.5).openWin);
  EXPECT_EQ(winTime, 90.5f);
}

}  // namespace

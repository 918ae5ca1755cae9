/*
 * Asks decideRunEndDialogs which dialogs are due, given the screen's two shown flags and the time,
 * and opens them as children of the screen.
 */
#include "app/run_end_dialogs.h"

#include <nanogui/messagedialog.h>

#include "app/game_screen.h"
#include "world/game_world.h"
#include "world/run_end.h"

namespace {

void openDialog(GameScreen& screen, const std::string& title, const std::string& message) {
  // The dialog belongs to the screen and closes itself with its one button.
  new nanogui::MessageDialog(&screen, nanogui::MessageDialog::Type::Information, title, message,
                             RunEndText::button, RunEndText::alternativeButton, /*altButton*/ false);
}

}  // namespace

void checkRunEnd(GameScreen& screen, double t) {
  // The two answers are handled separately; should both be set, the win dialog is created last.
  const RunEndDialogs open = decideRunEndDialogs(screen.winDialogShown, screen.loseDialogShown, t);
  if (open.openLose) openDialog(screen, RunEndText::loseTitle, RunEndText::loseMessage);
  if (open.openWin) openDialog(screen, RunEndText::winTitle, winMessage(winTime));
}

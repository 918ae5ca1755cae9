/*
 * Turns the process-wide won and lost flags into requests to open each end dialog once per run.
 */
#include "world/run_end.h"

#include <cstdint>

#include "world/game_world.h"

std::string winMessage(float time) {
  return "You won :) \n Time: " + std::to_string(static_cast<int32_t>(time));
}

void restartRunEnd(bool& winDialogShown, bool& loseDialogShown) {
  winDialogShown = false;
  loseDialogShown = false;
  playerWon = false;
  playerLost = false;
}

RunEndDialogs decideRunEndDialogs(bool& winDialogShown, bool& loseDialogShown, double t) {
  RunEndDialogs dialogs;
  if (playerLost && !loseDialogShown) {
    loseDialogShown = true;
    dialogs.openLose = true;
  }
  // Not an else: a run both lost and won opens both dialogs in the same call.
  if (playerWon && !winDialogShown) {
    winTime = static_cast<float>(t);
    winDialogShown = true;
    dialogs.openWin = true;
  }
  return dialogs;
}

#pragma once

#include <string>

// Texts of the two end-of-run dialogs.
namespace RunEndText {
inline constexpr const char* loseTitle = "\\(O_o)/";
inline constexpr const char* loseMessage = "You lose :(";
inline constexpr const char* winTitle = "?\\(°_o)/?";
inline constexpr const char* button = "OK";
inline constexpr const char* alternativeButton = "Cancel";
}  // namespace RunEndText

// "You won :) \n Time: " and the whole seconds of the win, cut toward zero.
std::string winMessage(float time);

// The dialogs an ended run still has to open this frame.
struct RunEndDialogs {
  bool openLose = false;
  bool openWin = false;
};

// A new run: neither won nor lost, and neither dialog shown for it yet.
void restartRunEnd(bool& winDialogShown, bool& loseDialogShown);

// Opens each dialog once per run: sets the shown flags and, for a win, winTime (the game time t).
RunEndDialogs decideRunEndDialogs(bool& winDialogShown, bool& loseDialogShown, double t);

#pragma once
// The message dialogs the screen has open. A dialog closed with its button is gone from
// the screen's children.
#include <string>

namespace nanogui {
class MessageDialog;
class Screen;
}  // namespace nanogui

// The open dialog with this title, or none.
const nanogui::MessageDialog* openDialogTitled(const nanogui::Screen& screen, const std::string& title);

// Any dialog is open: while one is, the game takes no new presses.
bool dialogOpen(const nanogui::Screen& screen);

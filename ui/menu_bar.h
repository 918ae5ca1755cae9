#pragma once
#include <functional>

namespace nanogui { class Screen; }

// What the bar's Pause and Reset buttons do; the game screen hands in its own actions.
struct MenuActions {
  std::function<void()> togglePause;
  std::function<void()> requestReset;
};

// The three buttons in the top-left corner: Menu, Pause and Reset.
void buildMenuBar(nanogui::Screen& screen, const MenuActions& actions);

// A reset asked for while paused is refused with this dialog.
void showUnpauseFirstDialog();

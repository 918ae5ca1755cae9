#pragma once
#include <functional>

namespace nanogui { class Screen; }

// What the bar's Pause and Reset buttons do; the game screen hands in its own actions.
struct MenuActions {
  std::function<void()> togglePause;
  std::function<void()> requestReset;
};

// The bar's geometry in screen pixels from the window's top-left: Menu at (0, 0), Pause at
// (0, 35) and Reset at (65, 0), each of one size; a hidden bar shows itself while the
// cursor is over the corner that covers the three with a margin.
constexpr int barButtonWidth = 63;
constexpr int barButtonHeight = 30;
constexpr int barCornerWidth = 130;
constexpr int barCornerHeight = 80;

// The three buttons in the top-left corner: Menu, Pause and Reset.
void buildMenuBar(nanogui::Screen& screen, const MenuActions& actions);

// A reset asked for while paused is refused with this dialog.
void showUnpauseFirstDialog();

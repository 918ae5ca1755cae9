/*
 * Builds the three corner buttons and the dialog that refuses a reset. The buttons are kept in
 * shared pointers that other functions here rely on, so buildMenuBar must run before
 * showUnpauseFirstDialog. Pause and Reset run the caller's actions, while Menu toggles the
 * settings window itself.
 */
#include "ui/menu_bar.h"

#include <nanogui/messagedialog.h>
#include <nanogui/screen.h>

#include "ui/widgets.h"

namespace {

nanogui::Button* barButton(nanogui::Screen& screen, const char* caption, const nanogui::Color& background,
                           const std::function<void()>& action) {
  // The screen, as parent, owns the button, so nothing here deletes it.
  auto* button = new nanogui::Button(&screen, caption, /*icon*/ 0);
  button->setBackgroundColor(background);
  button->setTextColor(nanogui::Color(235, 235, 235, 255));
  button->setCallback(action);
  return button;
}

}  // namespace

void buildMenuBar(nanogui::Screen& screen, const MenuActions& actions) {
  menuButton = barButton(screen, "Menu", nanogui::Color(235, 0, 0, 155), [] {
    // settingsWindow is read at the click, so it must exist by then. Each opening centres it
    // again, dropping any place it was dragged to.
    const bool opening = !settingsWindow->visible();
    settingsWindow->setVisible(opening);
    if (opening) settingsWindow->center();
  });
  menuButton->setFixedSize({barButtonWidth, barButtonHeight});

  pauseButton = barButton(screen, "Pause", nanogui::Color(0, 0, 205, 155), actions.togglePause);
  pauseButton->setPosition({0, 35});
  pauseButton->setFixedSize({barButtonWidth, barButtonHeight});

  resetButton = barButton(screen, "Reset", nanogui::Color(205, 100, 0, 155), actions.requestReset);
  resetButton->setPosition({65, 0});
  resetButton->setFixedSize({barButtonWidth, barButtonHeight});

  // The bar starts hidden.
  setMenuButtonsVisible(false);
}

void showUnpauseFirstDialog() {
  // With altButton false only "OK" appears. The dialog belongs to the buttons' screen and removes
  // itself when answered.
  new nanogui::MessageDialog(resetButton->parent(), nanogui::MessageDialog::Type::Information, "!!",
                             "Unpause first!", "OK", "Cancel", /*altButton*/ false);
}

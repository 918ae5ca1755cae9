#include "ui/menu_bar.h"

#include <nanogui/messagedialog.h>

#include "app/game_screen.h"
#include "ui/widgets.h"

namespace {

nanogui::Color rgba(int r, int g, int b, int a) {
  return nanogui::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

nanogui::Button* barButton(GameScreen& screen, const char* caption, const nanogui::Color& background,
                           const std::function<void()>& action) {
  auto* button = new nanogui::Button(&screen, caption, /*icon*/ 0);
  button->setBackgroundColor(background);
  button->setTextColor(rgba(235, 235, 235, 255));
  button->setCallback(action);
  return button;
}

}  // namespace

void buildMenuBar(GameScreen& screen) {
  menuButton = barButton(screen, "Menu", rgba(235, 0, 0, 155), [] {
    const bool opening = !settingsWindow->visible();
    settingsWindow->setVisible(opening);
    if (opening) settingsWindow->center();
  });
  menuButton->setFixedSize({63, 30});

  pauseButton = barButton(screen, "Pause", rgba(0, 0, 205, 155), [&screen] { screen.togglePause(); });
  pauseButton->setPosition({0, 35});
  pauseButton->setFixedSize({63, 30});

  resetButton = barButton(screen, "Reset", rgba(205, 100, 0, 155), [&screen] { screen.requestReset(); });
  resetButton->setPosition({65, 0});
  resetButton->setFixedSize({63, 30});

  setMenuButtonsVisible(false);
}

void GameScreen::togglePause() {
  paused = !paused;
  if (paused) {
    pauseStartTime = clock();
  } else {
    // The run's start moves on by the pause's length, so paused time never counts.
    runStartTime = clock() + runStartTime - pauseStartTime;
    pauseStartTime = 0.0;
  }
}

void GameScreen::requestReset() {
  if (!paused) {
    resetRequested = true;
    return;
  }
  new nanogui::MessageDialog(resetButton->parent(), nanogui::MessageDialog::Type::Information, "!!",
                             "Unpause first!", "OK", "Cancel", /*altButton*/ false);
}

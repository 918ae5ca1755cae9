// Shaftball: start the toolkit, build the one screen, draw it once, show it and
// run the loop until the window goes away.
#include <nanogui/common.h>

#include <stdexcept>

#include "app/fatal_error.h"
#include "app/game_screen.h"
#include "app/quiet_scale_lookup.h"

namespace {

GameScreen* createScreen() {
  const QuietScaleLookup quiet;
  return new GameScreen();
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
  try {
    nanogui::init();
    GameScreen* screen = createScreen();
    screen->incRef();
    screen->drawAll();
    screen->setVisible(true);
    // The second period must be 0, or this toolkit build holds redraws to ~15 a second.
    nanogui::mainloop(/*idleLoopPeriod*/ 65, /*minRepaintPeriod*/ 0);
    screen->decRef();
    nanogui::shutdown();
  } catch (const std::runtime_error& e) {
    reportFatalError(e.what());
    return -1;
  }
  return 0;
}

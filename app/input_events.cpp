// Keyboard and mouse only record state; the next simulation step consumes it.
#include <cstdio>

#include "app/game_screen.h"
#include "app/open_dialogs.h"
#include "app/roll.h"
#include "app/window_state.h"
#include "ui/menu_bar.h"
#include "ui/widgets.h"
#include "world/game_world.h"

bool GameScreen::keyboardEvent(int key, int scancode, int action, int modifiers) {
  const bool leftKey = key == GLFW_KEY_A || key == GLFW_KEY_LEFT;
  const bool rightKey = key == GLFW_KEY_D || key == GLFW_KEY_RIGHT;
  // A direction held for the game and let go while a settings box has the focus
  // is let go all the same, or the ball would roll on by itself.
  const bool releasesHeldKey =
      action == GLFW_RELEASE && ((leftKey && leftKeyHeld) || (rightKey && rightKeyHeld));
  if (nanogui::Screen::keyboardEvent(key, scancode, action, modifiers) && !releasesHeldKey) return true;

  if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) {
    std::printf("Exit(ESC) called\n");
    std::fflush(stdout);
    setVisible(false);
    return true;
  }
  if ((leftKey || rightKey) && (action == GLFW_PRESS || action == GLFW_RELEASE)) {
    const RollSide side = leftKey ? RollSide::Left : RollSide::Right;
    bool& held = leftKey ? leftKeyHeld : rightKeyHeld;
    held = action == GLFW_PRESS;
    if (held)
      pressRoll(*this, side);
    else
      releaseRoll(*this, side);
    return true;
  }
  // Return answers the open dialog as a click on its OK would; space stays the jump.
  if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && action == GLFW_PRESS) return pressDialogOk(*this);
  if ((key == GLFW_KEY_SPACE || key == GLFW_KEY_W) && action == GLFW_PRESS) {
    // A press meant for a dialog is not a jump, now or in the run after it.
    if (!dialogOpen(*this)) world->jumpRequested = true;
    return true;
  }
  return false;
}

bool GameScreen::mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) {
  // A button pressed on the picture and let go over a widget is let go all the
  // same; the widget takes the release, and the blast would go on charging.
  if (button == GLFW_MOUSE_BUTTON_LEFT && !down) {
    pad.mouseHeld = false;
    leftMouseDown = pad.memory.charge;
  }
  if (nanogui::Widget::mouseButtonEvent(p, button, down, modifiers)) return true;

  pad.mouseHeld = button == GLFW_MOUSE_BUTTON_LEFT && down;
  // The pad's trigger may hold the charge on its own.
  leftMouseDown = pad.mouseHeld || pad.memory.charge;
  if (pad.mouseHeld) leftMousePressed = true;
  // A click into the picture closes the settings window.
  if (pad.mouseHeld && settingsWindow->visible()) settingsWindow->setVisible(false);
  return false;
}

bool GameScreen::mouseMotionEvent(const nanogui::Vector2i& p, const nanogui::Vector2i& rel, int button,
                                  int modifiers) {
  if (nanogui::Widget::mouseMotionEvent(p, rel, button, modifiers)) return true;

  nanogui::Vector2i window = framebufferSize(*this);
  pad.mouseAim = computeRenderSize(window, p.cast<float>() * pixelRatio());
  // While the pad's right stick aims, the mouse's point waits for it to rest.
  if (!pad.memory.aiming) cursorRenderPos = pad.mouseAim;
  if (hideMenuButtons->checked())
    setMenuButtonsVisible(p.x() < barCornerWidth && p.y() < barCornerHeight);
  return false;
}

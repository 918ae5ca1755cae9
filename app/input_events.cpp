// Keyboard and mouse only record state; the next simulation step consumes it.
#include <cstdio>

#include "app/game_screen.h"
#include "ui/widgets.h"
#include "world/game_world.h"

namespace {

constexpr int kKeyEscape = 256, kKeyRight = 262, kKeyLeft = 263, kKeySpace = 32;
constexpr int kKeyA = 65, kKeyD = 68, kKeyW = 87;
constexpr int kPress = 1, kRelease = 0;
// +3 rad/s rolls the ball to the left of the picture, -3 to the right.
constexpr float kRollSpeed = 3.0f;
// The corner over the bar where a hidden bar shows itself.
constexpr int kBarCornerWidth = 130, kBarCornerHeight = 80;

}  // namespace

bool GameScreen::keyboardEvent(int key, int scancode, int action, int modifiers) {
  const bool leftKey = key == kKeyA || key == kKeyLeft;
  const bool rightKey = key == kKeyD || key == kKeyRight;
  // A direction held for the game and let go while a settings box has the focus
  // is let go all the same, or the ball would roll on by itself.
  const bool releasesHeldKey = action == kRelease && ((leftKey && leftKeyHeld) || (rightKey && rightKeyHeld));
  if (nanogui::Screen::keyboardEvent(key, scancode, action, modifiers) && !releasesHeldKey) return true;

  if (key == kKeyEscape && action == kPress) {
    std::printf("Exit(ESC) called\n");
    std::fflush(stdout);
    setVisible(false);
    return true;
  }
  if (leftKey && action == kPress) {
    leftKeyHeld = true;
    world->playerMotor->SetMotorSpeed(kRollSpeed);
    return true;
  }
  if (leftKey && action == kRelease) {
    leftKeyHeld = false;
    world->playerMotor->SetMotorSpeed(rightKeyHeld ? -kRollSpeed : 0.0f);
    return true;
  }
  if (rightKey && action == kPress) {
    rightKeyHeld = true;
    world->playerMotor->SetMotorSpeed(-kRollSpeed);
    return true;
  }
  if (rightKey && action == kRelease) {
    rightKeyHeld = false;
    world->playerMotor->SetMotorSpeed(leftKeyHeld ? kRollSpeed : 0.0f);
    return true;
  }
  if ((key == kKeySpace || key == kKeyW) && action == kPress) {
    world->jumpRequested = true;
    return true;
  }
  return false;
}

bool GameScreen::mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) {
  // A button pressed on the picture and let go over a widget is let go all the
  // same; the widget takes the release, and the blast would go on charging.
  if (button == GLFW_MOUSE_BUTTON_LEFT && !down) leftMouseDown = false;
  if (nanogui::Widget::mouseButtonEvent(p, button, down, modifiers)) return true;

  leftMouseDown = button == GLFW_MOUSE_BUTTON_LEFT && down;
  if (leftMouseDown) leftMousePressed = true;
  // A click into the picture closes the settings window.
  if (leftMouseDown && settingsWindow->visible()) settingsWindow->setVisible(false);
  return false;
}

bool GameScreen::mouseMotionEvent(const nanogui::Vector2i& p, const nanogui::Vector2i& rel, int button,
                                  int modifiers) {
  if (nanogui::Widget::mouseMotionEvent(p, rel, button, modifiers)) return true;

  nanogui::Vector2i window = size();
  cursorRenderPos = computeRenderSize(window, p.cast<float>());
  if (hideMenuButtons->checked())
    setMenuButtonsVisible(p.x() < kBarCornerWidth && p.y() < kBarCornerHeight);
  return false;
}

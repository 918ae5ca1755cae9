#pragma once
// How the pad joins the keys and the mouse: its commands go into the same state
// they set, so the game's rules hold whichever gave them.
#include <Eigen/Core>

#include "app/core/gamepad.h"

class GameScreen;
struct GLFWgamepadstate;

// The pad's state at a game time. The game reads the device; tests put in their own.
using PadReader = PadState (*)(double gameTime);

// One GLFW reading in the pad's own terms: the trigger from 0 at rest to 1.
PadState padStateOf(const GLFWgamepadstate& pad);
// The first gamepad GLFW knows, picked up and let go as pads come and go.
PadState readDevicePad(double gameTime);
// The device, or the script in SHAFTBALL_PAD_SCRIPT when that is set; a malformed
// script is ignored with one line on standard error.
PadReader padReaderFromEnvironment();
// Adds mapping lines in the SDL_GAMECONTROLLERCONFIG format; a text that holds
// no mapping is ignored with one line on standard error. Returns whether it was taken.
bool addGamepadMappings(const char* text);

struct PadLink {
  PadReader read = padReaderFromEnvironment();
  PadMemory memory;
  // The mouse's own button and aim, which the pad's charge and aim stand in for
  // while they last.
  bool mouseHeld = false;
  Eigen::Vector2f mouseAim{0.0f, 0.0f};
  // Back went down at the last reading: the next frame restarts as after a click on Reset.
  bool restartPressed = false;
};

// One reading of the pad, turned into commands before the frame's steps.
void pollGamepad(GameScreen& screen, double gameTime);
// At the start of the frame after it, where the Reset button's click would land.
void applyPadRestart(GameScreen& screen);

enum class RollSide { Left, Right };
// The keys and the pad share the roll. The caller marks its own hold first; the
// most recent press wins, and a side is let go only when neither holds it.
void pressRoll(GameScreen& screen, RollSide side);
void releaseRoll(GameScreen& screen, RollSide side);
// The motor rests through the introduction and starts each run at rest; as play starts it
// takes the roll still held, and only that.
void resumeHeldRoll(GameScreen& screen);

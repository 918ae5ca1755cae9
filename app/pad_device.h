#pragma once
// Where the pad's readings come from: the first gamepad GLFW knows, or a script of states.
#include "app/core/pad_commands.h"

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

#pragma once
// How the pad joins the keys and the mouse: its commands go into the same state
// they set, so the game's rules hold whichever gave them.
#include "app/core/pad_commands.h"
#include "app/pad_device.h"
#include "render/core/render_size.h"

class GameScreen;

struct PadLink {
  PadReader read = padReaderFromEnvironment();
  PadMemory memory;
  // The mouse's own button and aim, which the pad's charge and aim stand in for
  // while they last.
  bool mouseHeld = false;
  PlacementPoint mouseAim{0.0f, 0.0f};
  // Back went down at the last reading: the next frame restarts as after a click on Reset.
  bool restartPressed = false;
};

// One reading of the pad, turned into commands before the frame's steps.
void pollGamepad(GameScreen& screen, double gameTime);
// At the start of the frame after it, where the Reset button's click would land.
void applyPadRestart(GameScreen& screen);

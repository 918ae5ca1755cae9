#pragma once
// How the pad joins the keys and the mouse: it holds the roll and the charge beside them,
// aims in their stead while its stick leans, and asks what a key would ask, so the game's
// rules hold whichever gave them.
#include "app/core/pad_commands.h"
#include "app/pad_device.h"
#include "render/core/render_size.h"
#include "ui/core/pad_notice_fade.h"

struct GameWorld;

struct PadLink {
  PadReader read = padReaderFromEnvironment();
  PadMemory memory;
  // Where the right stick aims while it leans (memory.aiming), in placement coordinates.
  PlacementPoint aim{0.0f, 0.0f};
  // The charge went down since the last step: a tap between two steps still reaches one.
  bool chargePressed = false;
  // Back went down at the last reading: the next frame restarts as after a click on Reset.
  bool restartPressed = false;
  // The last time a pad came or went, told on the picture for a while.
  PadNotice notice;
};

// What one reading asks of the game beyond the pad's own record.
struct PadAsks {
  PadEdge rollLeft;
  PadEdge rollRight;
  bool jump = false;
  bool togglePause = false;
};

// One reading of the pad, before the frame's steps; `clockNow` on the toolkit's clock,
// for the notice.
PadAsks readPad(PadLink& pad, const GameWorld& world, double gameTime, double clockNow);

// At the start of the frame after Back went down, where the Reset button's click would land:
// true once.
bool takePadRestart(PadLink& pad);

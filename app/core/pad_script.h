#pragma once
// A pad played from a short text instead of a device, so whole-program tests can
// give the pad's commands. The text is a list of entries "TIME:STATE" separated by
// single spaces, in rising game time:
//   STATE   is "none" (no pad), "rest" (a pad, nothing held) or controls joined by '+'
//   control is south, start, back, rb, left, right (the d-pad), or lx=V, rx=V, ry=V, rt=V
//   V       is -1 to 1 (rt: 0 to 1), digits with at most one point, no exponent
// The pad holds an entry's state from its time until the next entry's.
// Example: "30:south 30.4:rest 35:rt=1 35.3:rest".
#include <string>
#include <vector>

#include "app/core/pad_commands.h"

struct PadScriptEntry {
  double time;
  PadState state;
};

// Limits that keep a stray variable from becoming a large job.
constexpr size_t kPadScriptMaxLength = 4096;
constexpr size_t kPadScriptMaxEntries = 256;

// Fills `entries` from `text`; anything malformed leaves them empty, returns false
// and says why in `error` (without repeating the text).
bool parsePadScript(const std::string& text, std::vector<PadScriptEntry>& entries, std::string& error);

// The state at game time t; before the first entry no pad is present.
PadState padStateAt(const std::vector<PadScriptEntry>& entries, double t);

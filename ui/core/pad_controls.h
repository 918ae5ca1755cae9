#pragma once
// The pad's controls as the player is told them, in one list: the introduction's panel,
// the settings' reminder and its tooltip are all written from it.
#include <string>

struct PadControl {
  const char* label;  // as the introduction's key caps show it
  const char* named;  // in running text, with what else does the same
  const char* action;
};

// The introduction lays them out in two rows: the moves, then the aims.
inline constexpr PadControl kPadControls[] = {
    {"Stick", "left stick or d-pad", "roll"},        {"A", "A", "jump"},
    {"Back", "Back", "restart"},                     {"RT", "right trigger (RT) or RB", "blast"},
    {"Right stick", "right stick", "aim"},           {"Start", "Start", "pause"},
};
inline constexpr int kPadMoveCount = 3;

// "Pad: left stick or d-pad roll, A jump, ..."
std::string padControlsLine();

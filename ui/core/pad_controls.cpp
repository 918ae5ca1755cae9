/*
 * Joins kPadControls into one line of text, in table order.
 */
#include "ui/core/pad_controls.h"

std::string padControlsLine() {
  std::string line = "Pad:";
  // "Pad:" is 4 characters long, so only the first entry goes without a comma.
  for (const PadControl& control : kPadControls)
    line += std::string(line.size() > 4 ? ", " : " ") + control.named + " " + control.action;
  return line;
}

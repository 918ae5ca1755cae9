#pragma once
#include "ui/core/guide_layout.h"

// The HUD, in the window's top-right corner (the menu bar has the top-left one): a small
// panel of figures, and the shaft's meter right of it, the ball's marker between them;
// with the split against a ghost, the panel has one line more.
struct HudLayout {
  GuideRect panel;
  GuideRect meter;  // the start at its bottom, the goal at its top
  float textLeft;
  float firstLine;  // the middle of the first figure
  float lineStep;
};
HudLayout hudLayout(float windowWidth, bool withSplit = false);

// The y of a meter share (0 the start, 1 the goal) on the meter.
float meterY(const HudLayout& layout, float share);

// One line of the HUD's figures.
GuideRect hudLine(const HudLayout& layout, int line);

// The split against the ghost: the panel's last line, under the best figures.
GuideRect hudSplitLine(const HudLayout& layout);

// The HUD's whole corner: the panel, the meter and the ball's marker between them.
GuideRect hudBounds(const HudLayout& layout);

// How opaque the HUD is drawn with the ball (its charge ring included) at `ball`: faint
// while any of it lies under the HUD, so that the ball and its charges show through,
// and whole once it is a ball's radius clear of it.
constexpr float kHudFaintest = 0.25f;
float hudOpacity(const HudLayout& layout, const GuideDisc& ball);

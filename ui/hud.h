#pragma once
// The run's figures in the window's top-right corner: the run time, the ball's height
// with the shaft's meter, and the best of this sitting, and the split against a ghost.
#include <string>

#include "ui/core/ghost_split.h"
#include "ui/core/hud_record.h"
#include "ui/core/guide_layout.h"
#include "ui/core/hud_layout.h"
#include "ui/guide_paint.h"

// Heights climbed from the run's start.
struct HudFigures {
  const SittingRecord* record;
  float ballHeight;  // as drawn
  float goalHeight;
  float viewBottom;  // what the view spans
  float viewTop;
  float opacity = 1.0f;  // less while the ball is under the HUD (hudOpacity)
};

void drawHud(const GuideCanvas& canvas, const HudLayout& layout, const HudFigures& figures);

// The split against the ghost, under the figures, in a panel laid out with it.
void drawSplit(const GuideCanvas& canvas, const HudLayout& layout, const SplitFigure& figure, float opacity = 1.0f);

// The two best lines of the HUD, "best height 1.4 m" and "best win -".
std::string bestHeightLine(const SittingRecord& record);
std::string bestWinLine(const SittingRecord& record);

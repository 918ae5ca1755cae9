#pragma once
// The one line that tells, for a few seconds, that a pad came or went.
#include "ui/core/guide_layout.h"
#include "ui/guide_paint.h"

// Centred across the top of the picture, between the menu bar and the HUD.
void drawPadNotice(const GuideCanvas& canvas, const GuideRect& picture, const char* text, float opacity);

// Where it stands, for what is drawn near it and for tests.
GuideRect padNoticeArea(const GuideRect& picture);

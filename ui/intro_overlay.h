#pragma once
// The introduction told in words: "Get ready" with the seconds left and the controls,
// then "Go!" as play starts.
#include "ui/core/guide_layout.h"
#include "ui/core/intro_countdown.h"
#include "ui/guide_paint.h"

void drawIntroOverlay(const GuideCanvas& canvas, const GuideRect& picture, const IntroOverlay& overlay);

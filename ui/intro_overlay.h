#pragma once
// The introduction told in words: "Get ready" with the seconds left and the controls,
// then "Go!" as play starts.
#include "ui/core/guidance_figures.h"
#include "ui/core/guidance_layout.h"
#include "ui/guide_paint.h"

void drawIntroOverlay(const GuideCanvas& canvas, const GuideRect& picture, const IntroOverlay& overlay);

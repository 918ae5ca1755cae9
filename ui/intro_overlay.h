#pragma once
// The introduction told in words: "Get ready" with the seconds left and the controls,
// then "Go!" as play starts.
#include <nanovg.h>

#include "ui/core/guidance.h"
#include "ui/core/guidance_layout.h"

void drawIntroOverlay(NVGcontext* ctx, const GuideRect& picture, const IntroOverlay& overlay);

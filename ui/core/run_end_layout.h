#pragma once
// Where the figures and the hint of an ended run stand, in window pixels.
#include "ui/core/guide_layout.h"

// The height reached and the time played, under the lose dialog at `dialog`, clear of
// its shadow.
GuideRect reachedPlate(const GuideRect& dialog);
// The time played under the win dialog, and how it differs from the dialog's own time.
GuideRect winNotePlate(const GuideRect& dialog);

// How to start again once an ended run's dialog is closed: across the picture, in its
// lower half: the ball has fallen out of the view, or stands at the goal higher up.
GuideRect restartHintPanel(const GuideRect& picture);

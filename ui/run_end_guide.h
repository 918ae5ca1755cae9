#pragma once
// What the picture says when a run has ended: the run's figures beside the dialog that
// ends it, and, once that is closed, how to start again.
#include "ui/core/run_end_layout.h"
#include "ui/guide_paint.h"

// Under the lose dialog at `dialog` (window pixels): the height reached, the time played,
// and why the run ended.
inline constexpr const char* kLossReason = "The ball fell below the view:";
inline constexpr const char* kLossReasonMore = "its bottom edge climbs on its own";
void drawLoseFigures(const GuideCanvas& canvas, const GuideRect& dialog, float height, int secondsPlayed);

// Under the win dialog: the time played, and why the dialog's own time is larger.
inline constexpr const char* kWinTimeNote = "The time above adds the 25 s before play";
void drawWinNote(const GuideCanvas& canvas, const GuideRect& dialog, int secondsPlayed);

// Once an ended run's dialog is closed, until Reset: how to climb again.
inline constexpr const char* kRestartTitle = "Climb again";
inline constexpr const char* kRestartButtonHint = "Press Reset, top left";
inline constexpr const char* kRestartPadHint = "or Back (Select) on a gamepad";
void drawRestartHint(const GuideCanvas& canvas, const GuideRect& picture);

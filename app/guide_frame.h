#pragma once
// The frame's side of the guidance: what the run did is noted after the steps, and the
// introduction's overlay, the HUD and the danger cues are drawn over the finished picture.
#include "ui/guide_paint.h"

class GameScreen;

// After the frame's steps, with the frame's game time.
void trackSitting(GameScreen& screen, double gameTime);

// In the toolkit's vector pass, under the widgets. While paused, only the controls and
// the pad's notice. Words that the settings window would cover wait until it is closed.
void drawGuidance(GameScreen& screen, NVGcontext* ctx);

// The guidance's canvas this frame: its layout pixels are `scale` window pixels
// (guideScale), and the picture and the window's width are given in them.
struct GuideView {
  GuideCanvas canvas;
  GuideRect picture;
  float scale;
  float windowWidth;
};
GuideView guideView(const GameScreen& screen, NVGcontext* ctx);

// Beside the dialog that ended the run, its figures: over the other widgets, under the dialogs.
void drawDialogFigures(const GameScreen& screen, NVGcontext* ctx);

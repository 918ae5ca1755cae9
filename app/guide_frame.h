#pragma once
// The frame's side of the guidance: what the run did is noted after the steps, and the
// introduction's overlay, the HUD and the danger cues are drawn over the finished picture.
struct NVGcontext;
class GameScreen;

// After the frame's steps, with the frame's game time.
void trackSitting(GameScreen& screen, double gameTime);

// In the toolkit's vector pass, under the widgets. While paused, only the pad's notice.
void drawGuidance(GameScreen& screen, NVGcontext* ctx);

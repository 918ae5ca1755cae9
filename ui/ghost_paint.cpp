#include "ui/ghost_paint.h"

#include <cmath>

namespace {

// A pale cyan, unlike the ball's amber and the cues' orange and red.
NVGcolor ghostColour(float alpha) { return nvgRGBAf(0.70f, 0.93f, 1.0f, alpha); }

void strokeRing(NVGcontext* ctx, float x, float y, float radius, float width, const NVGcolor& colour) {
  nvgBeginPath(ctx);
  nvgCircle(ctx, x, y, radius);
  nvgStrokeWidth(ctx, width);
  nvgStrokeColor(ctx, colour);
  nvgStroke(ctx);
}

}  // namespace

void drawGhostBall(const GuideCanvas& canvas, const GhostSpot& spot, float angle, float alpha) {
  if (!(alpha > 0.0f)) return;
  NVGcontext* ctx = canvas.ctx;
  const NVGcolor colour = ghostColour(alpha);
  strokeRing(ctx, spot.x, spot.y, spot.radius - 1.5f, 3.0f, colour);
  // The picture is the level turned half round: its x runs the other way.
  const float dx = -std::cos(angle);
  const float dy = std::sin(angle);
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, spot.x + dx * spot.radius * 0.5f, spot.y + dy * spot.radius * 0.5f);
  nvgLineTo(ctx, spot.x + dx * (spot.radius - 3.0f), spot.y + dy * (spot.radius - 3.0f));
  nvgStrokeWidth(ctx, 2.0f);
  nvgStrokeColor(ctx, colour);
  nvgStroke(ctx);
}

void drawGhostEndMark(const GuideCanvas& canvas, const GhostSpot& spot) {
  NVGcontext* ctx = canvas.ctx;
  const float arm = 6.0f;
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, spot.x - arm, spot.y - arm);
  nvgLineTo(ctx, spot.x + arm, spot.y + arm);
  nvgMoveTo(ctx, spot.x + arm, spot.y - arm);
  nvgLineTo(ctx, spot.x - arm, spot.y + arm);
  nvgStrokeWidth(ctx, 2.5f);
  nvgStrokeColor(ctx, ghostColour(0.8f));
  nvgStroke(ctx);
}

void drawGhostAboveMarker(const GuideCanvas& canvas, const GuideRect& picture, float x) {
  strokeRing(canvas.ctx, x, picture.y + 9.0f, 6.0f, 2.5f, ghostColour(0.9f));
}

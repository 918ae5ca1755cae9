#include "ui/ghost_paint.h"

#include <cmath>

namespace {

constexpr float kTurn = 6.2831853f;

// A pale cyan, unlike the ball's amber and the cues' orange and red.
NVGcolor ghostColour(float alpha) { return nvgRGBAf(0.70f, 0.93f, 1.0f, alpha); }

// Each piece is a convex fill of its own without anti-aliasing: the vector renderer fills
// a convex shape in one pass, where a stroke takes three and a fringe adds pixels, and
// on a software rasteriser the pixels drawn are the cost. Neighbouring pieces share
// their edges exactly, so a translucent ring shows no seams.
void fillQuad(NVGcontext* ctx, const float (&corners)[8]) {
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, corners[0], corners[1]);
  for (int i = 2; i < 8; i += 2) nvgLineTo(ctx, corners[i], corners[i + 1]);
  nvgClosePath(ctx);
  nvgFill(ctx);
}

// A ring between two radii, as so many trapezoids.
void fillRing(NVGcontext* ctx, float x, float y, float outer, float inner, int pieces) {
  for (int i = 0; i < pieces; ++i) {
    const float a = kTurn * static_cast<float>(i) / static_cast<float>(pieces);
    const float b = kTurn * static_cast<float>(i + 1) / static_cast<float>(pieces);
    const float ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
    fillQuad(ctx, {x + outer * ca, y + outer * sa, x + outer * cb, y + outer * sb, x + inner * cb, y + inner * sb,
                   x + inner * ca, y + inner * sa});
  }
}

// A bar of `width` from (x0, y0) to (x1, y1).
void fillBar(NVGcontext* ctx, float x0, float y0, float x1, float y1, float width) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  if (!(length > 0.0f)) return;
  const float nx = -(y1 - y0) / length * width * 0.5f;
  const float ny = (x1 - x0) / length * width * 0.5f;
  fillQuad(ctx, {x0 + nx, y0 + ny, x1 + nx, y1 + ny, x1 - nx, y1 - ny, x0 - nx, y0 - ny});
}

// Sixteen pieces: at the ball's size the corners stay under a pixel from the circle.
constexpr int kRingPieces = 16;
constexpr int kMarkerPieces = 8;

}  // namespace

void drawGhostBall(const GuideCanvas& canvas, const GhostSpot& spot, float angle, float alpha) {
  if (!(alpha > 0.0f)) return;
  NVGcontext* ctx = canvas.ctx;
  nvgSave(ctx);
  nvgShapeAntiAlias(ctx, 0);
  nvgFillColor(ctx, ghostColour(alpha));
  fillRing(ctx, spot.x, spot.y, spot.radius, spot.radius - 3.0f, kRingPieces);
  // The picture is the level turned half round: its x runs the other way.
  const float dx = -std::cos(angle);
  const float dy = std::sin(angle);
  fillBar(ctx, spot.x + dx * spot.radius * 0.5f, spot.y + dy * spot.radius * 0.5f, spot.x + dx * (spot.radius - 3.0f),
          spot.y + dy * (spot.radius - 3.0f), 2.0f);
  nvgRestore(ctx);
}

void drawGhostEndMark(const GuideCanvas& canvas, const GhostSpot& spot) {
  NVGcontext* ctx = canvas.ctx;
  const float arm = 6.0f;
  nvgSave(ctx);
  nvgShapeAntiAlias(ctx, 0);
  nvgFillColor(ctx, ghostColour(0.8f));
  fillBar(ctx, spot.x - arm, spot.y - arm, spot.x + arm, spot.y + arm, 2.5f);
  fillBar(ctx, spot.x + arm, spot.y - arm, spot.x - arm, spot.y + arm, 2.5f);
  nvgRestore(ctx);
}

void drawGhostAboveMarker(const GuideCanvas& canvas, const GuideRect& picture, float x) {
  NVGcontext* ctx = canvas.ctx;
  nvgSave(ctx);
  nvgShapeAntiAlias(ctx, 0);
  nvgFillColor(ctx, ghostColour(0.9f));
  fillRing(ctx, x, picture.y + 9.0f, 7.25f, 4.75f, kMarkerPieces);
  nvgRestore(ctx);
}

#include "ui/danger_cues.h"

#include <algorithm>
#include <string>

#include "ui/core/guidance.h"
#include "ui/guide_paint.h"

namespace {

const NVGcolor kArrow = nvgRGBf(1.0f, 0.72f, 0.20f);

NVGcolor red(float alpha) { return nvgRGBAf(1.0f, 0.22f, 0.12f, alpha); }

}  // namespace

void drawBottomWarning(NVGcontext* ctx, const GuideRect& picture, float strength, float ballX) {
  // The band grows from a strip to a fifth of the picture as the ball nears the edge.
  const float band = picture.height * kWarningReach * (0.35f + 0.65f * strength);
  const float bottom = picture.bottom();
  nvgBeginPath(ctx);
  nvgRect(ctx, picture.x, bottom - band, picture.width, band);
  nvgFillPaint(ctx, nvgLinearGradient(ctx, 0.0f, bottom, 0.0f, bottom - band, red(0.55f * strength), red(0.0f)));
  nvgFill(ctx);
  // Brightest under the ball.
  const float spot = band * 1.6f;
  nvgBeginPath(ctx);
  nvgRect(ctx, std::max(picture.x, ballX - spot), bottom - band, 2.0f * spot, band);
  nvgFillPaint(ctx, nvgRadialGradient(ctx, ballX, bottom, 0.0f, spot, red(0.5f * strength), red(0.0f)));
  nvgFill(ctx);
  nvgBeginPath(ctx);
  nvgRect(ctx, picture.x, bottom - 3.0f, picture.width, 3.0f);
  nvgFillColor(ctx, red(0.4f + 0.6f * strength));
  nvgFill(ctx);
}

void drawAboveArrow(NVGcontext* ctx, const GuideRect& picture, float ballX, float above) {
  const float x = std::clamp(ballX, picture.x + 20.0f, picture.right() - 20.0f);
  const float top = picture.y + 6.0f;
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, x, top);
  nvgLineTo(ctx, x + 16.0f, top + 24.0f);
  nvgLineTo(ctx, x + 6.0f, top + 24.0f);
  nvgLineTo(ctx, x + 6.0f, top + 34.0f);
  nvgLineTo(ctx, x - 6.0f, top + 34.0f);
  nvgLineTo(ctx, x - 6.0f, top + 24.0f);
  nvgLineTo(ctx, x - 16.0f, top + 24.0f);
  nvgClosePath(ctx);
  nvgFillColor(ctx, kArrow);
  nvgFill(ctx);
  nvgStrokeWidth(ctx, 1.5f);
  nvgStrokeColor(ctx, nvgRGBAf(0.0f, 0.0f, 0.0f, 0.7f));
  nvgStroke(ctx);
  paintText(ctx, x, top + 48.0f, "+" + metresText(above), {15.0f, true, kArrow, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

/*
 * Paints the glow on the picture's bottom edge and the arrows for a ball outside the view. The
 * glow's bands are opaque, so paintSolid clears them into the window at once, while arrows and
 * distances go through the vector context and end up above them. Nothing is kept between calls.
 */
#include "ui/danger_cues.h"

#include <algorithm>
#include <string>

namespace {

const NVGcolor kArrow = nvgRGBf(1.0f, 0.72f, 0.20f);

// From the edge inward: bright, then two darker bands, as a glow would fall off.
const NVGcolor kWarning[] = {nvgRGBf(1.0f, 0.25f, 0.14f), nvgRGBf(0.72f, 0.12f, 0.08f), nvgRGBf(0.40f, 0.05f, 0.04f)};

}  // namespace

void drawBottomWarning(const GuideCanvas& canvas, const GuideRect& picture, float strength, const GuideDisc& ball) {
  // The bands thicken as the ball nears the edge, twice as much under the ball.
  const float thickness[] = {2.0f + 6.0f * strength, 1.0f + 4.0f * strength, 1.0f + 3.0f * strength};
  // The pass under the ball must come second, because its opaque bands replace the first pass's
  // there. At strength 1 the bands are 8, 5 and 4 high, 17 in all, and 34 under the ball.
  for (const float scale : {1.0f, 2.0f}) {
    const bool under = scale > 1.0f;
    float bottom = picture.bottom();
    for (int band = 0; band < 3; ++band) {
      const float height = thickness[band] * scale;
      const GuideRect whole{under ? ball.x - 70.0f : picture.x, bottom - height, under ? 140.0f : picture.width,
                            height};
      GuideRect pieces[2];
      const int count = bandAround(whole, ball, pieces);
      for (int i = 0; i < count; ++i) paintSolid(canvas, pieces[i], kWarning[band]);
      bottom -= height;
    }
  }
}

float aboveArrowX(const GuideRect& picture, float ballX) {
  // The arrow reaches 16 to each side, so 4 pixels stay free. The picture must be at least 40
  // wide, as std::clamp needs ordered bounds.
  return std::clamp(ballX, picture.x + 20.0f, picture.right() - 20.0f);
}

void drawAboveArrow(const GuideCanvas& canvas, const GuideRect& picture, float ballX, float above) {
  const float x = aboveArrowX(picture, ballX);
  const float top = picture.y + 6.0f;
  NVGcontext* ctx = canvas.ctx;
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, x, top);
  nvgLineTo(ctx, x + 16.0f, top + 26.0f);
  nvgLineTo(ctx, x - 16.0f, top + 26.0f);
  nvgClosePath(ctx);
  nvgFillColor(ctx, kArrow);
  nvgFill(ctx);
  paintShadowedText(canvas, x, top + 40.0f, "+" + metresText(above), {15.0f, true, kArrow, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

void drawBelowArrow(const GuideCanvas& canvas, const GuideRect& picture, const GuideDisc& ball, float below) {
  const float x = std::clamp(ball.x, picture.x + 20.0f, picture.right() - 20.0f);
  const float tip = belowMarkerTip(picture, ball);
  NVGcontext* ctx = canvas.ctx;
  nvgBeginPath(ctx);
  // y grows downward, so the base and the text lie at smaller y than the tip.
  nvgMoveTo(ctx, x, tip);
  nvgLineTo(ctx, x - 16.0f, tip - 26.0f);
  nvgLineTo(ctx, x + 16.0f, tip - 26.0f);
  nvgClosePath(ctx);
  nvgFillColor(ctx, kArrow);
  nvgFill(ctx);
  paintShadowedText(canvas, x, tip - 40.0f, "-" + metresText(below), {15.0f, true, kArrow, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

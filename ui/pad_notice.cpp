/*
 * Draws a one-line notice with a shadow, centred 22 below the picture's top; `opacity` replaces
 * the colour's alpha, so fading is the caller's work.
 */
#include "ui/pad_notice.h"

namespace {

const NVGcolor kNotice = nvgRGBf(0.80f, 0.92f, 1.0f);
constexpr float kLineMiddle = 22.0f;

}  // namespace

void drawPadNotice(const GuideCanvas& canvas, const GuideRect& picture, const char* text, float opacity) {
  NVGcolor colour = kNotice;
  colour.a = opacity;
  paintShadowedText(canvas, picture.x + picture.width * 0.5f, picture.y + kLineMiddle, text,
                    {17.0f, true, colour, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

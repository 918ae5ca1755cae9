#include "ui/guide_paint.h"

#include <cstdio>

#include "ui/core/guidance.h"

namespace {

void applyFont(NVGcontext* ctx, const TextStyle& style) {
  nvgFontFace(ctx, style.bold ? "sans-bold" : "sans");
  nvgFontSize(ctx, style.size);
  nvgTextAlign(ctx, style.align);
}

}  // namespace

void paintPlate(NVGcontext* ctx, const GuideRect& rect, float opacity) {
  nvgBeginPath(ctx);
  nvgRoundedRect(ctx, rect.x, rect.y, rect.width, rect.height, 8.0f);
  nvgFillColor(ctx, nvgRGBAf(0.03f, 0.05f, 0.10f, 0.78f * opacity));
  nvgFill(ctx);
  nvgStrokeWidth(ctx, 1.0f);
  nvgStrokeColor(ctx, nvgRGBAf(0.55f, 0.70f, 0.95f, 0.35f * opacity));
  nvgStroke(ctx);
}

float paintText(NVGcontext* ctx, float x, float y, const std::string& text, const TextStyle& style) {
  applyFont(ctx, style);
  nvgFontBlur(ctx, 3.0f);
  nvgFillColor(ctx, nvgRGBAf(0.0f, 0.0f, 0.0f, 0.8f * style.colour.a));
  nvgText(ctx, x, y + 1.0f, text.c_str(), nullptr);
  nvgFontBlur(ctx, 0.0f);
  nvgFillColor(ctx, style.colour);
  return nvgText(ctx, x, y, text.c_str(), nullptr) - x;
}

float textWidth(NVGcontext* ctx, const std::string& text, const TextStyle& style) {
  applyFont(ctx, style);
  return nvgTextBounds(ctx, 0.0f, 0.0f, text.c_str(), nullptr, nullptr);
}

std::string metresText(float levelPixels) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(heightInMetres(levelPixels)));
  return text;
}

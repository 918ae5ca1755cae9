/*
 * Draws rectangles, panels and text by two routes. Opaque rectangles are cleared straight into the
 * window's framebuffer, while translucent ones and all text are queued in the vector context,
 * which draws them when its frame ends. An opaque rectangle therefore can't cover text or a
 * translucent fill of the same frame, whatever the order of calls. Measuring and painting text set
 * the font through the same helper, so their widths agree.
 */
#include "ui/guide_paint.h"

#include <nanogui/opengl.h>

#include <cmath>
#include <cstdio>

#include "ui/core/hud_record.h"

namespace {

const NVGcolor kPanel = nvgRGBf(0.035f, 0.05f, 0.09f);
const NVGcolor kPanelEdge = nvgRGBf(0.24f, 0.31f, 0.45f);

void applyFont(NVGcontext* ctx, const TextStyle& style) {
  // Both faces must be registered with the context: with an unknown name NanoVG draws nothing and
  // measures 0.
  nvgFontFace(ctx, style.bold ? "sans-bold" : "sans");
  nvgFontSize(ctx, style.size);
  nvgTextAlign(ctx, style.align);
}

}  // namespace

void paintSolid(const GuideCanvas& canvas, const GuideRect& rect, const NVGcolor& colour) {
  if (colour.a < 1.0f) {
    // Only while something shows through: each pixel of a fill costs its shader.
    NVGcontext* ctx = canvas.ctx;
    // Saved and restored so that the switched-off anti-aliasing and the fill colour don't reach
    // the caller's later shapes.
    nvgSave(ctx);
    nvgShapeAntiAlias(ctx, 0);
    nvgBeginPath(ctx);
    nvgRect(ctx, rect.x, rect.y, rect.width, rect.height);
    nvgFillColor(ctx, colour);
    nvgFill(ctx);
    nvgRestore(ctx);
    return;
  }
  // The edges are rounded, not the size, so rectangles that touch still touch in framebuffer
  // pixels. At ratio 1.5 a box from 1 to 2 covers pixel 2 only, and its neighbour starts at 3.
  const float r = canvas.pixelRatio;
  const int x = static_cast<int>(std::lround(rect.x * r));
  const int right = static_cast<int>(std::lround(rect.right() * r));
  const int top = static_cast<int>(std::lround(rect.y * r));
  const int bottom = static_cast<int>(std::lround(rect.bottom() * r));
  const int height = static_cast<int>(std::lround(canvas.windowHeight * r));
  if (right <= x || bottom <= top) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  // OpenGL counts rows from the bottom: in a window 600 high, a rectangle ending at 100 from the
  // top starts at row 500.
  glScissor(x, height - bottom, right - x, bottom - top);
  glClearColor(colour.r, colour.g, colour.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void paintPanel(const GuideCanvas& canvas, const GuideRect& rect, float opacity) {
  const NVGcolor panel = nvgTransRGBAf(kPanel, opacity);
  const NVGcolor edge = nvgTransRGBAf(kPanelEdge, opacity);
  paintSolid(canvas, rect, panel);
  // The edge as four thin strips: a frame costs its own pixels only.
  paintSolid(canvas, {rect.x, rect.y, rect.width, 1.0f}, edge);
  paintSolid(canvas, {rect.x, rect.bottom() - 1.0f, rect.width, 1.0f}, edge);
  // The side strips leave out the corners, which a translucent edge would otherwise blend twice.
  paintSolid(canvas, {rect.x, rect.y + 1.0f, 1.0f, rect.height - 2.0f}, edge);
  paintSolid(canvas, {rect.right() - 1.0f, rect.y + 1.0f, 1.0f, rect.height - 2.0f}, edge);
}

float paintText(const GuideCanvas& canvas, float x, float y, const std::string& text, const TextStyle& style) {
  applyFont(canvas.ctx, style);
  nvgFillColor(canvas.ctx, style.colour);
  // nvgText returns the x where the text ends, so for left-aligned text the difference is the
  // advance.
  return nvgText(canvas.ctx, x, y, text.c_str(), nullptr) - x;
}

void paintShadowedText(const GuideCanvas& canvas, float x, float y, const std::string& text, const TextStyle& style) {
  applyFont(canvas.ctx, style);
  nvgFontBlur(canvas.ctx, 3.0f);
  nvgFillColor(canvas.ctx, nvgRGBAf(0.0f, 0.0f, 0.0f, 0.85f * style.colour.a));
  nvgText(canvas.ctx, x, y + 1.0f, text.c_str(), nullptr);
  // The blur stays in the context's state, so it must go back to 0 before the sharp text is drawn.
  nvgFontBlur(canvas.ctx, 0.0f);
  paintText(canvas, x, y, text, style);
}

float textWidth(const GuideCanvas& canvas, const std::string& text, const TextStyle& style) {
  applyFont(canvas.ctx, style);
  return nvgTextBounds(canvas.ctx, 0.0f, 0.0f, text.c_str(), nullptr, nullptr);
}

std::string metresText(float levelPixels) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(heightInMetres(levelPixels)));
  return text;
}

std::string secondsText(int seconds) { return std::to_string(seconds) + " s"; }

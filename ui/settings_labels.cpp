/*
 * Measures and paints three kinds of label text with NanoVG. Layout asks preferredSize for the
 * room, and draw later paints at the position and size that layout set, so the two must use the
 * same fonts, scales and gaps. The NanoVG context keeps its font, size and alignment between
 * calls, which is why each method sets them again before it measures or paints.
 */
#include "ui/settings_labels.h"

#include <nanovg.h>

#include <algorithm>

namespace {

constexpr float kUnitGap = 3.0f;
constexpr float kUnitScale = 0.8f;
constexpr float kPadScale = 0.85f;
constexpr float kPadGap = 3.0f;

NVGcolor nvgColour(const nanogui::Color& c, float alphaScale = 1.0f) {
  return nvgRGBAf(c.r(), c.g(), c.b(), c.w() * alphaScale);
}

}  // namespace

// `widest` is a sample of `digits` zeros, "0000" for 4: room is measured from it and not from the
// caption, so the row does not shift when 99 becomes 100.
RateLabel::RateLabel(nanogui::Widget* parent, const std::string& caption, const std::string& unitText, int digits)
    : nanogui::Label(parent, caption, "sans-bold", /*fontSize*/ -1), unit(unitText), widest(digits, '0') {}

// Leaves the context on the small unit font, so a caller must measure or paint the number before
// this or set its font again.
float RateLabel::unitWidth(NVGcontext* ctx) const {
  nvgFontFace(ctx, "sans");
  nvgFontSize(ctx, static_cast<float>(fontSize()) * kUnitScale);
  return nvgTextBounds(ctx, 0.0f, 0.0f, unit.c_str(), nullptr, nullptr);
}

nanogui::Vector2i RateLabel::preferredSize(NVGcontext* ctx) const {
  nvgFontFace(ctx, mFont.c_str());
  nvgFontSize(ctx, static_cast<float>(fontSize()));
  const float number = nvgTextBounds(ctx, 0.0f, 0.0f, widest.c_str(), nullptr, nullptr);
  // The cast drops the fraction and the 1 makes up for it: 36.2 + 3 + 21.6 = 60.8 becomes 61.
  return {static_cast<int>(number + kUnitGap + unitWidth(ctx)) + 1, fontSize()};
}

void RateLabel::draw(NVGcontext* ctx) {
  // Calls Widget's draw, not Label's, which would paint the caption a second time.
  nanogui::Widget::draw(ctx);
  const float middle = static_cast<float>(mPos.y()) + static_cast<float>(mSize.y()) * 0.5f;
  nvgFontFace(ctx, mFont.c_str());
  nvgFontSize(ctx, static_cast<float>(fontSize()));
  nvgFillColor(ctx, nvgColour(mColor));
  nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE);
  // nvgText returns where the number ends, so the unit follows the digits really shown, not the
  // room reserved for them.
  const float end = nvgText(ctx, static_cast<float>(mPos.x()), middle, mCaption.c_str(), nullptr);
  nvgFontFace(ctx, "sans");
  nvgFontSize(ctx, static_cast<float>(fontSize()) * kUnitScale);
  nvgFillColor(ctx, nvgColour(mColor, 0.7f));
  nvgText(ctx, end + kUnitGap, middle, unit.c_str(), nullptr);
}

WrappedCaption::WrappedCaption(nanogui::Widget* parent, const std::string& caption, int width)
    : nanogui::Label(parent, caption, "sans-bold", /*fontSize*/ -1) {
  // The inherited preferredSize wraps at this fixed width too, so the height laid out matches the
  // lines draw breaks.
  setFixedWidth(width);
}

void WrappedCaption::draw(NVGcontext* ctx) {
  nanogui::Widget::draw(ctx);
  nvgFontFace(ctx, mFont.c_str());
  nvgFontSize(ctx, static_cast<float>(fontSize()));
  nvgFillColor(ctx, nvgColour(mColor));
  nvgTextAlign(ctx, NVG_ALIGN_RIGHT | NVG_ALIGN_TOP);
  nvgTextBox(ctx, static_cast<float>(mPos.x()), static_cast<float>(mPos.y()), static_cast<float>(mFixedSize.x()),
             mCaption.c_str(), nullptr);
}

ControlsReminder::ControlsReminder(nanogui::Widget* parent, const std::string& caption, const std::string& padControls,
                                   int wrapWidth)
    : nanogui::Label(parent, caption, "sans-bold", /*fontSize*/ -1), pad(padControls), wrap(wrapWidth) {}

// Shared by preferredSize and draw: box bounds depend on font, size and line height, so setting
// these in one place keeps the measured lines equal to the painted ones.
void ControlsReminder::setPadFont(NVGcontext* ctx) const {
  nvgFontFace(ctx, "sans");
  nvgFontSize(ctx, static_cast<float>(fontSize()) * kPadScale);
  nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_TOP);
  nvgTextLineHeight(ctx, 1.0f);
}

nanogui::Vector2i ControlsReminder::preferredSize(NVGcontext* ctx) const {
  nvgFontFace(ctx, mFont.c_str());
  nvgFontSize(ctx, static_cast<float>(fontSize()));
  const float keys = nvgTextBounds(ctx, 0.0f, 0.0f, mCaption.c_str(), nullptr, nullptr);
  if (!padShown) return {static_cast<int>(keys) + 2, fontSize()};
  float bounds[4];
  setPadFont(ctx);
  nvgTextBoxBounds(ctx, 0.0f, 0.0f, static_cast<float>(wrap), pad.c_str(), nullptr, bounds);
  return {std::max(static_cast<int>(keys) + 2, wrap), fontSize() + static_cast<int>(kPadGap + bounds[3] - bounds[1]) + 1};
}

void ControlsReminder::draw(NVGcontext* ctx) {
  nanogui::Widget::draw(ctx);
  const float x = static_cast<float>(mPos.x());
  const float y = static_cast<float>(mPos.y());
  nvgFontFace(ctx, mFont.c_str());
  nvgFontSize(ctx, static_cast<float>(fontSize()));
  nvgFillColor(ctx, nvgColour(mColor));
  nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE);
  nvgText(ctx, x, y + static_cast<float>(fontSize()) * 0.5f, mCaption.c_str(), nullptr);
  if (!padShown) return;
  setPadFont(ctx);
  nvgFillColor(ctx, nvgColour(mColor, 0.8f));
  nvgTextBox(ctx, x, y + static_cast<float>(fontSize()) + kPadGap, static_cast<float>(wrap), pad.c_str(), nullptr);
}

/*
 * Keeps the toolkit's slider to the left part of the widget and writes the percentage in the 44
 * pixels beside it. Dragging, clicking and drawing all go through onTrack, so the knob is painted
 * where the pointer finds it.
 */
#include "ui/value_slider.h"

#include <nanogui/theme.h>
#include <nanovg.h>

#include <cmath>
#include <string>

std::string ValueSlider::valueText() const { return std::to_string(static_cast<int>(std::lround(mValue))) + " %"; }

bool ValueSlider::mouseDragEvent(const nanogui::Vector2i& p, const nanogui::Vector2i& rel, int button, int modifiers) {
  return onTrack([&] { return nanogui::Slider::mouseDragEvent(p, rel, button, modifiers); });
}

bool ValueSlider::mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) {
  return onTrack([&] { return nanogui::Slider::mouseButtonEvent(p, button, down, modifiers); });
}

void ValueSlider::draw(NVGcontext* ctx) {
  // onTrack stores its action's result, which cannot be void; hence the unused 0. The full width
  // is back before the figure is placed at the right edge.
  onTrack([&] {
    nanogui::Slider::draw(ctx);
    return 0;
  });
  nvgFontFace(ctx, "sans-bold");
  nvgFontSize(ctx, static_cast<float>(mTheme->mStandardFontSize));
  const nanogui::Color& c = mEnabled ? mTheme->mTextColor : mTheme->mDisabledTextColor;
  nvgFillColor(ctx, nvgRGBAf(c.r(), c.g(), c.b(), c.w()));
  nvgTextAlign(ctx, NVG_ALIGN_RIGHT | NVG_ALIGN_MIDDLE);
  nvgText(ctx, static_cast<float>(mPos.x() + mSize.x()), static_cast<float>(mPos.y()) + mSize.y() * 0.5f,
          valueText().c_str(), nullptr);
}

#pragma once
// A slider with its value written after its track, as "70 %": the toolkit's own slider
// shows no figure.
#include <nanogui/slider.h>

#include <algorithm>
#include <string>

class ValueSlider : public nanogui::Slider {
 public:
  explicit ValueSlider(nanogui::Widget* parent) : nanogui::Slider(parent) {}

  // "70 %": the value rounded to a whole percent.
  std::string valueText() const;

  bool mouseDragEvent(const nanogui::Vector2i& p, const nanogui::Vector2i& rel, int button, int modifiers) override;
  bool mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) override;
  void draw(NVGcontext* ctx) override;

  // The room kept right of the track for the figure.
  static constexpr int kFigureWidth = 44;

 private:
  // The toolkit's slider works on its whole width: it is given the track's alone.
  template <typename Act>
  auto onTrack(Act act) {
    const int whole = mSize.x();
    mSize.x() = std::max(0, whole - kFigureWidth);
    auto result = act();
    mSize.x() = whole;
    return result;
  }
};

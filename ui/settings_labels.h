#pragma once
// Labels of the settings window that the toolkit's own label cannot draw.
#include <nanogui/label.h>

#include <string>

// A number with its unit after it, smaller and dimmer, as the int boxes show theirs;
// the caption stays the bare number. Room is kept for `digits` digits.
class RateLabel : public nanogui::Label {
 public:
  RateLabel(nanogui::Widget* parent, const std::string& caption, const std::string& unit, int digits);

  nanogui::Vector2i preferredSize(NVGcontext* ctx) const override;
  void draw(NVGcontext* ctx) override;

 private:
  float unitWidth(NVGcontext* ctx) const;

  std::string unit;
  std::string widest;
};

// A caption wrapped at `width` with its lines right-aligned, so that its colon stands
// where the one-line captions above and below have theirs.
class WrappedCaption : public nanogui::Label {
 public:
  WrappedCaption(nanogui::Widget* parent, const std::string& caption, int width);

  void draw(NVGcontext* ctx) override;
};

// The controls reminder: the keys in one line, and while a pad is there its controls
// under them, smaller and wrapped at `wrapWidth`. The caption stays the keys' line.
class ControlsReminder : public nanogui::Label {
 public:
  ControlsReminder(nanogui::Widget* parent, const std::string& caption, const std::string& padControls,
                   int wrapWidth);

  void setPadShown(bool shown) { padShown = shown; }
  bool padLineShown() const { return padShown; }
  const std::string& padText() const { return pad; }

  nanogui::Vector2i preferredSize(NVGcontext* ctx) const override;
  void draw(NVGcontext* ctx) override;

 private:
  void setPadFont(NVGcontext* ctx) const;

  std::string pad;
  int wrap;
  bool padShown = false;
};

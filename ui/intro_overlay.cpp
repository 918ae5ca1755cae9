#include "ui/intro_overlay.h"

#include <string>
#include <vector>

#include "ui/guide_paint.h"

namespace {

const NVGcolor kWhite = nvgRGBf(0.96f, 0.97f, 1.0f);
const NVGcolor kKey = nvgRGBf(1.0f, 0.80f, 0.45f);
const NVGcolor kAction = nvgRGBf(0.78f, 0.83f, 0.92f);
// The colours of the countdown on the ball's rim: blue, gold in the last five seconds.
const NVGcolor kCountBlue = nvgRGBf(0.45f, 0.72f, 1.0f);
const NVGcolor kCountGold = nvgRGBf(1.0f, 0.88f, 0.45f);
const NVGcolor kGo = nvgRGBf(0.55f, 1.0f, 0.55f);

// A controls line: each key in a key cap, followed by what it does.
struct Control {
  const char* keys;
  const char* action;
};

const std::vector<Control> kMoves = {{"A / D", "roll"}, {"Space / W", "jump"}};
const std::vector<Control> kAims = {{"Left mouse", "blast"}, {"Mouse", "aim"}, {"Esc", "quit"}};

constexpr float kControlSize = 17.0f;
constexpr float kCapPadding = 6.0f;
constexpr float kGap = 8.0f;
constexpr float kBetween = 26.0f;

TextStyle keyStyle() { return {kControlSize, true, kKey, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE}; }
TextStyle actionStyle() { return {kControlSize, false, kAction, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE}; }

float controlWidth(NVGcontext* ctx, const Control& c) {
  return textWidth(ctx, c.keys, keyStyle()) + 2.0f * kCapPadding + kGap + textWidth(ctx, c.action, actionStyle());
}

void drawControls(NVGcontext* ctx, float centreX, float y, const std::vector<Control>& controls) {
  float total = kBetween * static_cast<float>(controls.size() - 1);
  for (const Control& c : controls) total += controlWidth(ctx, c);
  float x = centreX - total * 0.5f;
  for (const Control& c : controls) {
    const float keys = textWidth(ctx, c.keys, keyStyle());
    nvgBeginPath(ctx);
    nvgRoundedRect(ctx, x, y - 12.0f, keys + 2.0f * kCapPadding, 24.0f, 4.0f);
    nvgFillColor(ctx, nvgRGBAf(1.0f, 0.80f, 0.45f, 0.12f));
    nvgFill(ctx);
    nvgStrokeColor(ctx, nvgRGBAf(1.0f, 0.80f, 0.45f, 0.55f));
    nvgStrokeWidth(ctx, 1.0f);
    nvgStroke(ctx);
    paintText(ctx, x + kCapPadding, y, c.keys, keyStyle());
    x += keys + 2.0f * kCapPadding + kGap;
    x += paintText(ctx, x, y, c.action, actionStyle()) + kBetween;
  }
}

void drawGetReady(NVGcontext* ctx, const GuideRect& panel, int secondsLeft) {
  const float centreX = panel.x + panel.width * 0.5f;
  paintPlate(ctx, panel, 1.0f);
  paintText(ctx, centreX, panel.y + 34.0f, "Get ready", {34.0f, true, kWhite, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  const NVGcolor count = secondsLeft <= 5 ? kCountGold : kCountBlue;
  paintText(ctx, centreX, panel.y + 88.0f, std::to_string(secondsLeft),
            {56.0f, true, count, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  drawControls(ctx, centreX, panel.y + 140.0f, kMoves);
  drawControls(ctx, centreX, panel.y + 172.0f, kAims);
}

void drawGo(NVGcontext* ctx, const GuideRect& panel, float fade) {
  NVGcolor colour = kGo;
  colour.a = fade;
  paintText(ctx, panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f, "Go!",
            {96.0f, true, colour, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

}  // namespace

void drawIntroOverlay(NVGcontext* ctx, const GuideRect& picture, const IntroOverlay& overlay) {
  const GuideRect panel = introPanel(picture);
  if (overlay.phase == IntroPhase::GetReady) drawGetReady(ctx, panel, overlay.secondsLeft);
  if (overlay.phase == IntroPhase::Go) drawGo(ctx, panel, overlay.fade);
}

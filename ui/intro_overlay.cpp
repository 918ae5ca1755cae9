/*
 * Draws the introduction and the paused screen, which share one list of controls and tips.
 * drawIntroOverlay picks the panel with the countdown or the bare "Go!" by phase, and draws
 * nothing in any other phase. drawPausedControls puts a title and a hint where the countdown has
 * its title and number, then the same list at the same offset. Each row of controls is painted as
 * a single text, with key caps placed under it by measuring.
 */
#include "ui/intro_overlay.h"

#include <string>
#include <vector>

#include "world/game_timing.h"

namespace {

const NVGcolor kWhite = guideTextColour();
const NVGcolor kControls = nvgRGBf(0.86f, 0.89f, 0.96f);
const NVGcolor kKeyCap = nvgRGBf(0.36f, 0.27f, 0.12f);
// The colours of the countdown on the ball's rim: blue, gold in the counted last seconds.
const NVGcolor kCountBlue = nvgRGBf(0.45f, 0.72f, 1.0f);
const NVGcolor kCountGold = nvgRGBf(1.0f, 0.88f, 0.45f);
const NVGcolor kGo = nvgRGBf(0.55f, 1.0f, 0.55f);
const NVGcolor kTip = nvgRGBf(1.0f, 0.82f, 0.45f);

// A controls line: the keys, each on a key cap, and what they do, as one text.
struct Control {
  // Both point at string literals, so nothing here owns or frees them.
  const char* keys;
  const char* action;
};

const std::vector<Control> kMoves = {{"A/D", "roll"}, {"Space/W", "jump"}};
const std::vector<Control> kAims = {{"Left click", "blast"}, {"Mouse", "aim"}};
const std::vector<Control> kPadMoves = {{"Stick", "roll"}, {"A", "jump"}, {"Back", "restart"}};
const std::vector<Control> kPadAims = {{"RT", "blast"}, {"Right stick", "aim"}, {"Start", "pause"}};
// What makes the climb possible, and how the ball climbs.
const char* const kTips[] = {kBlastClearsTip, kBlastFiresTip, kRunUpTip, kWallJumpTip};
constexpr float kTipStep = 20.0f;

constexpr float kControlSize = 15.0f;

// Shared by measuring and painting: if the two used different styles, the caps would not line up
// with the key names.
TextStyle controlsStyle() { return {kControlSize, true, kControls, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE}; }

void drawControls(const GuideCanvas& canvas, float centreX, float y, const std::vector<Control>& controls) {
  const std::string gap = "   ";
  std::string line;
  // Three spaces part a key from its action and five part two controls, as in "A/D   roll
  // Space/W   jump".
  for (const Control& c : controls) line += (line.empty() ? "" : gap + "  ") + c.keys + gap + c.action;
  const TextStyle style = controlsStyle();
  const float left = centreX - textWidth(canvas, line, style) * 0.5f;
  // The caps under the key names, where the one text puts them.
  std::string before;
  // `before` must grow exactly as `line` did, separators included, since its width is where the
  // next key begins. For "Space/W" it holds "A/D   roll     ", and for the first key it is empty,
  // so that cap starts at `left`.
  for (const Control& c : controls) {
    before += before.empty() ? "" : gap + "  ";
    const float start = left + (before.empty() ? 0.0f : textWidth(canvas, before, style));
    // The cap stands out 4 pixels on each side of the key's name. It is opaque, so it is cleared
    // at once and the text painted after the loop lies over it.
    paintSolid(canvas, {start - 4.0f, y - 10.0f, textWidth(canvas, c.keys, style) + 8.0f, 20.0f}, kKeyCap);
    before += std::string(c.keys) + gap + c.action;
  }
  paintText(canvas, left, y, line, style);
}

// The controls, the tips under them and, where a pad is there, the pad's controls, from `top`.
void drawControlsList(const GuideCanvas& canvas, float centreX, float top, bool padControls) {
  // Rows are placed by their middle: the controls at top and top + 24, the four tips from top + 48
  // to top + 108, and the pad's rows at top + 136 and top + 160. Another tip moves the pad's rows
  // down by kTipStep, so the panel needs that much more height.
  drawControls(canvas, centreX, top, kMoves);
  drawControls(canvas, centreX, top + 24.0f, kAims);
  float y = top + 48.0f;
  for (const char* tip : kTips) {
    paintText(canvas, centreX, y, tip, {14.0f, false, kTip, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
    y += kTipStep;
  }
  if (!padControls) return;
  drawControls(canvas, centreX, y + 8.0f, kPadMoves);
  drawControls(canvas, centreX, y + 32.0f, kPadAims);
}

void drawGetReady(const GuideCanvas& canvas, const GuideRect& panel, int secondsLeft, bool padControls) {
  const float centreX = panel.x + panel.width * 0.5f;
  paintPanel(canvas, panel);
  paintText(canvas, centreX, panel.y + 23.0f, "Get ready", {26.0f, true, kWhite, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  // The count turns gold as soon as it equals countdownLength, not one second later.
  const NVGcolor count = secondsLeft <= countdownLength ? kCountGold : kCountBlue;
  paintText(canvas, centreX, panel.y + 60.0f, std::to_string(secondsLeft),
            {42.0f, true, count, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  drawControlsList(canvas, centreX, panel.y + 96.0f, padControls);
}

void drawGo(const GuideCanvas& canvas, const GuideRect& panel, float fade) {
  NVGcolor colour = kGo;
  // The alpha fades the shadow too, as paintShadowedText scales its darkness by it. No panel is
  // painted here, only the word at the panel's centre.
  colour.a = fade;
  paintShadowedText(canvas, panel.x + panel.width * 0.5f, panel.y + panel.height * 0.5f, "Go!",
                    {96.0f, true, colour, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

}  // namespace

void drawIntroOverlay(const GuideCanvas& canvas, const GuideRect& picture, const IntroOverlay& overlay) {
  // The pad flag here must match the one given to the list, whose last row with a pad is centred
  // 256 below the panel's top.
  const GuideRect panel = introPanel(picture, overlay.padControls);
  if (overlay.phase == IntroPhase::GetReady) drawGetReady(canvas, panel, overlay.secondsLeft, overlay.padControls);
  if (overlay.phase == IntroPhase::Go) drawGo(canvas, panel, overlay.fade);
}

void drawPausedControls(const GuideCanvas& canvas, const GuideRect& panel, bool padControls) {
  const float centreX = panel.x + panel.width * 0.5f;
  paintPanel(canvas, panel);
  paintText(canvas, centreX, panel.y + 23.0f, kPausedTitle, {26.0f, true, kWhite, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  // Only the wording depends on the pad; the hint keeps its place, so the list below doesn't move.
  paintText(canvas, centreX, panel.y + 58.0f, padControls ? kPlayOnPadHint : kPlayOnHint,
            {15.0f, true, guideGoldColour(), NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  drawControlsList(canvas, centreX, panel.y + 96.0f, padControls);
}

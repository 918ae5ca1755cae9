#include "ui/hud.h"

#include <algorithm>
#include <string>

namespace {

const NVGcolor kLabel = guideLabelColour();
const NVGcolor kValue = guideTextColour();
const NVGcolor kGold = guideGoldColour();
const NVGcolor kTrack = nvgRGBf(0.16f, 0.20f, 0.31f);
const NVGcolor kClimbed = nvgRGBf(0.24f, 0.56f, 0.95f);
const NVGcolor kView = nvgRGBf(0.85f, 0.90f, 1.0f);
// The ball's marker on the meter: the amber of its band.
const NVGcolor kBall = nvgRGBf(1.0f, 0.62f, 0.16f);

void drawLine(const GuideCanvas& canvas, const HudLayout& layout, int line, const std::string& text,
              const NVGcolor& colour, float size) {
  const GuideRect rect = hudLine(layout, line);
  paintText(canvas, rect.x, rect.y + rect.height * 0.5f, text, {size, true, colour, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE});
}

NVGcolor faded(const NVGcolor& colour, float opacity) { return nvgTransRGBAf(colour, colour.a * opacity); }

void drawMeter(const GuideCanvas& canvas, const HudLayout& layout, const HudFigures& f) {
  const GuideRect& m = layout.meter;
  const SittingRecord& record = *f.record;
  const NVGcolor gold = faded(kGold, f.opacity);
  const NVGcolor view = faded(kView, f.opacity);
  paintSolid(canvas, m, faded(kTrack, f.opacity));
  const float ballY = meterY(layout, meterShare(f.ballHeight, f.goalHeight));
  paintSolid(canvas, {m.x + 2.0f, ballY, m.width - 4.0f, m.bottom() - 2.0f - ballY}, faded(kClimbed, f.opacity));
  // The part of the shaft the view shows, between two bars across the meter.
  const float top = meterY(layout, meterShare(f.viewTop, f.goalHeight));
  const float bottom = meterY(layout, meterShare(f.viewBottom, f.goalHeight));
  paintSolid(canvas, {m.x - 3.0f, top - 1.0f, m.width + 6.0f, 2.0f}, view);
  paintSolid(canvas, {m.x - 3.0f, bottom - 1.0f, m.width + 6.0f, 2.0f}, view);
  // The goal on top, the best height as a gold tick.
  paintSolid(canvas, {m.x - 3.0f, m.y - 2.0f, m.width + 6.0f, 3.0f}, gold);
  if (record.hasBestHeight) {
    const float bestY = meterY(layout, meterShare(record.bestHeight, f.goalHeight));
    paintSolid(canvas, {m.x - 5.0f, bestY - 1.0f, m.width + 5.0f, 2.0f}, gold);
  }
  // The ball: a marker pointing at the meter from the left.
  NVGcontext* ctx = canvas.ctx;
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, m.x - 3.0f, ballY);
  nvgLineTo(ctx, m.x - 13.0f, ballY - 6.0f);
  nvgLineTo(ctx, m.x - 13.0f, ballY + 6.0f);
  nvgClosePath(ctx);
  nvgFillColor(ctx, faded(kBall, f.opacity));
  nvgFill(ctx);
}

}  // namespace

std::string bestHeightLine(const SittingRecord& record) {
  return "best height " + (record.hasBestHeight ? metresText(record.bestHeight) : "-");
}

std::string bestWinLine(const SittingRecord& record) {
  return "best win " + (record.hasBestWin ? secondsText(static_cast<int>(record.bestWinTime)) : "-");
}

void drawHud(const GuideCanvas& canvas, const HudLayout& layout, const HudFigures& f) {
  const SittingRecord& record = *f.record;
  paintPanel(canvas, layout.panel, f.opacity);
  const NVGcolor value = faded(kValue, f.opacity);
  const NVGcolor gold = faded(kGold, f.opacity);
  // Few letters: each costs a draw of its own. The units say what the first two are.
  drawLine(canvas, layout, 0, runTimeShown(record) ? secondsText(shownRunSeconds(record)) : "- s", value, 17.0f);
  drawLine(canvas, layout, 1, metresText(f.ballHeight), value, 17.0f);
  drawLine(canvas, layout, 2, bestHeightLine(record), gold, 14.0f);
  drawLine(canvas, layout, 3, bestWinLine(record), gold, 14.0f);
  drawMeter(canvas, layout, f);
}

void drawSplit(const GuideCanvas& canvas, const HudLayout& layout, const SplitFigure& figure, float opacity) {
  if (figure.sign == SplitSign::None) return;
  // Behind is the warning's red, ahead the go of green, a new best the best's gold.
  static const NVGcolor kBehind = nvgRGBf(1.0f, 0.45f, 0.38f);
  static const NVGcolor kAhead = nvgRGBf(0.45f, 0.95f, 0.50f);
  const NVGcolor colour = figure.sign == SplitSign::Behind  ? kBehind
                          : figure.sign == SplitSign::Ahead ? kAhead
                          : figure.sign == SplitSign::NewBest ? kGold
                                                              : kValue;
  drawLine(canvas, layout, 4, splitText(figure), faded(colour, opacity), 15.0f);
}

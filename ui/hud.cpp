#include "ui/hud.h"

#include <string>

#include "ui/guide_paint.h"

namespace {

const NVGcolor kLabel = nvgRGBf(0.62f, 0.68f, 0.80f);
const NVGcolor kValue = nvgRGBf(0.96f, 0.97f, 1.0f);
const NVGcolor kGold = nvgRGBf(1.0f, 0.82f, 0.35f);
// The ball's marker on the meter: the amber of its band.
const NVGcolor kBall = nvgRGBf(1.0f, 0.62f, 0.16f);

const char* const kNone = "-";

void drawLine(NVGcontext* ctx, const HudLayout& layout, int line, const char* label, const std::string& value,
              const NVGcolor& valueColour) {
  const GuideRect rect = hudLine(layout, line);
  const float y = rect.y + rect.height * 0.5f;
  paintText(ctx, rect.x, y - 8.0f, label, {11.0f, true, kLabel, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE});
  paintText(ctx, rect.x, y + 8.0f, value, {17.0f, true, valueColour, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE});
}

void fillRect(NVGcontext* ctx, float x, float y, float w, float h, const NVGcolor& colour) {
  nvgBeginPath(ctx);
  nvgRect(ctx, x, y, w, h);
  nvgFillColor(ctx, colour);
  nvgFill(ctx);
}

void drawMeter(NVGcontext* ctx, const HudLayout& layout, const HudFigures& f) {
  const GuideRect& m = layout.meter;
  const SittingRecord& record = *f.record;
  nvgBeginPath(ctx);
  nvgRoundedRect(ctx, m.x, m.y, m.width, m.height, 3.0f);
  nvgFillColor(ctx, nvgRGBAf(0.10f, 0.13f, 0.22f, 0.95f));
  nvgFill(ctx);

  // Climbed so far, then the part of the shaft the view shows.
  const float ballY = meterY(layout, meterShare(f.ballHeight, f.goalHeight));
  nvgBeginPath(ctx);
  nvgRect(ctx, m.x + 2.0f, ballY, m.width - 4.0f, m.bottom() - 2.0f - ballY);
  nvgFillPaint(ctx, nvgLinearGradient(ctx, 0.0f, m.bottom(), 0.0f, m.y, nvgRGBf(0.16f, 0.42f, 0.80f),
                                      nvgRGBf(0.35f, 0.75f, 1.0f)));
  nvgFill(ctx);
  const float viewTop = meterY(layout, meterShare(f.viewTop, f.goalHeight));
  const float viewBottom = meterY(layout, meterShare(f.viewBottom, f.goalHeight));
  nvgBeginPath(ctx);
  nvgRect(ctx, m.x - 1.5f, viewTop, m.width + 3.0f, viewBottom - viewTop);
  nvgFillColor(ctx, nvgRGBAf(1.0f, 1.0f, 1.0f, 0.16f));
  nvgFill(ctx);
  nvgStrokeWidth(ctx, 1.0f);
  nvgStrokeColor(ctx, nvgRGBAf(1.0f, 1.0f, 1.0f, 0.55f));
  nvgStroke(ctx);

  // The goal on top, the best height as a gold tick.
  fillRect(ctx, m.x - 3.0f, m.y - 1.0f, m.width + 6.0f, 3.0f, kGold);
  if (record.hasBestHeight) {
    const float bestY = meterY(layout, meterShare(record.bestHeight, f.goalHeight));
    fillRect(ctx, m.x - 5.0f, bestY - 1.0f, m.width + 5.0f, 2.0f, kGold);
  }
  // The ball: a marker pointing at the meter from the left.
  nvgBeginPath(ctx);
  nvgMoveTo(ctx, m.x - 3.0f, ballY);
  nvgLineTo(ctx, m.x - 13.0f, ballY - 6.0f);
  nvgLineTo(ctx, m.x - 13.0f, ballY + 6.0f);
  nvgClosePath(ctx);
  nvgFillColor(ctx, kBall);
  nvgFill(ctx);
}

std::string secondsText(int seconds) { return std::to_string(seconds) + " s"; }

}  // namespace

void drawHud(NVGcontext* ctx, const HudLayout& layout, const HudFigures& f) {
  const SittingRecord& record = *f.record;
  paintPlate(ctx, layout.panel, 0.9f);
  drawLine(ctx, layout, 0, "TIME", runTimeShown(record) ? secondsText(shownRunSeconds(record)) : kNone, kValue);
  drawLine(ctx, layout, 1, "HEIGHT", metresText(f.ballHeight), kValue);
  drawLine(ctx, layout, 2, "BEST HEIGHT", record.hasBestHeight ? metresText(record.bestHeight) : kNone, kGold);
  drawLine(ctx, layout, 3, "BEST WIN",
           record.hasBestWin ? secondsText(static_cast<int>(record.bestWinTime)) : kNone, kGold);
  drawMeter(ctx, layout, f);
}

void drawReachedHeight(NVGcontext* ctx, const GuideRect& dialog, float height) {
  const GuideRect plate = reachedPlate(dialog);
  paintPlate(ctx, plate, 1.0f);
  const float y = plate.y + plate.height * 0.5f;
  const float centre = plate.x + plate.width * 0.5f;
  paintText(ctx, centre - 6.0f, y, "Height reached", {15.0f, false, kLabel, NVG_ALIGN_RIGHT | NVG_ALIGN_MIDDLE});
  paintText(ctx, centre + 6.0f, y, metresText(height), {18.0f, true, kValue, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE});
}

/*
 * Paints the panels that go with an ended run. Each draw function takes its rectangle from a
 * layout function, paints the panel first so that the text lies over it, and sets its lines at
 * fixed distances below the panel's top, about its middle. Nothing is kept between calls.
 */
#include "ui/run_end_guide.h"

#include <string>

namespace {

const NVGcolor kLabel = guideLabelColour();
const NVGcolor kValue = guideTextColour();
const NVGcolor kGold = guideGoldColour();

// A figure's name left of the middle, its value right of it.
void drawFigureRow(const GuideCanvas& canvas, float centre, float y, const std::string& name, const std::string& value) {
  // The two insets of 6 leave a gutter of 12: names grow leftwards from it and values rightwards,
  // so a longer figure never runs into its name.
  paintText(canvas, centre - 6.0f, y, name, {15.0f, false, kLabel, NVG_ALIGN_RIGHT | NVG_ALIGN_MIDDLE});
  paintText(canvas, centre + 6.0f, y, value, {18.0f, true, kValue, NVG_ALIGN_LEFT | NVG_ALIGN_MIDDLE});
}

}  // namespace

void drawLoseFigures(const GuideCanvas& canvas, const GuideRect& dialog, float height, int secondsPlayed) {
  const GuideRect plate = reachedPlate(dialog);
  paintPanel(canvas, plate);
  const float centre = plate.x + plate.width * 0.5f;
  // 17, 41, 66 and 84 are line middles below the plate's top; a line added or moved here must
  // still fit the height reachedPlate gives.
  drawFigureRow(canvas, centre, plate.y + 17.0f, "Height reached", metresText(height));
  drawFigureRow(canvas, centre, plate.y + 41.0f, "Time played", secondsText(secondsPlayed));
  paintText(canvas, centre, plate.y + 66.0f, kLossReason, {13.0f, false, kLabel, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  paintText(canvas, centre, plate.y + 84.0f, kLossReasonMore,
            {13.0f, false, kLabel, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

void drawWinNote(const GuideCanvas& canvas, const GuideRect& dialog, int secondsPlayed) {
  const GuideRect plate = winNotePlate(dialog);
  paintPanel(canvas, plate);
  const float centre = plate.x + plate.width * 0.5f;
  // The same 17 as the first row of the lose figures, so both plates open alike.
  drawFigureRow(canvas, centre, plate.y + 17.0f, "Time played", secondsText(secondsPlayed));
  paintText(canvas, centre, plate.y + 38.0f, kWinTimeNote, {13.0f, false, kLabel, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

void drawRestartHint(const GuideCanvas& canvas, const GuideRect& picture) {
  const GuideRect panel = restartHintPanel(picture);
  paintPanel(canvas, panel);
  const float centre = panel.x + panel.width * 0.5f;
  paintText(canvas, centre, panel.y + 24.0f, kRestartTitle, {22.0f, true, kValue, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  paintText(canvas, centre, panel.y + 52.0f, kRestartButtonHint,
            {15.0f, true, kGold, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
  paintText(canvas, centre, panel.y + 72.0f, kRestartPadHint, {14.0f, false, kLabel, NVG_ALIGN_CENTER | NVG_ALIGN_MIDDLE});
}

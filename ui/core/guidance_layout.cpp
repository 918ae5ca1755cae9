/*
 * Places the HUD, the dialog notes, the panels and the danger cues as rectangles in window pixels.
 * hudLayout works leftwards from the window's right edge, and meterY and the line functions read
 * the layout it returns, so they need one it has filled. The other functions work from the picture
 * or a dialog rectangle alone.
 */
#include "ui/core/guidance_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMargin = 10.0f;
// Wide enough for "best height 190.0 m".
constexpr float kPanelWidth = 130.0f;
constexpr float kPanelHeight = 98.0f;
constexpr float kPadding = 8.0f;
constexpr float kMeterWidth = 10.0f;
constexpr float kMeterHeight = 104.0f;
constexpr float kMarkerRoom = 20.0f;
constexpr float kIntroWidth = 440.0f;
constexpr float kIntroHeight = 220.0f;
// Two more lines of controls.
constexpr float kIntroPadWidth = 440.0f;
constexpr float kIntroPadHeight = 272.0f;
constexpr float kWinNoteWidth = 340.0f;
constexpr float kHintWidth = 330.0f;
constexpr float kHintHeight = 88.0f;

}  // namespace

GuideRect pictureRect(int windowHeight, int pictureWidth, int pictureHeight) {
  // The picture lies at the window's bottom, so a taller window pushes its top down by the
  // difference.
  return {0.0f, static_cast<float>(windowHeight - pictureHeight), static_cast<float>(pictureWidth),
          static_cast<float>(pictureHeight)};
}

HudLayout hudLayout(int windowWidth, bool withSplit) {
  HudLayout layout;
  // The meter comes first because the panel is placed from it: in a window 1366 wide the meter
  // starts at 1346 and the panel at 1196.
  layout.meter = {static_cast<float>(windowWidth) - kMargin - kMeterWidth, kMargin + 4.0f, kMeterWidth, kMeterHeight};
  layout.lineStep = 22.0f;
  // The split is one more line in the same panel: a plate of its own would cost its
  // area again on a software rasteriser.
  const float height = kPanelHeight + (withSplit ? layout.lineStep : 0.0f);
  layout.panel = {layout.meter.x - kMarkerRoom - kPanelWidth, kMargin, kPanelWidth, height};
  layout.textLeft = layout.panel.x + kPadding;
  layout.firstLine = layout.panel.y + 16.0f;
  return layout;
}

float meterY(const HudLayout& layout, float share) {
  return layout.meter.bottom() - std::clamp(share, 0.0f, 1.0f) * layout.meter.height;
}

GuideRect hudLine(const HudLayout& layout, int line) {
  const float middle = layout.firstLine + layout.lineStep * static_cast<float>(line);
  return {layout.textLeft, middle - 10.0f, layout.panel.right() - 4.0f - layout.textLeft, 20.0f};
}

// Index 4 is the fifth line, centred at 26 + 4 * 22 = 114. The panel ends at 108 without the split
// and at 130 with it, so the layout must have been made with withSplit.
GuideRect hudSplitLine(const HudLayout& layout) { return hudLine(layout, 4); }

GuideRect reachedPlate(const GuideRect& dialog) { return {dialog.x, dialog.bottom() + 16.0f, dialog.width, 98.0f}; }

GuideRect winNotePlate(const GuideRect& dialog) {
  // A narrower dialog gets a note wider than itself, so the offset below turns negative and keeps
  // the two centred on each other.
  const float width = std::max(dialog.width, kWinNoteWidth);
  return {dialog.x + (dialog.width - width) * 0.5f, dialog.bottom() + 16.0f, width, 52.0f};
}

GuideRect restartHintPanel(const GuideRect& picture) {
  const float width = std::min(kHintWidth, picture.width - 2.0f * kMargin);
  return {picture.x + (picture.width - width) * 0.5f, picture.y + picture.height * 0.55f, width, kHintHeight};
}

GuideRect introPanel(const GuideRect& picture, bool padControls) {
  const float width = std::min(padControls ? kIntroPadWidth : kIntroWidth, picture.width - 2.0f * kMargin);
  return {picture.x + (picture.width - width) * 0.5f, picture.y + picture.height * 0.07f, width,
          padControls ? kIntroPadHeight : kIntroHeight};
}

int bandAround(const GuideRect& band, const GuideDisc& disc, GuideRect pieces[2]) {
  // The disc's half-width over the band's rows: at its centre row if the band holds it,
  // else at the band's row nearest to it.
  const float nearest = std::clamp(disc.y, band.y, band.bottom());
  // The half chord follows from Pythagoras: radius 50 with the centre 30 above the band leaves a
  // half-width of 40 at the band's top row.
  const float rise = nearest - disc.y;
  const float reach = disc.radius * disc.radius - rise * rise;
  if (reach <= 0.0f || band.width <= 0.0f) {
    pieces[0] = band;
    return 1;
  }
  const float half = std::sqrt(reach);
  int count = 0;
  // Held to the band's ends, so a disc wholly to one side leaves the band as one piece. A disc
  // wider than the band leaves none, and the count is 0. Entries past the count are not written.
  const float leftEnd = std::min(band.right(), disc.x - half);
  if (leftEnd > band.x) pieces[count++] = {band.x, band.y, leftEnd - band.x, band.height};
  const float rightStart = std::max(band.x, disc.x + half);
  if (rightStart < band.right()) pieces[count++] = {rightStart, band.y, band.right() - rightStart, band.height};
  return count;
}

float belowMarkerTip(const GuideRect& picture, const GuideDisc& ball) {
  constexpr float kEdgeGap = 6.0f;
  constexpr float kBallGap = 4.0f;
  // The smaller y is the higher one. With the picture's bottom at 768, a ball of radius 30 at 780
  // puts the tip at 746; at 900 the edge wins with 762.
  return std::min(picture.bottom() - kEdgeGap, ball.y - ball.radius - kBallGap);
}

#pragma once
// Where the guidance sits in the window, in window pixels from the top-left corner
// (the toolkit's drawing space). The picture fills the window's width and lies at its
// bottom (a window taller than 16:9 has a strip above it).

struct GuideRect {
  float x;
  float y;
  float width;
  float height;
  float right() const { return x + width; }
  float bottom() const { return y + height; }
};

// The part of the window that shows the picture.
GuideRect pictureRect(int windowHeight, int pictureWidth, int pictureHeight);

// The HUD, in the window's top-right corner (the menu bar has the top-left one): a small
// panel of figures, and the shaft's meter right of it, the ball's marker between them;
// with the split against a ghost, the panel has one line more.
struct HudLayout {
  GuideRect panel;
  GuideRect meter;  // the start at its bottom, the goal at its top
  float textLeft;
  float firstLine;  // the middle of the first figure
  float lineStep;
};
HudLayout hudLayout(int windowWidth, bool withSplit = false);

// The y of a meter share (0 the start, 1 the goal) on the meter.
float meterY(const HudLayout& layout, float share);

// One line of the HUD's figures.
GuideRect hudLine(const HudLayout& layout, int line);

// The split against the ghost: the panel's last line, under the best figures.
GuideRect hudSplitLine(const HudLayout& layout);

// The height reached and the time played, under the lose dialog at `dialog`, clear of
// its shadow.
GuideRect reachedPlate(const GuideRect& dialog);
// The time played under the win dialog, and how it differs from the dialog's own time.
GuideRect winNotePlate(const GuideRect& dialog);

// How to start again once an ended run's dialog is closed: across the picture, in its
// lower half: the ball has fallen out of the view, or stands at the goal higher up.
GuideRect restartHintPanel(const GuideRect& picture);

// The introduction's panel, centred across the picture in its upper part, above where the
// ball starts; taller and wider with the pad's controls.
GuideRect introPanel(const GuideRect& picture, bool padControls = false);

// The ball as drawn in the window, its charge ring included: what the cues keep clear of.
struct GuideDisc {
  float x;
  float y;
  float radius;
};

// `band` less the part of it the disc covers, as up to two pieces left and right of the
// disc's widest chord across the band's rows; returns how many pieces.
int bandAround(const GuideRect& band, const GuideDisc& disc, GuideRect pieces[2]);

// Where the tip of the marker of a ball below the view stands: at the bottom edge, or
// just above what still shows of the ball.
float belowMarkerTip(const GuideRect& picture, const GuideDisc& ball);

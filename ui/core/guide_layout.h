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

// The margin the guidance keeps from the window's edges.
constexpr float kGuideMargin = 10.0f;

// The part of the window that shows the picture.
GuideRect pictureRect(int windowHeight, int pictureWidth, int pictureHeight);

// The guidance is laid out for a picture of 1366 × 768 and drawn larger on a larger one,
// so that it keeps its share of the picture: this many window pixels to one pixel of its
// layout, by the picture's tighter side, and never fewer than 1. (The toolkit draws its
// window pixels at the desktop's pixel ratio on top, the widgets and the guidance alike.)
float guideScale(int pictureWidth, int pictureHeight);

// A rect of window pixels in the guidance's layout pixels at `scale`.
GuideRect inGuidePixels(const GuideRect& windowRect, float scale);

// The ball as drawn in the window, its charge ring included: what the cues keep clear of.
struct GuideDisc {
  float x;
  float y;
  float radius;
};

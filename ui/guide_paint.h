#pragma once
// The few strokes the guidance is drawn with over the finished picture, at window
// resolution, so that it reads the same at every render scale and quality.
//
// On a software rasteriser every pixel of the vector context's fills runs its whole
// shader (some twenty nanoseconds) and every fill or text is a draw of its own. So the
// panels are solid rectangles cleared into the window, which costs next to nothing and
// lands under everything the vector context draws this frame, and the text is few draws.
#include <nanovg.h>

#include <string>

#include "ui/core/guide_layout.h"

// The guidance's colours for text: a cool white for figures and titles, a greyed blue
// for the names beside figures, and gold for the bests.
inline NVGcolor guideTextColour() { return nvgRGBf(0.96f, 0.97f, 1.0f); }
inline NVGcolor guideLabelColour() { return nvgRGBf(0.62f, 0.68f, 0.80f); }
inline NVGcolor guideGoldColour() { return nvgRGBf(1.0f, 0.82f, 0.35f); }

// Lengths are the guidance's layout pixels (see guideScale), which the vector context's
// transform takes to window pixels.
struct GuideCanvas {
  NVGcontext* ctx;
  float windowHeight;  // in layout pixels
  float pixelRatio;  // framebuffer pixels to one layout pixel
};

// A solid rectangle, cleared into the window now, under this frame's vector drawing;
// a translucent one is a fill of the vector drawing, in its order.
void paintSolid(const GuideCanvas& canvas, const GuideRect& rect, const NVGcolor& colour);

// A dark panel with a thin light edge, at `opacity`.
void paintPanel(const GuideCanvas& canvas, const GuideRect& rect, float opacity = 1.0f);

struct TextStyle {
  float size;
  bool bold;
  NVGcolor colour;
  int align;  // NVG_ALIGN_* flags
};

// Text on a panel; returns its advance.
float paintText(const GuideCanvas& canvas, float x, float y, const std::string& text, const TextStyle& style);

// Text straight over the picture, with a soft dark shadow under it.
void paintShadowedText(const GuideCanvas& canvas, float x, float y, const std::string& text, const TextStyle& style);

float textWidth(const GuideCanvas& canvas, const std::string& text, const TextStyle& style);

// "12.5 m"
std::string metresText(float levelPixels);
// "36 s"
std::string secondsText(int seconds);

#pragma once
// The few strokes the guidance is drawn with, in the toolkit's vector context at window
// resolution, so that it reads the same at every render scale and quality.
#include <nanovg.h>

#include <string>

#include "ui/core/guidance_layout.h"

// A dark rounded plate that keeps text legible over any picture.
void paintPlate(NVGcontext* ctx, const GuideRect& rect, float opacity);

struct TextStyle {
  float size;
  bool bold;
  NVGcolor colour;
  int align;  // NVG_ALIGN_* flags
};

// Text with a soft dark shadow under it; returns its advance.
float paintText(NVGcontext* ctx, float x, float y, const std::string& text, const TextStyle& style);

float textWidth(NVGcontext* ctx, const std::string& text, const TextStyle& style);

// "12.3 m"
std::string metresText(float levelPixels);

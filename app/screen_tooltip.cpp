// Tooltips beside their widget's window. The toolkit opens a tooltip under its widget,
// over the row below; the screen keeps the toolkit's own from opening and draws its own.
#include <nanogui/popup.h>
#include <nanogui/window.h>
#include <nanovg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_screen.h"
#include "ui/core/tooltip_place.h"

namespace {

// As the toolkit does: half a second after the last interaction, wrapped at a width.
constexpr double kTooltipDelay = 0.5;
constexpr float kWrapWidth = 220.0f;
constexpr float kFontSize = 15.0f;
constexpr float kLineHeight = 1.1f;
constexpr float kPadding = 6.0f;

GuideRect rectOf(const nanogui::Widget& w) {
  const nanogui::Vector2i at = w.absolutePosition();
  return {static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(w.width()),
          static_cast<float>(w.height())};
}

// The window that holds the widget, if any; the toolkit's own lookup throws where there is none.
const nanogui::Window* windowOf(const nanogui::Widget* widget) {
  for (; widget != nullptr; widget = widget->parent())
    if (const auto* window = dynamic_cast<const nanogui::Window*>(widget)) return window;
  return nullptr;
}

// The lists of the pop-ups open now (a combo box's choices), which a tip must not hide.
std::vector<GuideRect> openPopups(const nanogui::Widget& screen) {
  std::vector<GuideRect> open;
  for (const nanogui::Widget* child : screen.children())
    if (const auto* popup = dynamic_cast<const nanogui::Popup*>(child); popup != nullptr && popup->visible())
      open.push_back(rectOf(*popup));
  return open;
}

void setTooltipFont(NVGcontext* ctx) {
  nvgFontFace(ctx, "sans");
  nvgFontSize(ctx, kFontSize);
  nvgTextAlign(ctx, NVG_ALIGN_LEFT | NVG_ALIGN_TOP);
  nvgTextLineHeight(ctx, kLineHeight);
}

// The text's size once wrapped.
void measure(NVGcontext* ctx, const std::string& text, float& width, float& height) {
  float bounds[4];
  setTooltipFont(ctx);
  nvgTextBoxBounds(ctx, 0.0f, 0.0f, kWrapWidth, text.c_str(), nullptr, bounds);
  width = bounds[2] - bounds[0];
  height = bounds[3] - bounds[1];
}

void paintTooltip(NVGcontext* ctx, const GuideRect& box, const GuideRect& widget, const std::string& text,
                  float opacity) {
  nvgSave(ctx);
  nvgGlobalAlpha(ctx, opacity);
  nvgBeginPath(ctx);
  nvgRoundedRect(ctx, box.x, box.y, box.width, box.height, 3.0f);
  // A small point toward the widget's row, on the side that faces it.
  const float middle = std::clamp(widget.y + widget.height * 0.5f, box.y + 6.0f, box.bottom() - 6.0f);
  if (box.x >= widget.right() || box.right() <= widget.x) {
    const bool onRight = box.x >= widget.right();
    const float edge = onRight ? box.x : box.right();
    nvgMoveTo(ctx, edge, middle - 5.0f);
    nvgLineTo(ctx, onRight ? edge - 6.0f : edge + 6.0f, middle);
    nvgLineTo(ctx, edge, middle + 5.0f);
  }
  nvgFillColor(ctx, nvgRGBA(0, 0, 0, 220));
  nvgFill(ctx);
  setTooltipFont(ctx);
  nvgFillColor(ctx, nvgRGBA(255, 255, 255, 255));
  nvgTextBox(ctx, box.x + kPadding, box.y + kPadding, kWrapWidth, text.c_str(), nullptr);
  nvgRestore(ctx);
}

}  // namespace

void GameScreen::drawTooltip(NVGcontext* ctx) {
  // An event since the last frame moved the toolkit's interaction time on.
  if (mLastInteraction != tooltipHeldAt) lastInteractionTime = mLastInteraction;
  const double now = glfwGetTime();
  const double elapsed = now - lastInteractionTime;
  nanogui::Widget* widget = findWidget(mMousePos);
  if (widget != nullptr && !widget->tooltip().empty() && elapsed > kTooltipDelay) {
    float width = 0.0f;
    float height = 0.0f;
    measure(ctx, widget->tooltip(), width, height);
    const nanogui::Window* window = windowOf(widget);
    const GuideRect own = rectOf(*widget);
    const GuideRect box = tooltipBeside(own, window != nullptr ? rectOf(*window) : own, width + 2.0f * kPadding,
                                        height + 2.0f * kPadding, static_cast<float>(mSize.x()),
                                        static_cast<float>(mSize.y()), openPopups(*this));
    paintTooltip(ctx, box, own, widget->tooltip(), static_cast<float>(std::min(1.0, 2.0 * (elapsed - kTooltipDelay))));
  }
  // The toolkit opens its own tooltip only half a second after the last interaction.
  mLastInteraction = now;
  tooltipHeldAt = now;
}

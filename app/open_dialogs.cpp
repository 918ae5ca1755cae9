#include "app/open_dialogs.h"

#include <nanogui/button.h>
#include <nanogui/messagedialog.h>
#include <nanogui/screen.h>
#include <nanogui/theme.h>
#include <nanovg.h>

#include <algorithm>
#include <vector>

#include "ui/guide_paint.h"

namespace {

std::vector<nanogui::MessageDialog*> openDialogs(const nanogui::Screen& screen) {
  std::vector<nanogui::MessageDialog*> open;
  for (nanogui::Widget* child : screen.children()) {
    auto* dialog = dynamic_cast<nanogui::MessageDialog*>(child);
    if (dialog != nullptr && dialog->visible()) open.push_back(dialog);
  }
  return open;
}

// The dialog's main button, which the toolkit adds after the alternative one.
nanogui::Button* mainButton(nanogui::Widget& widget) {
  nanogui::Button* found = nullptr;
  for (nanogui::Widget* child : widget.children()) {
    if (auto* button = dynamic_cast<nanogui::Button*>(child)) found = button;
    if (nanogui::Button* inner = mainButton(*child)) found = inner;
  }
  return found;
}

// Centred on an axis where the dialog fits, else from the window's edge.
int centredOnAxis(int window, int dialog) { return std::max(0, (window - dialog) / 2); }

bool whole(const nanogui::Widget& dialog, const nanogui::Vector2i& window) {
  const nanogui::Vector2i at = dialog.position();
  return at.x() >= 0 && at.y() >= 0 && at.x() + dialog.width() <= window.x() && at.y() + dialog.height() <= window.y();
}

// As the toolkit draws a child: clipped to its own bounds.
void drawChild(NVGcontext* ctx, nanogui::Widget& child) {
  nvgSave(ctx);
  nvgIntersectScissor(ctx, static_cast<float>(child.position().x()), static_cast<float>(child.position().y()),
                      static_cast<float>(child.width()), static_cast<float>(child.height()));
  child.draw(ctx);
  nvgRestore(ctx);
}

// What the vector context holds is drawn now: solids cleared next land over it.
void flushDrawing(const nanogui::Screen& screen, NVGcontext* ctx) {
  nvgEndFrame(ctx);
  nvgBeginFrame(ctx, static_cast<float>(screen.width()), static_cast<float>(screen.height()), screen.pixelRatio());
}

}  // namespace

const nanogui::MessageDialog* openDialogTitled(const nanogui::Screen& screen, const std::string& title) {
  for (const nanogui::MessageDialog* dialog : openDialogs(screen))
    if (dialog->title() == title) return dialog;
  return nullptr;
}

bool dialogOpen(const nanogui::Screen& screen) { return !openDialogs(screen).empty(); }

bool pressDialogOk(nanogui::Screen& screen) {
  const std::vector<nanogui::MessageDialog*> open = openDialogs(screen);
  if (open.empty()) return false;
  // The last of the screen's children is drawn last, on top.
  nanogui::Button* ok = mainButton(*open.back());
  // A copy: the button goes with the dialog its action closes.
  const std::function<void()> press = ok != nullptr ? ok->callback() : nullptr;
  if (press) press();
  return true;
}

void keepDialogsInView(const nanogui::Screen& screen, DialogView& view) {
  const nanogui::Vector2i window = screen.size();
  const bool resized = window != view.windowSize;
  view.windowSize = window;
  for (nanogui::MessageDialog* dialog : openDialogs(screen)) {
    const nanogui::Vector2i centred(centredOnAxis(window.x(), dialog->width()),
                                    centredOnAxis(window.y(), dialog->height()));
    // A dialog the player has dragged elsewhere in the window stays there until a resize.
    if (resized || (!whole(*dialog, window) && dialog->position() != centred)) dialog->setPosition(centred);
  }
}

void drawWidgetsDialogsLast(nanogui::Screen& screen, NVGcontext* ctx, const std::function<void()>& withDialogs) {
  const std::vector<nanogui::MessageDialog*> dialogs = openDialogs(screen);
  for (nanogui::Widget* child : screen.children())
    if (child->visible() && std::find(dialogs.begin(), dialogs.end(), child) == dialogs.end()) drawChild(ctx, *child);
  if (dialogs.empty()) return;

  const GuideCanvas canvas{ctx, static_cast<float>(screen.height()), screen.pixelRatio()};
  flushDrawing(screen, ctx);
  withDialogs();
  for (nanogui::MessageDialog* dialog : dialogs) {
    flushDrawing(screen, ctx);
    // The toolkit's window is a little see-through; on its own colour it reads as on nothing.
    const nanogui::Color fill = dialog->theme()->mWindowFillFocused;
    const nanogui::Vector2i at = dialog->position();
    paintSolid(canvas,
               {static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(dialog->width()),
                static_cast<float>(dialog->height())},
               nvgRGBf(fill.r(), fill.g(), fill.b()));
    drawChild(ctx, *dialog);
  }
}

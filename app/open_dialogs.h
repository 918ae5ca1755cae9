#pragma once
// The message dialogs the screen has open. A dialog closed with its button is gone from
// the screen's children.
#include <nanogui/common.h>

#include <functional>
#include <string>

struct NVGcontext;

namespace nanogui {
class MessageDialog;
class Screen;
}  // namespace nanogui

// The open dialog with this title, or none.
const nanogui::MessageDialog* openDialogTitled(const nanogui::Screen& screen, const std::string& title);

// Any dialog is open: while one is, the game takes no new presses.
bool dialogOpen(const nanogui::Screen& screen);

// Answers the dialog on top as a click on its OK would; false where none is open.
bool pressDialogOk(nanogui::Screen& screen);

// The window's size the open dialogs were last placed for.
struct DialogView {
  nanogui::Vector2i windowSize{0, 0};
};

// Every open dialog stays whole and centred in the window: placed again at each change of
// the window's size, and whenever it pokes out of a window that could hold it. A window
// too small for it holds its top-left corner, where its title can still be dragged.
void keepDialogsInView(const nanogui::Screen& screen, DialogView& view);

// The screen's widgets, the open dialogs last, over everything else: whatever was opened
// last reads clearly. `withDialogs` paints what goes with them, over the other widgets
// and under the dialogs, each of which stands on a solid of its own colour.
void drawWidgetsDialogsLast(nanogui::Screen& screen, NVGcontext* ctx, const std::function<void()>& withDialogs);

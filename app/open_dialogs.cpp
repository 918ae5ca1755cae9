#include "app/open_dialogs.h"

#include <nanogui/messagedialog.h>
#include <nanogui/screen.h>

const nanogui::MessageDialog* openDialogTitled(const nanogui::Screen& screen, const std::string& title) {
  for (const nanogui::Widget* child : screen.children()) {
    const auto* dialog = dynamic_cast<const nanogui::MessageDialog*>(child);
    if (dialog != nullptr && dialog->visible() && dialog->title() == title) return dialog;
  }
  return nullptr;
}

bool dialogOpen(const nanogui::Screen& screen) {
  for (const nanogui::Widget* child : screen.children()) {
    const auto* dialog = dynamic_cast<const nanogui::MessageDialog*>(child);
    if (dialog != nullptr && dialog->visible()) return true;
  }
  return false;
}

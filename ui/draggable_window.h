#pragma once
// A nanogui window whose third constructor argument says whether the player
// may drag it by its title bar.
#include <nanogui/window.h>

class DraggableWindow : public nanogui::Window {
 public:
  DraggableWindow(nanogui::Widget* parent, const std::string& title, bool canDrag)
      : nanogui::Window(parent, title), draggable(canDrag) {}

  bool mouseButtonEvent(const nanogui::Vector2i& p, int button, bool down, int modifiers) override {
    const bool handled = nanogui::Window::mouseButtonEvent(p, button, down, modifiers);
    if (!draggable) mDrag = false;
    return handled;
  }

 private:
  bool draggable;
};

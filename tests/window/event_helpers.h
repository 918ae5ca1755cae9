#pragma once
// Input as GLFW hands it to the toolkit, and lookups of what the screen shows.
#include <nanogui/opengl.h>
#include <nanogui/button.h>
#include <nanogui/label.h>
#include <nanogui/messagedialog.h>
#include <nanogui/screen.h>

#include <string>
#include <vector>

namespace input {

// The toolkit moves every reported cursor position by (-1, -2) on the way in;
// these helpers aim at the window point given.
inline void moveTo(nanogui::Screen& screen, const nanogui::Vector2i& p) {
  screen.cursorPosCallbackEvent(p.x() + 1, p.y() + 2);
}

inline void press(nanogui::Screen& screen, const nanogui::Vector2i& p, int button = GLFW_MOUSE_BUTTON_LEFT) {
  moveTo(screen, p);
  screen.mouseButtonCallbackEvent(button, GLFW_PRESS, 0);
}

inline void release(nanogui::Screen& screen, int button = GLFW_MOUSE_BUTTON_LEFT) {
  screen.mouseButtonCallbackEvent(button, GLFW_RELEASE, 0);
}

inline void click(nanogui::Screen& screen, const nanogui::Vector2i& p, int button = GLFW_MOUSE_BUTTON_LEFT) {
  press(screen, p, button);
  release(screen, button);
}

inline nanogui::Vector2i centreOf(const nanogui::Widget* widget) {
  return widget->absolutePosition() + widget->size() / 2;
}

inline void clickOn(nanogui::Screen& screen, const nanogui::Widget* widget) {
  click(screen, centreOf(widget));
}

// Drags with the left button from `from` by `by`, in one motion.
inline void drag(nanogui::Screen& screen, const nanogui::Vector2i& from, const nanogui::Vector2i& by) {
  press(screen, from);
  moveTo(screen, from + by);
  release(screen);
}

inline bool key(nanogui::Screen& screen, int key, int action, int modifiers = 0) {
  return screen.keyCallbackEvent(key, /*scancode*/ 0, action, modifiers);
}

inline void type(nanogui::Screen& screen, const std::string& text) {
  for (const char c : text) screen.charCallbackEvent(static_cast<unsigned char>(c));
}

// Puts `text` on the clipboard and pastes it into the focused box.
inline void paste(nanogui::Screen& screen, const std::string& text) {
  glfwSetClipboardString(screen.glfwWindow(), text.c_str());
  key(screen, GLFW_KEY_V, GLFW_PRESS, SYSTEM_COMMAND_MOD);
}

// Focuses a text box by a click away from its spin arrows, replaces its text
// with `text` and commits it with Enter.
inline void typeInto(nanogui::Screen& screen, const nanogui::Widget* box, const std::string& text) {
  clickOn(screen, box);
  key(screen, GLFW_KEY_A, GLFW_PRESS, SYSTEM_COMMAND_MOD);
  key(screen, GLFW_KEY_BACKSPACE, GLFW_PRESS);
  type(screen, text);
  key(screen, GLFW_KEY_ENTER, GLFW_PRESS);
}

}  // namespace input

namespace shown {

inline std::vector<nanogui::MessageDialog*> dialogs(const nanogui::Screen& screen) {
  std::vector<nanogui::MessageDialog*> found;
  for (nanogui::Widget* child : screen.children())
    if (auto* dialog = dynamic_cast<nanogui::MessageDialog*>(child)) found.push_back(dialog);
  return found;
}

inline void collectButtons(const nanogui::Widget* widget, std::vector<std::string>& captions) {
  for (const nanogui::Widget* child : widget->children()) {
    if (auto* button = dynamic_cast<const nanogui::Button*>(child)) captions.push_back(button->caption());
    collectButtons(child, captions);
  }
}

// Captions of every button inside the widget, at any depth.
inline std::vector<std::string> buttonCaptions(const nanogui::Widget* widget) {
  std::vector<std::string> captions;
  collectButtons(widget, captions);
  return captions;
}

inline nanogui::Button* buttonIn(nanogui::Widget* widget, const std::string& caption) {
  for (nanogui::Widget* child : widget->children()) {
    if (auto* button = dynamic_cast<nanogui::Button*>(child); button && button->caption() == caption)
      return button;
    if (nanogui::Button* found = buttonIn(child, caption)) return found;
  }
  return nullptr;
}

}  // namespace shown

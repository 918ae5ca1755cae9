#include "ui/capped_int_box.h"

#include <nanogui/opengl.h>
#include <nanogui/screen.h>

#include <cstdlib>
#include <cstring>

size_t CappedIntBox::lengthAfterInsert(size_t inserted) const {
  const size_t selected = mSelectionPos < 0 ? 0 : static_cast<size_t>(std::abs(mSelectionPos - mCursorPos));
  return mValueTemp.size() - selected + inserted;
}

void CappedIntBox::refuseOverlong() {
  if (mValueTemp.size() > maxLength) mValidFormat = false;
}

// One character past the cap is taken, so the box shows the text as refused;
// any further one is dropped.
bool CappedIntBox::keyboardCharacterEvent(unsigned int codepoint) {
  if (editable() && focused() && lengthAfterInsert(1) > maxLength + 1) return true;
  const bool handled = nanogui::IntBox<int>::keyboardCharacterEvent(codepoint);
  refuseOverlong();
  return handled;
}

// A paste that would make the text too long is refused whole.
bool CappedIntBox::keyboardEvent(int key, int scancode, int action, int modifiers) {
  const bool paste = (action == GLFW_PRESS || action == GLFW_REPEAT) && key == GLFW_KEY_V &&
                     modifiers == SYSTEM_COMMAND_MOD;
  if (editable() && focused() && paste) {
    const char* clipboard = glfwGetClipboardString(screen()->glfwWindow());
    if (clipboard != nullptr && lengthAfterInsert(std::strlen(clipboard)) > maxLength) return true;
  }
  const bool handled = nanogui::IntBox<int>::keyboardEvent(key, scancode, action, modifiers);
  refuseOverlong();
  return handled;
}

// Losing focus commits the text; a text past the cap is not taken.
bool CappedIntBox::focusEvent(bool focused) {
  if (!focused) refuseOverlong();
  return nanogui::IntBox<int>::focusEvent(focused);
}

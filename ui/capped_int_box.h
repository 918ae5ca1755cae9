#pragma once
// An int box whose text may have at most nine characters, typed or pasted: every
// number it takes fits an int, and the toolkit's text drawing stays within its means.
// A longer text is refused like one the format refuses.
#include <nanogui/textbox.h>

#include <cstddef>

class CappedIntBox : public nanogui::IntBox<int> {
 public:
  static constexpr size_t maxLength = 9;

  explicit CappedIntBox(nanogui::Widget* parent) : nanogui::IntBox<int>(parent) {}

  bool keyboardCharacterEvent(unsigned int codepoint) override;
  bool keyboardEvent(int key, int scancode, int action, int modifiers) override;
  bool focusEvent(bool focused) override;

 private:
  // Length of the text being edited once `inserted` characters replace the selection.
  size_t lengthAfterInsert(size_t inserted) const;
  // A text past the cap is as invalid as one the format refuses.
  void refuseOverlong();
};

/*
 * Holds the shared widget pointers and switches the three bar buttons together. The pointers start
 * null and own nothing; the code that builds the screen fills them, and they must not be used
 * before that or after their parents are gone.
 */
#include "ui/widgets.h"

nanogui::Button* menuButton = nullptr;
nanogui::Button* pauseButton = nullptr;
nanogui::Button* resetButton = nullptr;

nanogui::Window* settingsWindow = nullptr;
nanogui::Widget* settingsGrid = nullptr;
nanogui::Widget* fpsRow = nullptr;

nanogui::CheckBox* hideMenuButtons = nullptr;
nanogui::CheckBox* fxaaEnabled = nullptr;
nanogui::ComboBox* qualityLevel = nullptr;
nanogui::TextBox* currentResolutionBox = nullptr;
nanogui::ComboBox* resolutionScale = nullptr;
nanogui::IntBox<int>* maxResolution = nullptr;
nanogui::CheckBox* fpsAutodetect = nullptr;
nanogui::IntBox<int>* targetFps = nullptr;
nanogui::Label* fpsNowLabel = nullptr;
nanogui::CheckBox* linearFiltering = nullptr;
nanogui::Slider* soundVolume = nullptr;
nanogui::Slider* musicVolume = nullptr;
nanogui::CheckBox* ghostEnabled = nullptr;

// Uses all three pointers unchecked, so the bar must be built before buildSettingsRows calls this.
void setMenuButtonsVisible(bool visible) {
  menuButton->setVisible(visible);
  pauseButton->setVisible(visible);
  resetButton->setVisible(visible);
}

#pragma once
// Process-wide references to the widgets of the menu bar and the settings
// window. Set once while the screen is built; the widgets belong to their parents.
#include <nanogui/button.h>
#include <nanogui/checkbox.h>
#include <nanogui/combobox.h>
#include <nanogui/label.h>
#include <nanogui/slider.h>
#include <nanogui/textbox.h>
#include <nanogui/window.h>

extern nanogui::Button* menuButton;
extern nanogui::Button* pauseButton;
extern nanogui::Button* resetButton;

extern nanogui::Window* settingsWindow;
extern nanogui::Widget* settingsGrid;
extern nanogui::Widget* fpsRow;

extern nanogui::CheckBox* hideMenuButtons;
extern nanogui::CheckBox* fxaaEnabled;
extern nanogui::ComboBox* qualityLevel;
extern nanogui::TextBox* currentResolutionBox;
extern nanogui::ComboBox* resolutionScale;
extern nanogui::IntBox<int>* maxResolution;
extern nanogui::CheckBox* fpsAutodetect;
extern nanogui::IntBox<int>* targetFps;
extern nanogui::Label* fpsNowLabel;
extern nanogui::CheckBox* linearFiltering;
// Percent, 0 to 100; 0 is silent: the effects, and the music apart from them.
extern nanogui::Slider* soundVolume;
extern nanogui::Slider* musicVolume;
// The sitting's best run raced as a ghost, with the HUD's split.
extern nanogui::CheckBox* ghostEnabled;

// Shows or hides the three bar buttons together.
void setMenuButtonsVisible(bool visible);

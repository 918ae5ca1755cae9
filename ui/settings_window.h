#pragma once
namespace nanogui { class Screen; }

// The empty "Menu / Settings" window, the screen's first child.
void createSettingsWindow(nanogui::Screen* screen);
// Its layouts and its ten rows, in the order the player sees them.
// The maximum-resolution box starts at `maxResolutionStart`.
void buildSettingsRows(int maxResolutionStart);
// The controls reminder names the pad's controls too, while a pad is there.
void showPadControls(bool shown);

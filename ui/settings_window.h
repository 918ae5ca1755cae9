#pragma once
namespace nanogui { class Screen; }
class GameScreen;

// The empty "Menu / Settings" window, the screen's first child.
void createSettingsWindow(nanogui::Screen* screen);
// Its layouts and its ten rows, in the order the player sees them.
void buildSettingsRows(GameScreen& screen);

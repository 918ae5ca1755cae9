#pragma once
class GameScreen;

// The three buttons in the top-left corner: Menu, Pause and Reset.
void buildMenuBar(GameScreen& screen);

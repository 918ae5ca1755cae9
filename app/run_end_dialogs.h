#pragma once
class GameScreen;

// Opens the lose or the win dialog once per ended run.
void checkRunEnd(GameScreen& screen, double t);

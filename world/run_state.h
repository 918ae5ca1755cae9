#pragma once
// Process-wide state of the run: the contact listener sets playerWon, the step sets
// playerLost, the win check stores winTime.
#include <random>

extern bool playerWon;
extern bool playerLost;
extern float winTime;
// Serves the factory's phase values only.
extern std::mt19937 randomEngine;

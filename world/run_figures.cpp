/*
 * Measures a run from its starting time and height, counting anything before or below as 0.
 */
#include "world/run_figures.h"

#include <algorithm>

#include "world/game_timing.h"

bool playStarted(double gameTime) { return gameTime >= introLength; }

double timePlayed(double gameTime) { return std::max(0.0, gameTime - introLength); }

float climbFrom(float startHeight, float height) { return std::max(0.0f, height - startHeight); }

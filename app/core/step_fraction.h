#pragma once
// How far the game clock has run past the physics' last step, for drawing the world
// between its last two steps.
#include "app/core/game_clock.h"

// The game time owed to the next step as a share of a step: 0 right at the last step,
// nearing 1 just before the next one. Paused, the picture is the paused state itself: 1.
float stepFraction(const StepAccumulator& accumulator, double dt, bool paused);

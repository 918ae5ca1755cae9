#pragma once
// Process-wide state of the run: the contact listener sets playerWon, the step sets
// playerLost, the win check stores winTime.
#include <cstdint>
#include <optional>
#include <random>

extern bool playerWon;
extern bool playerLost;
extern float winTime;
// Serves the factory's phase values only. Seeded once at start from the system's random
// device, or with SHAFTBALL_SEED where a test sets it, so that a failing run can be played
// again; the seed it started with is kept for a test to print.
extern const std::uint32_t randomEngineSeed;
extern std::mt19937 randomEngine;
// The seed SHAFTBALL_SEED's text gives: a whole decimal number that fits, or none.
std::optional<std::uint32_t> seedFromText(const char* text);

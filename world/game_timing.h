#pragma once
// The run's timetable in game seconds. The world steps by it, the game clock
// offsets by it and the shaders draw it, all from these names.

// The introduction: the physics runs, but the player cannot act yet.
constexpr double introLength = 25.0;
// Its last seconds are counted: ticked aloud, shown in gold on the ball and the overlay.
constexpr double countdownLength = 5.0;
// The view's scrolling has reached full speed.
constexpr double rampEnd = 30.0;
// A spawner's cycle: it charges for the first spawnWindow seconds of each period
// and may throw in the rest, at most once per spawnWindow.
constexpr double spawnPeriod = 4.0;
constexpr double spawnWindow = 2.0;

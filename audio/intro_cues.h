#pragma once
// The introduction's count: a tick at each of its last five seconds and a "go" at its end.
enum class IntroCue { None, Tick, Go };

// The cue of the latest whole second the game time passed from one frame to the next.
IntroCue introCue(double previousTime, double time);

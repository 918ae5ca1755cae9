#pragma once
// The music's part of each frame: the layers follow the run, a blast or the run's end ducks
// the music, the game's pause holds it, and the player hears what was chosen.
#include "audio/music_layers.h"

struct FrameSounds;
struct GameWorld;

// Before the frame's sounds, which clear the world's events.
void playFrameMusic(FrameSounds& sounds, const GameWorld& world, const MusicFacts& facts, bool paused,
                    float musicPercent);

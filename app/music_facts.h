#pragma once
// The facts of the run the music follows, as the frame has them.
#include "audio/music_layers.h"

class GameScreen;

MusicFacts musicFactsOf(const GameScreen& screen, double gameTime);

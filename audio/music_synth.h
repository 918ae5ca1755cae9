#pragma once
// The score played by oscillators, envelopes and filters into samples, once at start. A loop is
// rendered round a circle: what rings past its end sounds at its start, so that it goes round
// without a seam. A phrase ends in silence.
#include <atomic>
#include <cstdint>
#include <vector>

#include "audio/music_score.h"

// Half the effects' rate: the music has little above 8 kHz, and its loops take half the room.
constexpr int32_t musicSampleRate = 24000;

int32_t musicPartSamples(MusicPart part);
// Samples in a beat; the loops' beats fall on whole samples.
int32_t musicBeatSamples();

// The part at musicSampleRate, before its scaling to 16 bits. Ends early, empty, once `stop`
// is set (the game is closing while it is made).
std::vector<float> renderMusicPart(MusicPart part, const std::atomic<bool>* stop = nullptr);
// The rendered part as 16-bit samples, its loudest at the part's own peak.
std::vector<int16_t> musicPcm(MusicPart part, const std::vector<float>& samples);

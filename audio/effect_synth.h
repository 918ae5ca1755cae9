#pragma once
// Sound effects made from short parameter tables: each effect is a few layers of an oscillator
// or filtered noise under an envelope, mixed and scaled to a peak. No sound files.
#include <cstdint>
#include <vector>

constexpr int32_t effectSampleRate = 44100;

enum class Wave : int32_t { Sine, Triangle, Square, Noise };

// One layer of an effect. A tone glides from startHz to endHz; for noise the two are the cutoff
// of its low-pass filter. The glide is exponential, so it sounds even across the octaves.
struct SynthLayer {
  Wave wave;
  float startHz;
  float endHz;
  float level;   // share in the effect's mix
  float delay;   // seconds from the effect's start
  float attack;  // seconds to full level, on a half cosine
  float decay;   // seconds for the level to fall to 1/e after the attack; 0 holds it
  float length;  // seconds the layer lasts, its last moments faded out
};

constexpr int32_t maxSynthLayers = 4;

struct EffectRecipe {
  float peak;        // the loudest sample of the finished effect, as a share of full scale
  float loopLength;  // seconds of a seamless loop; 0 for an effect played once
  int32_t layerCount;
  SynthLayer layers[maxSynthLayers];
};

// One layer alone, unscaled, at the effect sample rate.
std::vector<float> synthesizeLayer(const SynthLayer& layer, uint32_t noiseSeed);
// The whole effect as 16-bit mono samples at the effect sample rate. Every sound starts from
// silence and rises over its attack; a loop starts with a short lead-in that fades up into it,
// and goes round from loopStartSample to its end.
std::vector<int16_t> synthesizeEffect(const EffectRecipe& recipe);
int32_t loopStartSample(const EffectRecipe& recipe);
// Seconds of the effect's samples, a loop's lead-in included.
float effectLength(const EffectRecipe& recipe);

#include "audio/effect_synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586;
// Long enough to hide a step, short enough to keep an attack sharp.
constexpr float fadeSeconds = 0.005f;
// A loop is heard from a lead-in that fades up into it, then goes round without it.
constexpr float loopLeadSeconds = 0.01f;

int32_t sampleCount(float seconds) {
  return static_cast<int32_t>(std::lround(seconds * effectSampleRate));
}

double glide(const SynthLayer& layer, double fraction) {
  return layer.startHz * std::pow(static_cast<double>(layer.endHz) / layer.startHz, fraction);
}

// A half cosine from 0 to 1: it leaves the silence and meets the full level without a corner.
double rise(double fraction) {
  return 0.5 - 0.5 * std::cos(0.5 * twoPi * fraction);
}

double envelope(const SynthLayer& layer, double t) {
  if (t < layer.attack) {
    return rise(t / layer.attack);
  }
  return layer.decay > 0.0f ? std::exp(-(t - layer.attack) / layer.decay) : 1.0;
}

double tone(Wave wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Wave::Triangle:
      return 1.0 - 4.0 * std::fabs(cycle - 0.5);
    case Wave::Square:
      // Rounded edges keep it from buzzing at high pitches.
      return std::tanh(4.0 * std::sin(twoPi * cycle));
    default:
      return std::sin(twoPi * cycle);
  }
}

// White noise through two one-pole low-passes, so that little is left above the cutoff.
std::vector<float> filteredNoise(const SynthLayer& layer, int32_t count, uint32_t seed) {
  std::vector<float> out(static_cast<size_t>(count));
  uint32_t state = seed;
  double first = 0.0;
  double second = 0.0;
  double loudest = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const double white = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    const double cutoff = glide(layer, static_cast<double>(i) / count);
    const double pull = 1.0 - std::exp(-twoPi * cutoff / effectSampleRate);
    first += pull * (white - first);
    second += pull * (first - second);
    out[static_cast<size_t>(i)] = static_cast<float>(second);
    loudest = std::max(loudest, std::fabs(second));
  }
  // A lower cutoff leaves less of the noise; every layer's level means the same loudness.
  if (loudest > 0.0) {
    for (float& sample : out) {
      sample = static_cast<float>(sample / loudest);
    }
  }
  return out;
}

// `count` samples of the layer; `fadeOut` softens its end unless a loop's seam takes care of it.
std::vector<float> renderLayer(const SynthLayer& layer, int32_t count, uint32_t seed, bool fadeOut) {
  std::vector<float> out = layer.wave == Wave::Noise ? filteredNoise(layer, count, seed)
                                                     : std::vector<float>(static_cast<size_t>(count));
  double phase = 0.0;
  const int32_t fade = std::min(sampleCount(fadeSeconds), count / 4);
  for (int32_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / effectSampleRate;
    double value = out[static_cast<size_t>(i)];
    if (layer.wave != Wave::Noise) {
      value = tone(layer.wave, phase);
      phase += glide(layer, static_cast<double>(i) / count) / effectSampleRate;
    }
    double gain = layer.level * envelope(layer, t);
    if (fadeOut && i >= count - fade) {
      gain *= static_cast<double>(count - 1 - i) / fade;  // down to silence at the last sample
    }
    out[static_cast<size_t>(i)] = static_cast<float>(value * gain);
  }
  return out;
}

uint32_t layerSeed(int32_t index) {
  return 0x9E3779B9u * static_cast<uint32_t>(index + 1);
}

}  // namespace

std::vector<float> synthesizeLayer(const SynthLayer& layer, uint32_t noiseSeed) {
  return renderLayer(layer, sampleCount(layer.length), noiseSeed, true);
}

int32_t loopStartSample(const EffectRecipe& recipe) {
  return recipe.loopLength > 0.0f ? sampleCount(loopLeadSeconds) : 0;
}

float effectLength(const EffectRecipe& recipe) {
  if (recipe.loopLength > 0.0f) {
    return loopLeadSeconds + recipe.loopLength;
  }
  float length = 0.0f;
  for (int32_t i = 0; i < recipe.layerCount; ++i) {
    length = std::max(length, recipe.layers[i].delay + recipe.layers[i].length);
  }
  return length;
}

std::vector<int16_t> synthesizeEffect(const EffectRecipe& recipe) {
  const bool loop = recipe.loopLength > 0.0f;
  const int32_t lead = loopStartSample(recipe);
  const int32_t count = sampleCount(effectLength(recipe)) - lead;
  // A loop is made longer by a fade's worth, and that tail is laid over its head: the last
  // sample then runs on into the first as the sound itself would.
  const int32_t seam = loop ? sampleCount(recipe.loopLength * 0.25f) : 0;
  std::vector<float> mix(static_cast<size_t>(count + seam), 0.0f);
  for (int32_t l = 0; l < recipe.layerCount; ++l) {
    const SynthLayer& layer = recipe.layers[l];
    const int32_t start = loop ? 0 : sampleCount(layer.delay);
    const int32_t length = loop ? count + seam : sampleCount(layer.length);
    const std::vector<float> samples = renderLayer(layer, length, layerSeed(l), !loop);
    for (int32_t i = 0; i < length && start + i < count + seam; ++i) {
      mix[static_cast<size_t>(start + i)] += samples[static_cast<size_t>(i)];
    }
  }
  for (int32_t i = 0; i < seam; ++i) {
    const float weight = static_cast<float>(i) / seam;
    mix[static_cast<size_t>(i)] = mix[static_cast<size_t>(i)] * weight +
                                  mix[static_cast<size_t>(count + i)] * (1.0f - weight);
  }
  mix.resize(static_cast<size_t>(count));
  // The lead-in is the loop's own last moments, so that it runs on into the first sample.
  if (lead > 0) {
    std::vector<float> led(mix.end() - lead, mix.end());
    for (int32_t i = 0; i < lead; ++i) {
      led[static_cast<size_t>(i)] *= static_cast<float>(rise(static_cast<double>(i) / lead));
    }
    mix.insert(mix.begin(), led.begin(), led.end());
  }

  float loudest = 0.0f;
  for (const float sample : mix) {
    loudest = std::max(loudest, std::fabs(sample));
  }
  const float scale = loudest > 0.0f ? recipe.peak * 32767.0f / loudest : 0.0f;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    pcm[i] = static_cast<int16_t>(std::lround(mix[i] * scale));
  }
  return pcm;
}

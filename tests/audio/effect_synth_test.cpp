// Every effect is made from its table: it has sound, stays below full scale, starts and ends
// without a click, loops without one where it loops, and each layer has the pitch (tones) or
// the spectrum (noise) asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "audio/effects.h"

namespace {

constexpr double twoPi = 6.283185307179586;

std::vector<Effect> allEffects() {
  std::vector<Effect> effects;
  for (int32_t i = 0; i < effectCount; ++i) effects.push_back(static_cast<Effect>(i));
  return effects;
}

double seconds(size_t sample) { return static_cast<double>(sample) / effectSampleRate; }

// The tone's frequency over [from, to) seconds from its sign changes: the half periods between
// the first and the last change, each change placed between its two samples.
struct Measured {
  double hz;
  double at;  // the middle of the span measured
};

Measured crossingFrequency(const std::vector<float>& samples, double from, double to) {
  const size_t first = static_cast<size_t>(from * effectSampleRate);
  const size_t last = std::min(samples.size() - 1, static_cast<size_t>(to * effectSampleRate));
  double firstCrossing = -1.0;
  double lastCrossing = -1.0;
  int crossings = 0;
  for (size_t i = first; i < last; ++i) {
    const float a = samples[i];
    const float b = samples[i + 1];
    if ((a < 0.0f) == (b < 0.0f)) continue;
    const double at = seconds(i) + (a / (a - b)) / effectSampleRate;
    if (firstCrossing < 0.0) firstCrossing = at;
    lastCrossing = at;
    ++crossings;
  }
  if (crossings < 3) return {0.0, 0.0};
  return {(crossings - 1) / (2.0 * (lastCrossing - firstCrossing)), 0.5 * (firstCrossing + lastCrossing)};
}

// The layer's pitch (or cutoff) at time t, as its table says: an even glide on the octave scale.
double askedHz(const SynthLayer& layer, double t) {
  return layer.startHz * std::pow(static_cast<double>(layer.endHz) / layer.startHz, t / layer.length);
}

// Share of the energy below `hz` in a Hann-windowed stretch of `count` samples from `start`.
double energyShareBelow(const std::vector<float>& samples, size_t start, size_t count, double hz) {
  std::vector<double> cosine(count);
  std::vector<double> sine(count);
  for (size_t i = 0; i < count; ++i) {
    cosine[i] = std::cos(twoPi * i / count);
    sine[i] = std::sin(twoPi * i / count);
  }
  std::vector<double> windowed(count);
  for (size_t i = 0; i < count; ++i) {
    windowed[i] = samples[start + i] * (0.5 - 0.5 * std::cos(twoPi * i / count));
  }
  double below = 0.0;
  double total = 0.0;
  for (size_t bin = 1; bin < count / 2; ++bin) {
    double re = 0.0;
    double im = 0.0;
    for (size_t i = 0; i < count; ++i) {
      const size_t turn = (bin * i) % count;
      re += windowed[i] * cosine[turn];
      im -= windowed[i] * sine[turn];
    }
    const double energy = re * re + im * im;
    total += energy;
    if (static_cast<double>(bin) * effectSampleRate / count < hz) below += energy;
  }
  return total > 0.0 ? below / total : 0.0;
}

class EveryEffect : public ::testing::TestWithParam<Effect> {};

TEST_P(EveryEffect, HasSoundAtItsPeakAndNeverReachesFullScale) {
  const EffectRecipe& recipe = effectRecipe(GetParam());
  const std::vector<int16_t> pcm = synthesizeEffect(recipe);
  ASSERT_FALSE(pcm.empty());
  EXPECT_EQ(pcm.size(), static_cast<size_t>(std::lround(effectLength(recipe) * effectSampleRate)));
  int loudest = 0;
  for (const int16_t sample : pcm) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  EXPECT_NEAR(loudest, recipe.peak * 32767.0f, 1.0f);
  // Voices and the listener never raise a sound (their gains are at most 1), so this is the
  // most any one effect can put out.
  EXPECT_LT(loudest, 0.95 * 32767) << "full scale leaves nothing for the other voices";
}

// A click is a rise to full level faster than this.
constexpr double shortestAttack = 0.002;

// The first sample at which |samples| reaches `share` of `level`, in seconds; -1 if none does.
double secondsToReach(const std::vector<float>& samples, double level, double share) {
  for (size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) >= share * level) return seconds(i);
  }
  return -1.0;
}

// How much faster than the shortest attack the samples rise from silence, from their first
// sample on: 1 or less is no click. `level` is the full level.
double steepestRise(const std::vector<float>& samples, double level) {
  double steepest = 0.0;
  for (size_t i = 0; i < samples.size() && seconds(i) < shortestAttack; ++i) {
    const double allowed = level * seconds(i) / shortestAttack;
    // 60 dB down nothing is heard, step or not.
    steepest = std::max(steepest, std::fabs(samples[i]) / std::max(allowed, 0.001 * level));
  }
  return steepest;
}

std::vector<float> asFloats(const std::vector<int16_t>& pcm) {
  return std::vector<float>(pcm.begin(), pcm.end());
}

TEST_P(EveryEffect, StartsFromSilenceAndTakesAtLeastTwoMillisecondsToRise) {
  const EffectRecipe& recipe = effectRecipe(GetParam());
  const std::vector<float> heard = asFloats(synthesizeEffect(recipe));
  const double peak = recipe.peak * 32767.0;
  // The level it opens with: the loudest of its first 50 ms.
  const std::vector<float> opening(heard.begin(), heard.begin() + std::min<size_t>(heard.size(), 2205));
  const double opens = std::fabs(*std::max_element(opening.begin(), opening.end(),
                                                   [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
  const double attack = secondsToReach(heard, opens, 0.9);
  std::cout << effectName(GetParam()) << ": first sample " << heard.front() << ", half its opening level after "
            << 1000.0 * secondsToReach(heard, opens, 0.5) << " ms, 90 % after " << 1000.0 * attack << " ms\n";
  EXPECT_EQ(heard.front(), 0.0f);
  EXPECT_LE(steepestRise(heard, peak), 1.0) << "rises to full scale in under 2 ms from its first sample";
  EXPECT_GE(attack, shortestAttack) << "reaches 90 % of its opening level too soon";
  // A layer that comes in later (a melody's next note) starts as gently.
  if (recipe.loopLength > 0.0f) return;
  for (int32_t l = 0; l < recipe.layerCount; ++l) {
    const SynthLayer& layer = recipe.layers[l];
    EXPECT_LE(steepestRise(synthesizeLayer(layer, 3), layer.level), 1.0) << "layer " << l;
  }
}

TEST_P(EveryEffect, EndsInSilenceWithoutAStep) {
  const EffectRecipe& recipe = effectRecipe(GetParam());
  if (recipe.loopLength > 0.0f) return;  // a loop's end runs on into its start, and its voice fades it
  std::vector<float> heard = asFloats(synthesizeEffect(recipe));
  std::reverse(heard.begin(), heard.end());
  EXPECT_EQ(heard.front(), 0.0f);
  EXPECT_LE(steepestRise(heard, recipe.peak * 32767.0), 1.0) << "its last 2 ms fall faster than an attack may rise";
  for (int32_t l = 0; l < recipe.layerCount; ++l) {
    std::vector<float> layer = synthesizeLayer(recipe.layers[l], 3);
    std::reverse(layer.begin(), layer.end());
    EXPECT_LE(steepestRise(layer, recipe.layers[l].level), 1.0) << "layer " << l << " ends on a step";
  }
}

TEST_P(EveryEffect, EachToneHasThePitchItsTableAsksFor) {
  const EffectRecipe& recipe = effectRecipe(GetParam());
  for (int32_t l = 0; l < recipe.layerCount; ++l) {
    const SynthLayer& layer = recipe.layers[l];
    if (layer.wave == Wave::Noise) continue;
    SCOPED_TRACE(testing::Message() << effectName(GetParam()) << ", layer " << l);
    const std::vector<float> samples = synthesizeLayer(layer, 1);
    // Four periods of the lower pitch at its start and at its end.
    const double span = std::min(0.4 * layer.length, 4.0 / std::min(layer.startHz, layer.endHz));
    const double starts[] = {layer.attack, layer.length - 0.005 - span};
    for (const double from : starts) {
      const Measured measured = crossingFrequency(samples, from, from + span);
      ASSERT_GT(measured.hz, 0.0) << "no tone from " << from << " s";
      EXPECT_NEAR(measured.hz, askedHz(layer, measured.at), 0.03 * askedHz(layer, measured.at))
          << "at " << measured.at << " s";
    }
  }
}

TEST_P(EveryEffect, EachNoiseHasItsEnergyBelowTheCutoffItsTableAsksFor) {
  const EffectRecipe& recipe = effectRecipe(GetParam());
  for (int32_t l = 0; l < recipe.layerCount; ++l) {
    const SynthLayer& layer = recipe.layers[l];
    if (layer.wave != Wave::Noise) continue;
    SCOPED_TRACE(testing::Message() << effectName(GetParam()) << ", layer " << l);
    const std::vector<float> samples = synthesizeLayer(layer, 7);
    const size_t count = std::min<size_t>(1024, samples.size() / 3);
    for (const size_t start : {size_t{0}, samples.size() - count}) {
      const double cutoff = askedHz(layer, seconds(start + count / 2));
      SCOPED_TRACE(testing::Message() << "cutoff " << cutoff << " Hz from " << seconds(start) << " s");
      // Two low-pass poles leave about 4 % of white noise's energy above twice the cutoff
      // and about 45 % above half of it.
      EXPECT_GT(energyShareBelow(samples, start, count, 2.0 * cutoff), 0.85) << "too bright";
      EXPECT_LT(energyShareBelow(samples, start, count, 0.5 * cutoff), 0.8) << "too dull";
    }
  }
}

std::string nameOf(const testing::TestParamInfo<Effect>& paramInfo) {
  std::string name = effectName(paramInfo.param);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, ::testing::ValuesIn(allEffects()), nameOf);

TEST(EffectSynth, LoopsRunOnFromTheirLastSampleIntoTheirFirst) {
  for (const Effect effect : {Effect::ChargeTone, Effect::Rolling}) {
    const EffectRecipe& recipe = effectRecipe(effect);
    ASSERT_GT(recipe.loopLength, 0.0f) << effectName(effect);
    const std::vector<int16_t> pcm = synthesizeEffect(recipe);
    const size_t start = static_cast<size_t>(loopStartSample(recipe));
    ASSERT_GT(start, 0u) << effectName(effect) << ": no lead-in";
    ASSERT_LT(start, pcm.size());
    EXPECT_NEAR(static_cast<double>(pcm.size() - start) / effectSampleRate, recipe.loopLength, 1e-4);
    int steepest = 0;
    for (size_t i = 1; i < pcm.size(); ++i) steepest = std::max(steepest, std::abs(pcm[i] - pcm[i - 1]));
    EXPECT_LE(std::abs(pcm[start] - pcm.back()), steepest) << effectName(effect) << ": the seam clicks";
    // The lead-in is the loop's end faded up: it runs on into the loop's first sample.
    EXPECT_LE(std::abs(pcm[start] - pcm[start - 1]), steepest) << effectName(effect) << ": the lead-in clicks";
  }
}

TEST(EffectSynth, TheBallRollsWithARumbleNotAHiss) {
  const EffectRecipe& recipe = effectRecipe(Effect::Rolling);
  const std::vector<float> heard = asFloats(synthesizeEffect(recipe));
  const size_t start = static_cast<size_t>(loopStartSample(recipe));
  // At the pitch of the motor's roll; a faster spin raises it an octave at most.
  const double below = energyShareBelow(heard, start, 4096, 200.0);
  EXPECT_GT(below, 0.9) << "share of its energy below 200 Hz";
  // Most of it is the tone: white noise through the filter would leave much of it between
  // the tone's harmonics.
  const double aroundTone = energyShareBelow(heard, start, 4096, 70.0) - energyShareBelow(heard, start, 4096, 40.0);
  EXPECT_GT(aroundTone, 0.5) << "share of its energy around its 55 Hz hum";
}

TEST(EffectSynth, TheSameTableMakesTheSameSoundAndNoTwoEffectsAreAlike) {
  std::vector<std::vector<int16_t>> made;
  for (const Effect effect : allEffects()) {
    made.push_back(synthesizeEffect(effectRecipe(effect)));
    EXPECT_EQ(made.back(), synthesizeEffect(effectRecipe(effect))) << effectName(effect);
  }
  for (size_t i = 0; i < made.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      EXPECT_NE(made[i], made[j]) << effectName(static_cast<Effect>(i)) << " is "
                                  << effectName(static_cast<Effect>(j));
    }
  }
}

}  // namespace

#include "audio/effects.h"

namespace {

// A row reads name, then peak, loopLength, layerCount and the layers. layerCount is written by
// hand and must match the layers listed, since a smaller number silences the last ones. In a row
// with a loopLength above 0 the synthesizer ignores each layer's delay and length and renders them
// all for the whole loop.
struct NamedRecipe {
  const char* name;
  EffectRecipe recipe;
};

using W = Wave;

// Each effect reaches the same peak, so that its level in the mix is its event's gain alone;
// what the peaks leave free is the headroom for the other voices.
constexpr float P = 0.9f;

// Soft, short and low at the edges: the game is loud with events, each has to sit back.
// Nothing starts in under 3 ms, or it clicks.
// Layers: wave, start Hz, end Hz, level, delay, attack, decay, length (seconds).
const NamedRecipe effectTable[effectCount] = {
    {"jump, first charge",
     {P, 0.0f, 2,
      {{W::Sine, 330.0f, 660.0f, 1.0f, 0.0f, 0.004f, 0.09f, 0.18f},
       {W::Triangle, 660.0f, 1320.0f, 0.25f, 0.0f, 0.004f, 0.06f, 0.15f}}}},
    {"jump, second charge",
     {P, 0.0f, 2,
      {{W::Sine, 440.0f, 990.0f, 1.0f, 0.0f, 0.004f, 0.1f, 0.2f},
       {W::Triangle, 880.0f, 1980.0f, 0.25f, 0.0f, 0.004f, 0.07f, 0.16f}}}},
    {"ball impact",
     {P, 0.0f, 2,
      {{W::Sine, 170.0f, 95.0f, 1.0f, 0.0f, 0.003f, 0.05f, 0.15f},
       {W::Noise, 2400.0f, 900.0f, 0.35f, 0.0f, 0.003f, 0.02f, 0.06f}}}},
    {"box impact",
     {P, 0.0f, 2,
      {{W::Noise, 1200.0f, 400.0f, 1.0f, 0.0f, 0.003f, 0.04f, 0.14f},
       {W::Sine, 110.0f, 65.0f, 0.8f, 0.0f, 0.003f, 0.07f, 0.18f}}}},
    {"throw",
     {P, 0.0f, 1, {{W::Noise, 500.0f, 3000.0f, 1.0f, 0.0f, 0.12f, 0.08f, 0.3f}}}},
    // A loop: its lead-in gives it its attack.
    {"blast charging",
     {P, 0.25f, 2,
      {{W::Triangle, 220.0f, 220.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.25f},
       {W::Sine, 440.0f, 440.0f, 0.35f, 0.0f, 0.0f, 0.0f, 0.25f}}}},
    {"blast",
     {P, 0.0f, 3,
      {{W::Noise, 4000.0f, 150.0f, 1.0f, 0.0f, 0.004f, 0.35f, 1.0f},
       {W::Sine, 90.0f, 30.0f, 0.9f, 0.0f, 0.004f, 0.4f, 1.0f},
       {W::Square, 60.0f, 40.0f, 0.25f, 0.0f, 0.004f, 0.15f, 0.4f}}}},
    {"removal",
     {P, 0.0f, 2,
      {{W::Sine, 900.0f, 1600.0f, 1.0f, 0.0f, 0.003f, 0.04f, 0.1f},
       {W::Noise, 6000.0f, 3000.0f, 0.3f, 0.0f, 0.003f, 0.015f, 0.04f}}}},
    {"introduction tick",
     {P, 0.0f, 1, {{W::Sine, 1000.0f, 1000.0f, 1.0f, 0.0f, 0.003f, 0.03f, 0.06f}}}},
    {"introduction go",
     {P, 0.0f, 2,
      {{W::Sine, 1500.0f, 1500.0f, 1.0f, 0.0f, 0.003f, 0.25f, 0.45f},
       {W::Sine, 750.0f, 750.0f, 0.5f, 0.0f, 0.003f, 0.25f, 0.45f}}}},
    {"win",
     {P, 0.0f, 4,
      {{W::Triangle, 523.25f, 523.25f, 1.0f, 0.0f, 0.005f, 0.25f, 0.5f},
       {W::Triangle, 659.25f, 659.25f, 1.0f, 0.12f, 0.005f, 0.25f, 0.5f},
       {W::Triangle, 783.99f, 783.99f, 1.0f, 0.24f, 0.005f, 0.25f, 0.5f},
       {W::Triangle, 1046.5f, 1046.5f, 1.0f, 0.36f, 0.005f, 0.4f, 0.9f}}}},
    {"loss",
     {P, 0.0f, 3,
      {{W::Triangle, 392.0f, 392.0f, 1.0f, 0.0f, 0.005f, 0.2f, 0.3f},
       {W::Triangle, 311.13f, 311.13f, 1.0f, 0.22f, 0.005f, 0.2f, 0.3f},
       {W::Triangle, 261.63f, 220.0f, 1.0f, 0.44f, 0.005f, 0.45f, 0.9f}}}},
    // A rumble: a low hum with a little low noise for the ground's grain. A loop, so each tone
    // makes whole cycles in it.
    {"rolling",
     {P, 0.4f, 3,
      {{W::Triangle, 55.0f, 55.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.4f},
       {W::Sine, 82.5f, 82.5f, 0.4f, 0.0f, 0.0f, 0.0f, 0.4f},
       {W::Noise, 200.0f, 200.0f, 0.6f, 0.0f, 0.0f, 0.0f, 0.4f}}}},
};

}  // namespace

// Throw has the value 4 and so gives the fifth row. Effect::Count is one past the end and must not
// be passed. The reference is to static data, so callers may keep it.
const EffectRecipe& effectRecipe(Effect effect) {
  return effectTable[static_cast<int32_t>(effect)].recipe;
}

// The text is a string literal, so the caller must not free it. A row missing from the end of the
// table would still compile and give null here.
const char* effectName(Effect effect) {
  return effectTable[static_cast<int32_t>(effect)].name;
}

#pragma once
// The game's sound effects and the table each is made from.
#include <cstdint>

#include "audio/effect_synth.h"

enum class Effect : int32_t {
  JumpFirstCharge,
  JumpSecondCharge,
  BallImpact,
  BoxImpact,
  Throw,
  ChargeTone,  // loop, its pitch follows the blast charge
  Blast,
  Removal,
  Tick,  // the introduction's last five seconds
  Go,    // the introduction's end
  Win,
  Loss,
  Rolling,  // loop, its pitch and level follow the ball's spin
  Count,
};

constexpr int32_t effectCount = static_cast<int32_t>(Effect::Count);

const EffectRecipe& effectRecipe(Effect effect);
const char* effectName(Effect effect);

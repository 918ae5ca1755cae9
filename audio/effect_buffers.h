#pragma once
// Every effect, synthesized once at start, in an OpenAL buffer.
#include <AL/al.h>

#include "audio/effects.h"

struct EffectBuffers {
  ALuint buffers[effectCount] = {};
  float seconds[effectCount] = {};
};

// False when the buffers could not be made; then none are left behind.
bool loadEffectBuffers(EffectBuffers& effects);
void deleteEffectBuffers(EffectBuffers& effects);

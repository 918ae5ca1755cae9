/*
 * Synthesizes each effect's samples and uploads them to an OpenAL buffer, with its length kept
 * under the same index.
 */
#include "audio/effect_buffers.h"

#include <vector>

bool loadEffectBuffers(EffectBuffers& effects) {
  alGetError();
  alGenBuffers(effectCount, effects.buffers);
  if (alGetError() != AL_NO_ERROR) {
    return false;
  }
  for (int32_t i = 0; i < effectCount; ++i) {
    const EffectRecipe& recipe = effectRecipe(static_cast<Effect>(i));
    const std::vector<int16_t> pcm = synthesizeEffect(recipe);
    alBufferData(effects.buffers[i], AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), effectSampleRate);
    effects.seconds[i] = effectLength(recipe);
  }
  // OpenAL holds the first error until it is read, so one check covers the whole loop.
  if (alGetError() != AL_NO_ERROR) {
    deleteEffectBuffers(effects);
    return false;
  }
  return true;
}

void deleteEffectBuffers(EffectBuffers& effects) {
  // The names are made all together or not at all, so the first speaks for the rest.
  if (effects.buffers[0] != 0) {
    alDeleteBuffers(effectCount, effects.buffers);
  }
  for (ALuint& buffer : effects.buffers) {
    buffer = 0;
  }
}

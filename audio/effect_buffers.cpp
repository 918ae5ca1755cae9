/*
 * Synthesizes each effect's samples and uploads them to the OpenAL buffer at that effect's index,
 * with its length in seconds kept beside it.
 */
#include "audio/effect_buffers.h"

#include <AL/alext.h>

#include <vector>

bool loadEffectBuffers(EffectBuffers& effects) {
  // Clears an older error, which the check below would otherwise take for its own.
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
    // A loop goes round without its lead-in, which only its start plays.
    const int32_t loopStart = loopStartSample(recipe);
    if (loopStart > 0 && alIsExtensionPresent("AL_SOFT_loop_points") == AL_TRUE) {
      // The end is one past the last sample: a 0.25 s loop gives {441, 11466}.
      const ALint points[2] = {loopStart, static_cast<ALint>(pcm.size())};
      alBufferiv(effects.buffers[i], AL_LOOP_POINTS_SOFT, points);
    }
  }
  // OpenAL keeps an error until it is read, so one check covers every upload.
  if (alGetError() != AL_NO_ERROR) {
    deleteEffectBuffers(effects);
    return false;
  }
  return true;
}

void deleteEffectBuffers(EffectBuffers& effects) {
  if (effects.buffers[0] != 0) {
    alDeleteBuffers(effectCount, effects.buffers);
  }
  for (ALuint& buffer : effects.buffers) {
    buffer = 0;
  }
}

#pragma once
// Every sound the game holds, lets go on or stops fades there instead of cutting. OpenAL has
// no fade of its own and pauses or stops a source on the sample: here a source is first
// brought to silence through its gain, which OpenAL Soft ramps over the block it mixes next,
// and is paused or stopped only once the mixer's clock shows that block mixed. A held source
// goes on from where its fade began, rising from silence as OpenAL Soft raises a resumed
// source's gain. The mixer does the ramps, so they are as smooth at 5 frames a second as at
// 200; a late frame only leaves a silent source playing a little longer.
#include <AL/al.h>

#include <cstdint>

// The mixer's clock, read once a frame, and how long it can take to mix a change of gain.
struct MixerClock {
  double mixedSeconds = 0.0;  // of sound the device has mixed so far
  double rampSeconds = 0.0;   // from a change of gain to the end of its ramp in the mix, at most
};

enum class FadeStep : int32_t {
  None,     // as its owner plays it
  Holding,  // falling silent, to be paused
  Held,     // paused, silent
  Stopping, // falling silent, to be stopped
};

// A source and the fade it is in. Its owner sets it up (buffer, place, pitch) and plays it
// through these functions; its gain belongs to them.
struct FadedSource {
  ALuint source = 0;
  float gain = 0.0f;  // as its owner wants it heard, before the volume setting
  FadeStep step = FadeStep::None;
  double quietAtSeconds = 0.0;  // on the mixer's clock: silent from then on
  ALint resumeSample = -1;      // where a held buffer goes on from; -1 for a stream, which goes on where it was paused
};

MixerClock readMixerClock();

// Plays it from the start of its buffer or queue at this gain; a source still falling silent
// is cut first, so owners wait for fadedSourceFree.
void playFaded(FadedSource& faded, float gain);
// Heard at once unless held or stopping, then kept for the resumption.
void setFadedGain(FadedSource& faded, float gain);
// A playing source falls silent and is then paused; anything else is left as it is.
void holdFaded(FadedSource& faded, const MixerClock& clock);
// A held source rises from silence where its hold began.
void resumeFaded(FadedSource& faded, const MixerClock& clock);
// A sounding source falls silent and is then stopped; a held one, already silent, stops at once.
void stopFaded(FadedSource& faded, const MixerClock& clock);
// Pauses or stops what has fallen silent by now; once a frame, paused or not.
void followFade(FadedSource& faded, const MixerClock& clock);
// Stopped or never played, and not falling silent: free to play something new.
bool fadedSourceFree(const FadedSource& faded);
// Playing and not on its way to silence.
bool fadedSourceSounding(const FadedSource& faded);

// The same for several sources at once.
void holdFadedSources(FadedSource* const* sources, int32_t count, const MixerClock& clock);
void resumeFadedSources(FadedSource* const* sources, int32_t count, const MixerClock& clock);
void followFadedSources(FadedSource* const* sources, int32_t count, const MixerClock& clock);

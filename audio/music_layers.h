#pragma once
// Which of the music's parts the game calls for, from plain facts of the run: the calm from
// "Go!" on, the climb while the run climbs, the danger while the ball is in the bottom band
// that glows, the new best's phrase once a run, the lead-in before "Go!", silence once the
// run has ended. No sound device here: the player makes what this chooses heard.
#include <cstdint>

// The music's place in the run.
enum class MusicStage : int32_t {
  Quiet,   // the introduction, before its lead-in
  LeadIn,  // the introduction's last beats
  Play,    // from "Go!" to the run's end
  Ended,   // won or lost: it fades away under the cue
};

struct MusicFacts {
  bool newRun;  // the frame restarts the run
  double gameTime;
  bool runHadIntroduction;
  bool runEnded;
  float runBestHeight;  // climbed this run, in level pixels
  bool sittingHasBest;  // as the sitting stands before this frame
  float sittingBestHeight;
  bool inDangerBand;  // the ball's centre where the bottom edge glows
};

struct MusicLayers {
  MusicStage stage = MusicStage::Quiet;
  bool climb = false;
  bool danger = false;
  uint32_t newBests = 0;  // phrases asked for since the start: each new one is played once
  uint32_t runs = 0;      // runs restarted since the start: a new one plays from the top
};

// What the run has done so far that the choice needs.
struct MusicFollow {
  MusicLayers layers;
  bool hasBestBeforeRun = false;  // the first run of a sitting has nothing to beat
  float bestBeforeRun = 0.0f;
  float highestSoFar = 0.0f;  // the run's best height when it last rose
  double lastRiseTime = 0.0;  // game time it rose at
  bool newBestPlayed = false;
};

// The game time at which the lead-in starts: it ends on "Go!", on a beat.
double musicLeadInStart();
// The frame's choice, from the facts and what came before.
void followMusic(MusicFollow& follow, const MusicFacts& facts);

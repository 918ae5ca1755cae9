// The music's parts as the run calls for them: silence, then the lead-in, in the introduction,
// the calm from "Go!", the climb once the run has climbed a platform or two and while it goes
// on climbing, the danger while the ball is in the glowing band, the new best's phrase once a
// run and never in the first, silence at the run's end, and each reset counted.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "audio/music_layers.h"
#include "world/game_timing.h"

namespace {

// One frame's facts, with what the layers must be after it.
struct Step {
  double gameTime;
  bool newRun;
  bool ended;
  float runBest;  // level pixels
  bool inBand;
  MusicStage stage;
  bool climb;
  bool danger;
  uint32_t phrases;  // asked for so far
};

struct Story {
  const char* name;
  bool sittingHasBest;  // before the first step
  float sittingBest;
  std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const Story& story) { return out << story.name; }

constexpr double go = introLength;
using S = MusicStage;

class MusicLayersTest : public ::testing::TestWithParam<Story> {};

TEST_P(MusicLayersTest, TheLayersFollowTheRun) {
  const Story& story = GetParam();
  MusicFollow follow;
  bool hasBest = story.sittingHasBest;
  float best = story.sittingBest;
  for (size_t i = 0; i < story.steps.size(); ++i) {
    const Step& step = story.steps[i];
    const MusicFacts facts{step.newRun, step.gameTime, /*runHadIntroduction*/ !step.newRun && step.gameTime < go + 1.0,
                           step.ended, step.runBest, hasBest, best, step.inBand};
    followMusic(follow, facts);
    const MusicLayers& layers = follow.layers;
    EXPECT_EQ(layers.stage, step.stage) << "step " << i << " at " << step.gameTime << " s";
    EXPECT_EQ(layers.climb, step.climb) << "step " << i << " at " << step.gameTime << " s, best " << step.runBest;
    EXPECT_EQ(layers.danger, step.danger) << "step " << i << " at " << step.gameTime << " s";
    EXPECT_EQ(layers.newBests, step.phrases) << "step " << i << " at " << step.gameTime << " s, best " << step.runBest;
    // The sitting's record is noted after the music, as in the frame.
    if (!step.newRun && step.runBest > best) best = step.runBest;
    hasBest = hasBest || step.runBest > 0.0f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MusicLayersTest,
    ::testing::Values(
        Story{"the introduction is quiet, then leads in to the calm at Go",
              false, 0.0f,
              {{1.0, false, false, 0, false, S::Quiet, false, false, 0},
               {go - 6.0, false, false, 0, false, S::Quiet, false, false, 0},
               {go - 1.0, false, false, 0, false, S::LeadIn, false, false, 0},
               {go + 0.02, false, false, 0, false, S::Play, false, false, 0}}},
        Story{"the climb joins above a platform or two and thins out once the run stalls",
              false, 0.0f,
              {{go + 1.0, false, false, 0, false, S::Play, false, false, 0},
               {go + 3.0, false, false, 120, false, S::Play, false, false, 0},
               {go + 5.0, false, false, 260, false, S::Play, true, false, 0},
               {go + 9.0, false, false, 300, false, S::Play, true, false, 0},
               {go + 16.5, false, false, 300, false, S::Play, true, false, 0},
               {go + 17.5, false, false, 305, false, S::Play, false, false, 0},
               {go + 18.0, false, false, 360, false, S::Play, true, false, 0}}},
        Story{"the danger plays while the ball is in the band, and not in the introduction",
              false, 0.0f,
              {{go - 1.0, false, false, 0, true, S::LeadIn, false, false, 0},
               {go + 1.0, false, false, 0, true, S::Play, false, true, 0},
               {go + 2.0, false, false, 0, false, S::Play, false, false, 0},
               {go + 3.0, false, false, 260, true, S::Play, true, true, 0}}},
        Story{"the run's end silences every layer until the reset starts the next run",
              false, 0.0f,
              {{go + 4.0, false, false, 260, true, S::Play, true, true, 0},
               {go + 5.0, false, true, 260, true, S::Ended, false, false, 0},
               {go + 6.0, true, true, 260, false, S::Play, false, false, 0},
               {go + 7.0, false, false, 0, false, S::Play, false, false, 0}}},
        Story{"the first run of a sitting has no best to pass",
              false, 0.0f,
              {{go + 1.0, false, false, 150, false, S::Play, false, false, 0},
               {go + 3.0, false, false, 900, false, S::Play, true, false, 0}}},
        Story{"a later run hears the phrase once, as it first passes the best",
              true, 400.0f,
              {{go + 1.0, true, false, 0, false, S::Play, false, false, 0},
               {go + 2.0, false, false, 390, false, S::Play, true, false, 0},
               {go + 3.0, false, false, 420, false, S::Play, true, false, 1},
               {go + 4.0, false, false, 700, false, S::Play, true, false, 1},
               {go + 5.0, true, false, 700, false, S::Play, false, false, 1},
               {go + 6.0, false, false, 650, false, S::Play, true, false, 1},
               {go + 7.0, false, false, 720, false, S::Play, true, false, 2}}},
        Story{"a best barely off the start platform is passed without a phrase",
              true, 30.0f,
              {{go + 1.0, true, false, 0, false, S::Play, false, false, 0},
               {go + 2.0, false, false, 60, false, S::Play, false, false, 0},
               {go + 3.0, false, false, 110, false, S::Play, false, false, 1}}},
        Story{"a run that ends as it passes the best has no phrase",
              true, 400.0f,
              {{go + 1.0, true, false, 0, false, S::Play, false, false, 0},
               {go + 2.0, false, true, 450, false, S::Ended, false, false, 0}}}));

}  // namespace

// The music as it is made: one key, a main loop of half a minute or more, loops that go round
// without a seam, phrases that start and end in silence, the danger heard in a band of its own,
// and nothing at full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "audio/music_score.h"
#include "audio/music_synth.h"
#include "tests/audio/band_level.h"

namespace {

bool pitched(Instrument instrument) { return instrument != Instrument::Kick && instrument != Instrument::Hat; }

TEST(MusicScore, EveryPitchedNoteIsInOneMajorKey) {
  // Seven pitch classes in all, a major scale's steps between them.
  std::set<int32_t> classes;
  for (int32_t i = 0; i < musicPartCount; ++i) {
    for (const MusicNote& note : musicPartNotes(static_cast<MusicPart>(i))) {
      if (pitched(note.instrument)) classes.insert(note.pitch % 12);
    }
  }
  ASSERT_EQ(classes.size(), 7u) << "pitch classes used";
  std::vector<int32_t> steps;
  const std::vector<int32_t> sorted(classes.begin(), classes.end());
  for (size_t i = 0; i < sorted.size(); ++i) steps.push_back((sorted[(i + 1) % 7] - sorted[i] + 12) % 12);
  // Some rotation of the major scale's whole and half steps.
  const std::vector<int32_t> major = {2, 2, 1, 2, 2, 2, 1};
  bool found = false;
  for (size_t r = 0; r < 7 && !found; ++r) {
    std::vector<int32_t> rotated(major.begin() + static_cast<long>(r), major.end());
    rotated.insert(rotated.end(), major.begin(), major.begin() + static_cast<long>(r));
    found = rotated == steps;
  }
  EXPECT_TRUE(found) << "the pitch classes' steps are not a major scale's";
}

TEST(MusicScore, TheMainLoopLastsHalfAMinuteAndEveryBarHasItsChord) {
  EXPECT_GE(musicLoopSeconds(), 30.0);
  // The chords change: a loop of one chord would tire at once.
  std::set<std::vector<int32_t>> chords;
  for (int32_t bar = 0; bar < musicBars; ++bar) chords.insert(musicChord(bar));
  EXPECT_GE(chords.size(), 8u) << "different chords in the loop";
}

class MusicPartTest : public ::testing::TestWithParam<MusicPart> {};

TEST_P(MusicPartTest, SoundsUnderFullScale) {
  const std::vector<int16_t> pcm = musicPcm(GetParam(), renderMusicPart(GetParam()));
  int32_t loudest = 0;
  for (const int16_t sample : pcm) loudest = std::max(loudest, std::abs(static_cast<int32_t>(sample)));
  EXPECT_GT(loudest, 3000) << "the part is near silent";
  EXPECT_LT(loudest, 0.95 * 32767) << "the part reaches full scale";
}

// A loop's end must run on into its start as the sound does anywhere inside it: the step
// from the last sample to the first, against a line through the two before it, is no worse
// than the thousandth worst such step inside.
TEST_P(MusicPartTest, ALoopsEndJoinsItsStartWithoutAStepAndAPhraseEndsInSilence) {
  const MusicPart part = GetParam();
  const std::vector<float> samples = renderMusicPart(part);
  ASSERT_GT(samples.size(), 1000u);
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  const size_t n = samples.size();
  if (!musicPartLoops(part)) {
    EXPECT_LT(std::fabs(samples.front()), 1e-3f * loudest) << "the phrase starts with a step";
    EXPECT_LT(std::fabs(samples.back()), 1e-3f * loudest) << "the phrase ends with a step";
    return;
  }
  std::vector<float> misses;
  for (size_t i = 2; i < n; ++i) misses.push_back(std::fabs(samples[i] - (2.0f * samples[i - 1] - samples[i - 2])));
  const float seam = std::fabs(samples[0] - (2.0f * samples[n - 1] - samples[n - 2]));
  std::sort(misses.begin(), misses.end());
  const float usual = misses[misses.size() * 999 / 1000];
  EXPECT_LE(seam, usual) << "the seam steps by " << seam << " where the loop's thousandth worst step is " << usual;
}

INSTANTIATE_TEST_SUITE_P(Parts, MusicPartTest,
                         ::testing::Values(MusicPart::Calm, MusicPart::Climb, MusicPart::Danger, MusicPart::NewBest,
                                           MusicPart::LeadIn),
                         [](const ::testing::TestParamInfo<MusicPart>& part) {
                           std::string name = musicPartName(part.param);
                           name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalpha(c); }),
                                      name.end());
                           return name;
                         });

// The danger is told apart by its trembling strings, high above the calm's melody.
TEST(MusicParts, TheDangerOwnsABandTheCalmHardlyReaches) {
  const auto bandLevel = [](MusicPart part) {
    std::vector<float> samples;
    for (const int16_t sample : musicPcm(part, renderMusicPart(part))) samples.push_back(sample / 32768.0f);
    return rmsOf(bandOf(samples, musicSampleRate, 1100.0, 2200.0), 0, samples.size());
  };
  const double calm = bandLevel(MusicPart::Calm);
  const double danger = bandLevel(MusicPart::Danger);
  EXPECT_GT(danger, 2.0 * calm) << "1.1 to 2.2 kHz: danger " << danger << ", calm " << calm;
}

}  // namespace

// The music as the player hears it, through OpenAL Soft's wave writer, which writes what it
// plays to a file in real time: it sounds without a break in play, the danger raises the band
// it adds while the ball is in the glowing band and leaves with it, a new best's phrase plays
// once, "Music :" at 0 is silent and leaves the effects as they were, a pause, a minimised
// window and a reset fade it out rather than cut it, a layer moves on a beat line, the lead-in
// stays under the count, and after the device is lost and comes back it plays again at the
// layer the game is in. The frames here are the game's music and sound calls, on real time.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/frame_sounds.h"
#include "audio/music_frame.h"
#include "audio/music_player.h"
#include "audio/music_score.h"
#include "tests/audio/band_level.h"
#include "tests/sim/sim_world.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double rate = 44100.0;
// The danger's trembling strings; the calm has little there.
constexpr double dangerLowHz = 1100.0;
constexpr double dangerHighHz = 2200.0;

std::string waveFile;
std::unique_ptr<FrameSounds> sounds;

// Samples of the file so far, both channels together, from the start of its data; the header
// is only finished once the device closes, so the data are found by their mark.
std::vector<float> heard() {
  std::ifstream in(waveFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t mark = bytes.find("data");
  std::vector<float> mono;
  if (mark == std::string::npos) return mono;
  const size_t start = mark + 8;
  const size_t frames = (bytes.size() - start) / 8;
  mono.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    float left = 0.0f;
    float right = 0.0f;
    std::memcpy(&left, bytes.data() + start + 8 * i, 4);
    std::memcpy(&right, bytes.data() + start + 8 * i + 4, 4);
    mono[i] = 0.5f * (left + right);
  }
  return mono;
}

// Where the file is now, in samples.
size_t now() {
  std::ifstream in(waveFile, std::ios::binary);
  std::string head(256, '\0');
  in.read(&head[0], static_cast<std::streamsize>(head.size()));
  const size_t mark = head.find("data");
  struct stat status {};
  if (mark == std::string::npos || stat(waveFile.c_str(), &status) != 0) return 0;
  return (static_cast<size_t>(status.st_size) - mark - 8) / 8;
}

size_t seconds(double s) { return static_cast<size_t>(s * rate); }

// RMS of windows of `window` seconds over [from, to): the envelope a listener would follow.
std::vector<double> envelope(const std::vector<float>& samples, size_t from, size_t to, double window) {
  std::vector<double> levels;
  const size_t size = seconds(window);
  for (size_t at = from; at + size <= std::min(to, samples.size()); at += size) levels.push_back(rmsOf(samples, at, at + size));
  return levels;
}

class MusicPlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char folder[] = "/tmp/shaftball-music-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    waveFile = std::string(folder) + "/heard.wav";
    const std::string conf = std::string(folder) + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nperiod_size = 256\nperiods = 2\n[wave]\nfile = " << waveFile << "\n";
    // OpenAL Soft reads its configuration once, at its first call in the process.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    sounds = std::make_unique<FrameSounds>();
  }
  static void TearDownTestSuite() { sounds.reset(); }

  void SetUp() override {
    ASSERT_TRUE(soundOn(*sounds)) << "the wave writer did not open";
    ball = placeAtLevel(*world, 680.0f, 380.0f, ShapeType::Circle, ObjectKind::Player);
    // The music is made on its own thread; a sanitized build takes a while.
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (!musicReport(sounds->music).onDevice && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(musicReport(sounds->music).onDevice) << "the music was not made within two minutes";
    facts = MusicFacts{true, t, false, false, 0.0f, false, 0.0f, false};
    play(1.0);  // a new run: the music starts from its top
  }

  // Frames at about 60 a second for `s` seconds of real time.
  void play(double s, bool paused = false, float musicPercent = 50.0f) {
    const auto end = Clock::now() + std::chrono::duration<double>(s);
    auto last = Clock::now();
    while (Clock::now() < end) {
      facts.gameTime = t;
      playFrameMusic(*sounds, *world, facts, paused, musicPercent);
      playFrameSounds(*sounds, *world, t, paused, 70.0f);
      facts.newRun = false;
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      const auto at = Clock::now();
      if (!paused) t += std::chrono::duration<double>(at - last).count();
      last = at;
    }
  }

  // Windows of `window` s until the level has fallen from 70 % of `before` to 5 % of it, and the
  // time it took; -1 when it never fell.
  static double fallSeconds(const std::vector<double>& levels, double before, double window) {
    int32_t loud = -1;
    for (size_t i = 0; i < levels.size(); ++i) {
      if (levels[i] >= 0.7 * before) loud = static_cast<int32_t>(i);
      if (loud >= 0 && levels[i] < 0.05 * before) return (static_cast<double>(i) - loud - 1) * window;
    }
    return -1.0;
  }

  // The music's level over the half second before `mark`, and how it fell after it.
  struct Fall {
    double before;
    double seconds;
    std::vector<double> levels;  // of 10 ms windows from 0.1 s before the mark
  };
  static Fall fallAfter(const std::vector<float>& all, size_t mark, double span) {
    Fall fall{rmsOf(all, mark - seconds(0.5), mark), 0.0, envelope(all, mark - seconds(0.1), mark + seconds(span), 0.01)};
    fall.seconds = fallSeconds(fall.levels, fall.before, 0.01);
    return fall;
  }

  static std::string listed(const std::vector<double>& levels) {
    std::string text;
    for (const double level : levels) text += std::to_string(level).substr(0, 7) + " ";
    return text;
  }

  double bandLevel(size_t from, size_t to) const {
    const std::vector<float> all = heard();
    const std::vector<float> part(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(std::min(to, all.size())));
    return rmsOf(bandOf(part, rate, dangerLowHz, dangerHighHz), seconds(0.1), part.size());
  }

  WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  b2Body* ball = nullptr;
  MusicFacts facts{};
  static double t;
};

double MusicPlayTest::t = 40.0;

TEST_F(MusicPlayTest, InPlayEveryTenthOfASecondHoldsMusic) {
  const size_t from = now();
  play(6.0);
  const size_t to = now();
  const std::vector<double> levels = envelope(heard(), from, to, 0.1);
  ASSERT_GE(levels.size(), 50u);
  const double quietest = *std::min_element(levels.begin(), levels.end());
  EXPECT_GT(quietest, 0.001) << "a tenth of a second near silent; windows: " << listed(levels);
}

// Two runs heard over the same stretch of the loop, which starts from its top at each: one in
// the calm alone, one with the ball in the band from the start until it leaves at 4 s.
TEST_F(MusicPlayTest, TheDangerRaisesItsBandWhileTheBallIsThereAndLeavesWithIt) {
  const auto run = [&](bool inBand) {
    facts.newRun = true;
    facts.inDangerBand = inBand;
    const size_t start = now();
    play(4.0);
    facts.inDangerBand = false;
    play(4.0);
    return std::pair<double, double>{bandLevel(start + seconds(1.0), start + seconds(4.0)),
                                     bandLevel(start + seconds(5.5), start + seconds(8.0))};
  };
  const auto [calm, calmLater] = run(false);
  const auto [danger, after] = run(true);
  std::printf("%.0f to %.0f Hz: calm %.5f then %.5f; in the band %.5f, out of it %.5f\n", dangerLowHz, dangerHighHz,
              calm, calmLater, danger, after);
  EXPECT_GT(danger, 1.6 * calm) << "the danger did not raise its band: calm " << calm << ", danger " << danger;
  EXPECT_LT(after, 1.2 * calmLater) << "the danger stayed after the ball left the band: " << after << ", calm "
                                    << calmLater;
}

// The first run's introduction, from 19.5 s: its count ticks at 20 to 24 s and says "go" at 25;
// the lead-in comes in under the last ticks, stays well below each, and the calm follows "go".
TEST_F(MusicPlayTest, TheLeadInStaysSoftUnderTheCountAndTheCalmFollowsGo) {
  t = 19.5;
  facts.newRun = true;
  facts.runHadIntroduction = true;
  const double startTime = t;
  const size_t start = now();
  play(7.5);
  const std::vector<float> all = heard();
  const auto at = [&](double gameTime) { return start + seconds(gameTime - startTime); };
  const auto loudest = [&](double from, double to) {
    const std::vector<double> levels = envelope(all, at(from), at(to), 0.02);
    return levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
  };
  double leadIn = 0.0;
  for (int32_t second = 22; second <= 24; ++second) {
    const double tick = loudest(second - 0.05, second + 0.15);
    const double under = rmsOf(all, at(second + 0.35), at(second + 0.85));
    leadIn = std::max(leadIn, under);
    std::printf("tick at %d s: loudest 20 ms %.5f, the music after it %.5f\n", second, tick, under);
    EXPECT_GT(tick, 4.0 * under) << "the tick at " << second << " s is not clear above the lead-in";
  }
  EXPECT_GT(leadIn, 0.0005) << "no lead-in under the count";
  EXPECT_LT(rmsOf(all, at(19.8), at(19.97)), 0.0005) << "music before the lead-in";
  const double go = loudest(24.95, 25.3);
  const double calm = rmsOf(all, at(25.9), at(26.9));
  std::printf("go: loudest 20 ms %.5f, the calm after it %.5f\n", go, calm);
  EXPECT_GT(go, 3.0 * calm) << "the go is not clear above the calm";
  EXPECT_GT(calm, 0.002) << "no calm after go";
  t = 40.0;
}

// Where the loops stood as a layer began to move, from the start of the beat it moved in: a
// frame at 60 a second asks, the music's 10 ms tick answers on the next beat line.
TEST_F(MusicPlayTest, TheDangerEntersAndLeavesOnABeatLine) {
  const double beat = 60.0 / musicTempoBpm;
  for (const bool entering : {true, false}) {
    play(0.37);  // somewhere inside a beat
    facts.inDangerBand = entering;
    const float before = musicReport(sounds->music).layerGains[2];
    double movedAt = -1.0;
    const auto limit = Clock::now() + std::chrono::seconds(2);
    while (movedAt < 0.0 && Clock::now() < limit) {
      play(0.005);
      const MusicReport music = musicReport(sounds->music);
      if (music.layerGains[2] != before) movedAt = music.loopSeconds;
    }
    ASSERT_GE(movedAt, 0.0) << (entering ? "the danger never entered" : "the danger never left");
    const double intoBeat = std::fmod(movedAt, beat);
    std::printf("the danger %s %.3f s into a beat\n", entering ? "entered" : "left", intoBeat);
    // Late by the thread's longest wait for its next look, and a mixing period of the device.
    const double bound = musicReport(sounds->music).longestTickSeconds + 0.015;
    EXPECT_LT(intoBeat, bound) << "the danger " << (entering ? "entered" : "left") << " at " << movedAt
                               << " s of the loop, " << intoBeat << " s into a beat; the thread's longest tick "
                               << bound - 0.015 << " s";
    play(1.0);
  }
}

TEST_F(MusicPlayTest, ANewBestsPhrasePlaysOnceARun) {
  // A run after one that climbed 400 level pixels.
  facts.newRun = true;
  facts.sittingHasBest = true;
  facts.sittingBestHeight = 400.0f;
  play(1.0);
  const uint32_t before = musicReport(sounds->music).phrasesPlayed;
  facts.runBestHeight = 380.0f;
  play(1.0);
  EXPECT_EQ(musicReport(sounds->music).phrasesPlayed, before) << "a phrase under the best";
  const size_t under = now();
  facts.runBestHeight = 450.0f;
  play(1.0);
  const size_t passed = now();
  EXPECT_EQ(musicReport(sounds->music).phrasesPlayed, before + 1) << "no phrase, or more than one, at the best";
  play(2.0);
  facts.runBestHeight = 700.0f;
  play(2.0);
  EXPECT_EQ(musicReport(sounds->music).phrasesPlayed, before + 1) << "a second phrase in the run";
  // Heard: its chime, high above the loops, within the beat after the best was passed.
  const std::vector<float> all = heard();
  const auto chime = [&](size_t from, size_t to) {
    const std::vector<float> part(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to));
    return rmsOf(bandOf(part, rate, 2900.0, 4500.0), seconds(0.05), part.size());
  };
  const double without = chime(under - seconds(1.0), under);
  const double with = chime(passed, passed + seconds(1.5));
  EXPECT_GT(with, 2.0 * without) << "the chime was not heard: 2.9 to 4.5 kHz before " << without << ", after " << with;
}

TEST_F(MusicPlayTest, MusicAtZeroIsSilentAndTheEffectsSoundAsWithoutIt) {
  play(0.5, false, 0.0f);
  const size_t from = now();
  play(2.0, false, 0.0f);
  const size_t to = now();
  std::vector<float> all = heard();
  float loudest = 0.0f;
  for (size_t i = from; i < to; ++i) loudest = std::max(loudest, std::fabs(all[i]));
  EXPECT_LT(loudest, 1e-5f) << "music at 0 still sounds";

  const auto jump = [&](float musicPercent) {
    const size_t at = now();
    appendGameEvent(world->events, GameEventKind::JumpFirstCharge, ball->GetWorldCenter(), 1.0f);
    play(0.6, false, musicPercent);
    const std::vector<double> levels = envelope(heard(), at, now(), 0.05);
    return *std::max_element(levels.begin(), levels.end());
  };
  const double withMusicAtZero = jump(0.0f);
  // The run ended: the music has faded away at its setting of 50.
  facts.runEnded = true;
  play(3.0);
  const double withoutMusic = jump(50.0f);
  std::printf("a jump's loudest 50 ms: music at 0 %.5f, no music %.5f\n", withMusicAtZero, withoutMusic);
  EXPECT_NEAR(withMusicAtZero, withoutMusic, 0.1 * withoutMusic) << "the music's setting changed the effects";
}

// "Music :" clicked to another place or dragged, all the way down and up again, no louder than
// it played before: no two samples in a row differ by much more than the music's own do.
TEST_F(MusicPlayTest, TheMusicSettingTurnsItUpAndDownWithoutAStep) {
  const auto largestStep = [](const std::vector<float>& all, size_t from, size_t to) {
    float largest = 0.0f;
    for (size_t i = from + 1; i < std::min(to, all.size()); ++i) {
      largest = std::max(largest, std::fabs(all[i] - all[i - 1]));
    }
    return largest;
  };
  const size_t steadyFrom = now();
  play(2.0);
  const size_t steadyTo = now();
  struct Change {
    const char* what;
    float fromPercent;
    float toPercent;
    double seconds;  // of the drag; 0 for a click
  };
  const Change changes[] = {{"clicked down to 0", 50.0f, 0.0f, 0.0},    {"clicked up to 50", 0.0f, 50.0f, 0.0},
                            {"clicked down to 15", 50.0f, 15.0f, 0.0},  {"dragged up to 50", 15.0f, 50.0f, 0.3},
                            {"dragged down to 0", 50.0f, 0.0f, 0.2},    {"dragged up to 45", 0.0f, 45.0f, 0.25}};
  std::vector<std::pair<size_t, size_t>> spans;
  for (const Change& change : changes) {
    const size_t from = now();
    const auto start = Clock::now();
    // A frame at a time, the slider a little further on at each.
    for (double moved = 0.0; moved < change.seconds;
         moved = std::chrono::duration<double>(Clock::now() - start).count()) {
      const float share = static_cast<float>(moved / change.seconds);
      play(0.001, false, change.fromPercent + (change.toPercent - change.fromPercent) * share);
    }
    play(0.3, false, change.toPercent);
    spans.emplace_back(from, now());
  }
  const std::vector<float> all = heard();
  const float steady = largestStep(all, steadyFrom, steadyTo);
  const double level = rmsOf(all, steadyFrom, steadyTo);
  std::printf("at 50: largest step between two samples %.5f, level %.5f\n", steady, level);
  ASSERT_GT(level, 0.01) << "too little music for a step to show";
  for (size_t i = 0; i < spans.size(); ++i) {
    // From a little before, as the mixer may have been a block ahead of the file.
    const float step = largestStep(all, spans[i].first - seconds(0.02), spans[i].second);
    std::printf("%s: largest step %.5f\n", changes[i].what, step);
    EXPECT_LE(step, 1.5f * steady) << "a click as the music was " << changes[i].what << ": a step of " << step
                                   << " against the music's own " << steady;
  }
}

TEST_F(MusicPlayTest, APauseFadesTheMusicOutHoldsItAndFadesItBackIn) {
  play(1.5);
  const size_t paused = now();
  play(1.0, true);
  const size_t resumed = now();
  play(1.5);
  const size_t end = now();
  const std::vector<float> all = heard();
  const Fall fall = fallAfter(all, paused, 0.6);
  const double before = fall.before;
  // A cut falls silent within one window of 10 ms; the fade takes a few.
  EXPECT_GE(fall.seconds, 0.02) << "the pause cut the music in " << fall.seconds << " s: " << listed(fall.levels);
  EXPECT_LT(rmsOf(all, paused + seconds(0.5), resumed), 0.01 * before) << "the music went on in the pause";
  const std::vector<double> rising = envelope(all, resumed, end, 0.01);
  size_t first = 0;
  while (first < rising.size() && rising[first] < 0.05 * before) ++first;
  size_t full = first;
  while (full < rising.size() && rising[full] < 0.7 * before) ++full;
  ASSERT_LT(full, rising.size()) << "the music did not come back after the pause: " << listed(rising);
  EXPECT_GE((full - first) * 0.01, 0.02) << "the music came back without a fade: " << listed(rising);
}

// Minimised, the game draws no frame: the music is held by the one call the window makes, and
// the next frame lets it go on.
TEST_F(MusicPlayTest, AMinimisedWindowFadesTheMusicOutUntilTheNextFrame) {
  play(1.5);
  const size_t minimised = now();
  holdFrameSounds(*sounds);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  const size_t back = now();
  play(1.0);
  const std::vector<float> all = heard();
  const Fall fall = fallAfter(all, minimised, 0.6);
  EXPECT_GE(fall.seconds, 0.02) << "minimising cut the music in " << fall.seconds << " s: " << listed(fall.levels);
  EXPECT_LT(rmsOf(all, minimised + seconds(0.5), back), 0.01 * fall.before) << "the music went on, minimised";
  EXPECT_GT(rmsOf(all, back + seconds(0.5), back + seconds(1.0)), 0.3 * fall.before) << "no music once the window is back";
}

TEST_F(MusicPlayTest, AResetFadesTheOldRunsMusicOutAndStartsItAgain) {
  play(1.5);
  const size_t reset = now();
  facts.newRun = true;
  play(1.5);
  const size_t end = now();
  const std::vector<float> all = heard();
  const Fall fall = fallAfter(all, reset, 0.5);
  EXPECT_GE(fall.seconds, 0.05) << "the reset cut the music in " << fall.seconds << " s: " << listed(fall.levels);
  EXPECT_GT(rmsOf(all, end - seconds(0.8), end), 0.3 * fall.before) << "the new run has no music";
}

TEST_F(MusicPlayTest, AfterTheDeviceIsLostAndComesBackTheMusicPlaysAtTheGamesLayer) {
  facts.inDangerBand = true;
  play(2.0);
  const size_t from = now();
  play(2.0);
  const double danger = bandLevel(from, now());
  // As when the device is lost: all it held goes, and the game tries again every 2 s.
  releaseDeviceSounds(*sounds);
  closeAudioDevice(sounds->device.audio);
  const auto limit = Clock::now() + std::chrono::seconds(30);
  while (!(soundOn(*sounds) && musicReport(sounds->music).loopsPlaying) && Clock::now() < limit) play(0.1);
  ASSERT_TRUE(soundOn(*sounds)) << "the device did not come back";
  ASSERT_TRUE(musicReport(sounds->music).loopsPlaying) << "the music did not come back with the device";
  // The reopened device writes a new file.
  play(1.0);
  const size_t back = now();
  play(3.0);
  const size_t to = now();
  const std::vector<double> levels = envelope(heard(), back, to, 0.1);
  ASSERT_GE(levels.size(), 25u);
  EXPECT_GT(*std::min_element(levels.begin(), levels.end()), 0.001) << "breaks in the music: " << listed(levels);
  const double again = bandLevel(back, to);
  std::printf("danger band before the loss %.5f, after its return %.5f\n", danger, again);
  EXPECT_GT(again, 0.6 * danger) << "the music came back without its danger layer";
}

}  // namespace

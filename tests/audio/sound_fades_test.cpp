// What the player hears at a pause, a resumption, a minimised window, a reset and a move of the
// "Sound volume :" slider, through OpenAL Soft's wave writer: the game's frames, smooth or few
// and late, hold, let go and stop the loss jingle and the charge tone or turn them up and down,
// and nowhere do two samples in a row differ by more than a bound far below the step a cut of
// those sounds leaves. Held, it is silent; let go, it is heard again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/frame_sounds.h"
#include "tests/sim/sim_world.h"

namespace {

using Clock = std::chrono::steady_clock;

// The loss jingle's tones and the charge tone as the game plays them step by less than 0.02
// from one sample to the next; cut, they step by up to their level, some 0.3.
constexpr float stepBound = 0.03f;
// What the held game may still let through: nothing a player could hear.
constexpr float silence = 0.0005f;

// A drag moves the "Sound volume :" slider evenly from where it was to the stretch's volume;
// any other stretch has the slider there from its first frame, as a click on it puts it.
enum class Phase { Play, Pause, Minimised, Reset, Stall, Drag };

bool sounding(Phase phase) { return phase == Phase::Play || phase == Phase::Drag; }

struct Stretch {
  Phase phase;
  double seconds;
  float volumePercent = 70.0f;
};

struct FadeCase {
  const char* name;
  double framesPerSecond;
  std::vector<Stretch> stretches;
};

// Where a stretch began in the sound, on the mixer's clock, which the writer's file follows.
struct Mark {
  Phase phase;
  double fromSeconds;
  double toSeconds;
};

struct Heard {
  std::vector<float> samples;  // interleaved left and right
  int32_t rate = 0;
};

std::string waveFile() {
  return (std::filesystem::temp_directory_path() / ("shaftball-fades-" + std::to_string(getpid()) + ".wav")).string();
}

// The writer's file: a RIFF header, a format chunk and the data as 32-bit floats in pairs.
Heard readWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Heard heard;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], 4);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
      std::memcpy(&heard.rate, &bytes[at + 12], 4);
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      const size_t count = std::min<size_t>(size, bytes.size() - at - 8) / sizeof(float);
      heard.samples.resize(count);
      std::memcpy(heard.samples.data(), &bytes[at + 8], count * sizeof(float));
      break;
    }
    at += 8 + size;
  }
  return heard;
}

struct Step {
  float size = 0.0f;
  double atSeconds = 0.0;
};

// Over a stretch of the sound, both channels.
Step largestStep(const Heard& heard, double fromSeconds, double toSeconds) {
  const size_t from = 2 * static_cast<size_t>(std::max(0.0, fromSeconds) * heard.rate) + 2;
  const size_t to = std::min(heard.samples.size(), 2 * static_cast<size_t>(std::max(0.0, toSeconds) * heard.rate));
  Step largest;
  for (size_t i = from; i < to; ++i) {
    const float size = std::fabs(heard.samples[i] - heard.samples[i - 2]);
    if (size > largest.size) largest = Step{size, static_cast<double>(i / 2) / heard.rate};
  }
  return largest;
}

float loudest(const Heard& heard, double fromSeconds, double toSeconds) {
  const size_t from = 2 * static_cast<size_t>(std::max(0.0, fromSeconds) * heard.rate);
  const size_t to = std::min(heard.samples.size(), 2 * static_cast<size_t>(std::max(0.0, toSeconds) * heard.rate));
  float most = 0.0f;
  for (size_t i = from; i < to; ++i) most = std::max(most, std::fabs(heard.samples[i]));
  return most;
}

class SoundFades : public ::testing::TestWithParam<FadeCase> {
 protected:
  // OpenAL Soft reads its configuration once, at its first call in the process. Periods of
  // 256 samples, as the whole-program sound test has them.
  static void SetUpTestSuite() {
    const std::string conf = waveFile() + ".conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nperiod_size = 256\nperiods = 2\nchannels = stereo\n"
                           "sample-type = float32\nfrequency = 44100\n[wave]\nfile = "
                        << waveFile() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
  }

  static void TearDownTestSuite() {
    std::filesystem::remove(waveFile());
    std::filesystem::remove(waveFile() + ".conf");
  }

  // Plays the case's stretches at its frame rate and returns where each began and ended.
  std::vector<Mark> play(FrameSounds& sounds, const FadeCase& c) {
    WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
    const b2Vec2 middle = placementOf(*world, 680.0f, 380.0f);
    appendGameEvent(world->events, GameEventKind::Loss, middle);
    world->charging = true;
    world->power = 0.5f;
    const auto period = std::chrono::duration<double>(1.0 / c.framesPerSecond);
    double gameTime = 40.0;
    float volumeBefore = 70.0f;
    std::vector<Mark> marks;
    for (const Stretch& stretch : c.stretches) {
      const Clock::time_point start = Clock::now();
      const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(stretch.seconds));
      const double from = readMixerClock().mixedSeconds;
      for (int32_t frame = 0; Clock::now() < end; ++frame) {
        // There by the stretch's last frame.
        const double dragged = std::chrono::duration<double>(Clock::now() - start).count() /
                               std::max(period.count(), stretch.seconds - period.count());
        const float volumePercent = stretch.phase == Phase::Drag
            ? volumeBefore + (stretch.volumePercent - volumeBefore) * static_cast<float>(std::min(1.0, dragged))
            : stretch.volumePercent;
        switch (stretch.phase) {
          case Phase::Stall:
            break;
          case Phase::Minimised:
            holdFrameSounds(sounds);
            break;
          case Phase::Reset:
            world->resetPending = frame == 0;
            world->charging = false;
            [[fallthrough]];
          case Phase::Play:
          case Phase::Drag:
          case Phase::Pause: {
            const bool paused = stretch.phase == Phase::Pause;
            playFrameSounds(sounds, *world, gameTime, paused, volumePercent);
            if (!paused) gameTime += period.count();
            break;
          }
        }
        // A minimised window is looked at by the toolkit's idle loop, every 65 ms.
        const auto next = stretch.phase == Phase::Minimised ? std::chrono::duration<double>(0.065) : period;
        std::this_thread::sleep_until(std::min(end, start + std::chrono::duration_cast<Clock::duration>(next * (frame + 1))));
      }
      marks.push_back(Mark{stretch.phase, from, readMixerClock().mixedSeconds});
      volumeBefore = stretch.volumePercent;
    }
    return marks;
  }
};

TEST_P(SoundFades, NoStepAtAPauseAResumptionAMinimisedWindowAResetOrAVolumeChangeAndSilenceWhileHeld) {
  const FadeCase& c = GetParam();
  std::vector<Mark> marks;
  {
    FrameSounds sounds;
    ASSERT_TRUE(soundOn(sounds)) << "the wave writer did not open";
    marks = play(sounds, c);
  }
  const Heard heard = readWave(waveFile());
  ASSERT_GT(heard.rate, 0) << "no wave file at " << waveFile();
  ASSERT_GT(heard.samples.size(), static_cast<size_t>(heard.rate)) << "less than a second in the file";

  const Step played = largestStep(heard, 0.0, marks.front().toSeconds);
  std::printf("%s: largest step between two samples while it plays: %.5f (bound at the changes %.3f)\n", c.name,
              played.size, stepBound);
  for (size_t i = 1; i < marks.size(); ++i) {
    const Mark& before = marks[i - 1];
    const Mark& mark = marks[i];
    // From a little before the change, as the mixer may have been a block ahead of its clock,
    // to well past the end of its fade, or of the drag.
    const double endSeconds = std::max(mark.fromSeconds + 0.2, mark.phase == Phase::Drag ? mark.toSeconds : 0.0);
    const Step step = largestStep(heard, mark.fromSeconds - 0.02, endSeconds);
    std::printf("  stretch %zu from %.3f s: largest step %.5f at %.3f s\n", i, mark.fromSeconds, step.size,
                step.atSeconds);
    EXPECT_LE(step.size, stepBound) << "a click at " << step.atSeconds << " s, stretch " << i;
    // Right before a change of phase the jingle and the tone sound, loud enough for a cut to
    // show. A change of volume may come from silence: it is loud on one side or the other.
    const bool sounded = sounding(before.phase);
    const bool holds = !sounding(mark.phase);
    if (sounded) {
      const double levelTo = holds ? mark.fromSeconds : endSeconds;
      const float level = loudest(heard, mark.fromSeconds - 0.05, levelTo);
      std::printf("  loudest sample %.3f to %.3f s, about stretch %zu: %.4f\n", mark.fromSeconds - 0.05, levelTo, i,
                  level);
      EXPECT_GT(level, 5.0f * stepBound) << "too quiet about stretch " << i << " for a cut to show";
    }
    // Held, it falls silent within the fade and stays so; let go, it is heard again. A
    // reset leaves nothing of the old run.
    if (holds && mark.toSeconds - mark.fromSeconds > 0.15) {
      const float held = loudest(heard, mark.fromSeconds + 0.1, mark.toSeconds);
      std::printf("  loudest sample %.3f to %.3f s, stretch %zu: %.6f\n", mark.fromSeconds + 0.1, mark.toSeconds, i, held);
      EXPECT_LT(held, silence) << "heard while held or after the reset, stretch " << i;
    }
    if (!holds && !sounded) {
      const float again = loudest(heard, mark.fromSeconds + 0.02, mark.fromSeconds + 0.2);
      std::printf("  loudest sample after stretch %zu began: %.4f\n", i, again);
      EXPECT_GT(again, 5.0f * stepBound) << "not heard again after stretch " << i;
    }
  }
}

// Each change comes more than once, at moments apart by no whole number of the mixer's blocks,
// so that a cut would not always meet the tones near a zero crossing.
const FadeCase fadeCases[] = {
    {"pause_at_60_fps", 60.0,
     {{Phase::Play, 0.5}, {Phase::Pause, 0.25}, {Phase::Play, 0.17}, {Phase::Pause, 0.21}, {Phase::Play, 0.23},
      {Phase::Pause, 0.19}, {Phase::Play, 0.3}}},
    {"pause_at_5_fps", 5.0,
     {{Phase::Play, 0.5}, {Phase::Pause, 0.4}, {Phase::Play, 0.4}, {Phase::Pause, 0.4}, {Phase::Play, 0.4}}},
    // Let go again before the mixer has played the fade down: it turns back where it came to.
    {"pause_of_one_frame_at_500_fps", 500.0,
     {{Phase::Play, 0.5}, {Phase::Pause, 0.002}, {Phase::Play, 0.13}, {Phase::Pause, 0.002}, {Phase::Play, 0.3}}},
    // A frame that comes late leaves the silent jingle playing on to its end; it goes on from
    // where its fade began all the same.
    {"pause_then_a_frame_1_5_s_late", 60.0,
     {{Phase::Play, 0.5}, {Phase::Pause, 0.001}, {Phase::Stall, 1.5}, {Phase::Play, 0.3}}},
    {"minimised_window", 60.0,
     {{Phase::Play, 0.5}, {Phase::Minimised, 0.4}, {Phase::Play, 0.17}, {Phase::Minimised, 0.3}, {Phase::Play, 0.3}}},
    {"reset_at_60_fps", 60.0, {{Phase::Play, 0.5}, {Phase::Reset, 0.4}}},
    {"reset_at_5_fps", 5.0, {{Phase::Play, 0.5}, {Phase::Reset, 0.6}}},
    // The volume clicked to another place or dragged, all the way down and up again, while the
    // jingle and the tone sound: turned up no further than the other cases play them, so that
    // the same bound holds.
    {"volume_clicked_at_60_fps", 60.0,
     {{Phase::Play, 0.5}, {Phase::Play, 0.21, 0.0f}, {Phase::Play, 0.17, 70.0f}, {Phase::Play, 0.23, 25.0f},
      {Phase::Play, 0.19, 70.0f}, {Phase::Play, 0.3, 45.0f}}},
    {"volume_dragged_at_60_fps", 60.0,
     {{Phase::Play, 0.5}, {Phase::Drag, 0.13, 0.0f}, {Phase::Drag, 0.21, 70.0f}, {Phase::Drag, 0.17, 20.0f},
      {Phase::Drag, 0.3, 70.0f}}},
    {"volume_dragged_at_5_fps", 5.0,
     {{Phase::Play, 0.5}, {Phase::Drag, 0.5, 0.0f}, {Phase::Drag, 0.5, 70.0f}, {Phase::Play, 0.3}}},
};

INSTANTIATE_TEST_SUITE_P(EveryMoment, SoundFades, ::testing::ValuesIn(fadeCases),
                         [](const ::testing::TestParamInfo<FadeCase>& param) { return std::string(param.param.name); });

}  // namespace

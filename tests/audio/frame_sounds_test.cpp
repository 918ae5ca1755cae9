// The sound of the running game on a real OpenAL Soft device that plays to nowhere: events
// become voices, the game's pause and a minimised window hold them, a reset stops them, the
// introduction counts down, the loops follow the ball and the charge, the volume reaches the
// listener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "audio/frame_sounds.h"
#include "audio/sound_loops.h"
#include "tests/audio/voice_states.h"
#include "tests/sim/sim_world.h"

namespace {

class FrameSoundsTest : public ::testing::Test {
 protected:
  // OpenAL Soft reads its driver list once, at its first call in the process.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

  // The fatal assertion keeps the test body from running when no device opened, and the ball is
  // placed only after it.
  void SetUp() override {
    sounds = std::make_unique<FrameSounds>();
    ASSERT_TRUE(soundOn(*sounds)) << "the null device did not open";
    ball = placeAtLevel(*world, 680.0f, 380.0f, ShapeType::Circle, ObjectKind::Player);
  }

  // Plays one frame at the present game time, then moves the time on unless the frame is paused,
  // so paused frames repeat the same t.
  void frame(bool paused = false, float volume = 70.0f) {
    playFrameSounds(*sounds, *world, t, paused, volume);
    if (!paused) t += frameDt;
  }

  // Queues an event at the ball's centre; nothing sounds until the next frame() reads the list.
  void event(GameEventKind kind, float strength = 1.0f) {
    appendGameEvent(world->events, kind, ball->GetWorldCenter(), strength);
  }

  // Frames until the loop has stopped, its gain falling in each; fails if it falls back or
  // is still heard after a second.
  int32_t framesToFadeOut(ALuint source) {
    ALfloat last = 2.0f;
    for (int32_t frames = 0; frames < 60; ++frames) {
      if (sourceState(source) == AL_STOPPED) return frames;
      ALfloat gain = 0.0f;
      alGetSourcef(source, AL_GAIN, &gain);
      EXPECT_LT(gain, last) << "frame " << frames << " of the fade";
      last = gain;
      frame();
    }
    ADD_FAILURE() << "still playing after a second, at gain " << last;
    return 60;
  }

  WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  std::unique_ptr<FrameSounds> sounds;
  b2Body* ball = nullptr;
  double t = 40.0;
};

TEST_F(FrameSoundsTest, EachEventOfTheFrameIsHeardOnceAndTheListIsCleared) {
  event(GameEventKind::JumpSecondCharge);
  event(GameEventKind::Throw);
  frame();
  EXPECT_EQ(world->events.count, 0);
  EXPECT_EQ(voicesOf(*sounds, Effect::JumpSecondCharge), 1);
  EXPECT_EQ(voicesOf(*sounds, Effect::Throw), 1);
  EXPECT_EQ(voicesIn(*sounds, AL_PLAYING), 2);
  // A frame without new events: the count stays at one only if the first frame emptied the list.
  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::JumpSecondCharge), 1) << "played again";
}

// A run goes on while the device is away; once one opens, only what happens from then on is
// heard, not a pile of what was missed.
TEST_F(FrameSoundsTest, EventsOfTheFramesWithoutADeviceAreNotPlayedWhenOneOpens) {
  // The device goes, as a lost one goes, and none is tried for the while.
  releaseDeviceSounds(*sounds);
  closeAudioDevice(sounds->device);
  sounds->watch.nextOpen = deviceClockNow() + 3600.0;
  for (int32_t i = 0; i < 10; ++i) {
    event(GameEventKind::Win);
    event(GameEventKind::BlastFired);
    frame();
    ASSERT_FALSE(soundOn(*sounds)) << "frame " << i << " of the silent stretch";
  }
  // The default device is tried at the next frame and taken once it has opened.
  sounds->watch.nextOpen = 0.0;
  int32_t framesToOpen = 0;
  for (const double giveUp = deviceClockNow() + 30.0; !soundOn(*sounds) && deviceClockNow() < giveUp; ++framesToOpen) {
    frame();
  }
  ASSERT_TRUE(soundOn(*sounds)) << "the null device did not open again in 30 s (" << framesToOpen << " frames)";
  EXPECT_EQ(sounds->voices.started, 0u) << "voices started once the device was back: "
                                        << voicesOf(*sounds, Effect::Win) << " playing the win, "
                                        << voicesOf(*sounds, Effect::Blast) << " the blast";
  EXPECT_EQ(world->events.count, 0);

  // What happens now is heard.
  event(GameEventKind::Throw);
  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::Throw), 1);
  EXPECT_EQ(voicesIn(*sounds, AL_PLAYING), 1);
}

TEST_F(FrameSoundsTest, ThePauseHoldsEveryVoiceAndTheNextRunningFrameLetsThemGoOn) {
  event(GameEventKind::Win);
  world->charging = true;
  world->power = 0.4f;
  frame();
  ASSERT_EQ(voicesOf(*sounds, Effect::Win), 1);
  ASSERT_EQ(sourceState(sounds->charge.sound.source), AL_PLAYING);

  // Each falls silent first, and is paused once the device has mixed its fade.
  const bool held = stepUntil([&] { frame(/*paused*/ true); }, [&] {
    return voicesOf(*sounds, Effect::Win, AL_PAUSED) == 1 && sourceState(sounds->charge.sound.source) == AL_PAUSED;
  });
  EXPECT_TRUE(held) << "win voices paused " << voicesOf(*sounds, Effect::Win, AL_PAUSED) << ", charge state "
                    << sourceState(sounds->charge.sound.source);
  EXPECT_EQ(voicesIn(*sounds, AL_PLAYING), 0);

  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::Win), 1);
  EXPECT_EQ(sourceState(sounds->charge.sound.source), AL_PLAYING);
}

TEST_F(FrameSoundsTest, AMinimisedWindowHoldsTheVoicesUntilItsNextFrame) {
  event(GameEventKind::Loss);
  frame();
  const bool held = stepUntil([&] { holdFrameSounds(*sounds); },
                               [&] { return voicesOf(*sounds, Effect::Loss, AL_PAUSED) == 1; });
  EXPECT_TRUE(held) << "loss voices playing " << voicesOf(*sounds, Effect::Loss);
  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::Loss), 1);
}

TEST_F(FrameSoundsTest, AResetStopsTheOldRunsVoicesAndPlaysTheNewRuns) {
  event(GameEventKind::Win);
  world->charging = true;
  world->power = 0.4f;
  frame();
  world->charging = false;
  world->resetPending = true;
  event(GameEventKind::Throw);
  frame();
  EXPECT_EQ(voicesIn(*sounds, AL_PLAYING), 1);
  EXPECT_EQ(voicesOf(*sounds, Effect::Throw), 1);
  // The win fades out beside the voices, the charge tone on its own source.
  world->resetPending = false;
  const bool stopped = stepUntil([&] { frame(); }, [&] {
    return sourceState(sounds->charge.sound.source) == AL_STOPPED &&
           std::none_of(std::begin(sounds->voices.tails), std::end(sounds->voices.tails),
                        [](const FadedSource& tail) { return sourceState(tail.source) == AL_PLAYING; });
  });
  EXPECT_TRUE(stopped) << "charge state " << sourceState(sounds->charge.sound.source);
  EXPECT_EQ(voicesOf(*sounds, Effect::Throw), 1) << "the new run's throw goes on";
}

TEST_F(FrameSoundsTest, TheIntroductionTicksInEachOfItsLastFiveSecondsThenSaysGo) {
  struct Heard {
    double at;
    Effect effect;
  };
  std::vector<Heard> heard;
  // No step in the loop head, because frame() itself moves t on. For the same reason the time is
  // saved before the call, and a changed started counter tells that this frame began a voice.
  for (t = 0.0; t < 27.0;) {
    const uint64_t before = sounds->voices.started;
    const double now = t;
    frame();
    if (sounds->voices.started != before) heard.push_back({now, lastStarted(*sounds)});
  }
  ASSERT_EQ(heard.size(), 6u);
  for (size_t i = 0; i < heard.size(); ++i) {
    // Ticks are due at 20, 21, 22, 23 and 24 and the go at 25. Each is noticed by the first frame
    // that reaches its second, hence the tolerance of one frame.
    EXPECT_NEAR(heard[i].at, 20.0 + i, frameDt) << i;
    EXPECT_EQ(heard[i].effect, i < 5 ? Effect::Tick : Effect::Go) << i;
  }
}

TEST_F(FrameSoundsTest, AFloodOfImpactsNeverTakesTheVoicesOfWhatMatters) {
  for (int32_t i = 0; i < 150; ++i) event(GameEventKind::BoxImpact, 0.2f + 0.01f * i);
  event(GameEventKind::BlastFired);
  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::Blast), 1);
  EXPECT_EQ(voicesOf(*sounds, Effect::BoxImpact), 3) << "a few of one effect per frame, the loudest";

  // Every other voice busy with the end of a run: those take the impacts' voices, a jump
  // waits its turn, another blast does not.
  for (int32_t n = 0; n < voiceLimit; n += 3) {
    for (int32_t i = 0; i < 3; ++i) event(GameEventKind::Loss);
    frame();
  }
  ASSERT_EQ(voicesOf(*sounds, Effect::Loss), voiceLimit - 1);
  ASSERT_EQ(voicesOf(*sounds, Effect::Blast), 1);
  event(GameEventKind::JumpFirstCharge);
  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::JumpFirstCharge), 0);
  event(GameEventKind::BlastFired);
  frame();
  EXPECT_EQ(voicesOf(*sounds, Effect::Blast), 2);
  EXPECT_EQ(voicesIn(*sounds, AL_PLAYING), voiceLimit);
  // The loss it displaced is not cut: it fades out beside the voices, as a reset's sounds do.
  const auto lossFading = [&] {
    return std::any_of(std::begin(sounds->voices.tails), std::end(sounds->voices.tails), [&](const FadedSource& tail) {
      return sourceState(tail.source) == AL_PLAYING &&
             sourceBuffer(tail.source) == sounds->effects.buffers[static_cast<int32_t>(Effect::Loss)];
    });
  };
  EXPECT_TRUE(lossFading()) << "no displaced loss plays on beside the voices";
  EXPECT_TRUE(stepUntil([&] { frame(); }, [&] { return !lossFading(); })) << "the displaced loss never stopped";
}

TEST_F(FrameSoundsTest, TheVolumeReachesTheListener) {
  const float volumes[] = {70.0f, 0.0f, 100.0f, 35.0f};
  for (const float volume : volumes) {
    frame(false, volume);
    // Starts at a value no volume gives, so a read that wrote nothing could not pass for silence.
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, listenerGain(volume)) << volume;
  }
}

TEST_F(FrameSoundsTest, TheBallRollsAudiblyOnlyWhileItSpinsOnSomethingInARunningGame) {
  placeAtLevel(*world, 680.0f, 380.0f + 0.5f * (playerDiameter + blockSize), ShapeType::Box, 1);
  world->physicsWorld->SetGravity(b2Vec2(0.0f, 9.81f));
  for (int32_t i = 0; i < 30; ++i) stepFrame(*world, 40.0 + i * frameDt);
  ball->SetAngularVelocity(3.0f);
  ASSERT_FLOAT_EQ(playerRollingSpeed(*world), 3.0f) << "the ball does not rest on the block";
  frame();
  EXPECT_EQ(sourceState(sounds->rolling.sound.source), AL_PLAYING);
  ALfloat fasterPitch = 0.0f;
  alGetSourcef(sounds->rolling.sound.source, AL_PITCH, &fasterPitch);
  ball->SetAngularVelocity(1.0f);
  frame();
  ALfloat slowerPitch = 0.0f;
  alGetSourcef(sounds->rolling.sound.source, AL_PITCH, &slowerPitch);
  EXPECT_LT(slowerPitch, fasterPitch);

  // Each end is a fade of a few frames, not a cut.
  playerWon = true;
  frame();
  EXPECT_GE(framesToFadeOut(sounds->rolling.sound.source), 2) << "an ended run stands still";
  playerWon = false;

  frame();
  ASSERT_EQ(sourceState(sounds->rolling.sound.source), AL_PLAYING) << "rolls again in the next run";
  moveToLevel(*world, ball, 680.0f, 100.0f);
  world->physicsWorld->Step(frameDt, 6, 3);
  ball->SetAngularVelocity(3.0f);
  frame();
  EXPECT_GE(framesToFadeOut(sounds->rolling.sound.source), 2) << "spinning in the air";
  EXPECT_EQ(sourceState(sounds->rolling.sound.source), AL_STOPPED);
}

TEST_F(FrameSoundsTest, TheChargeToneRisesWithThePowerAndEndsWhenTheBlastFires) {
  world->charging = true;
  world->power = 0.25f;
  frame();
  EXPECT_EQ(sourceState(sounds->charge.sound.source), AL_PLAYING);
  ALfloat pitch = 0.0f;
  alGetSourcef(sounds->charge.sound.source, AL_PITCH, &pitch);
  EXPECT_FLOAT_EQ(pitch, 1.25f);
  world->charging = false;
  world->power = 1.0f;
  frame();
  EXPECT_GE(framesToFadeOut(sounds->charge.sound.source), 2);
  EXPECT_EQ(sourceState(sounds->charge.sound.source), AL_STOPPED);
}

}  // namespace

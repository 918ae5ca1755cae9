// The game's sound in the running screen: the "Sound volume :" and "Music :" rows, and the
// voices following the Pause and Reset buttons.
#include <AL/al.h>

#include <chrono>
#include <memory>
#include <thread>

#include "audio/music_player.h"

#include "tests/audio/voice_states.h"
#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"

namespace {

class SoundScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(soundOn(screen->sounds)) << "no sound device for the screen";
    frames(3);  // past the reset path
  }

  // Needs no frame of its own, since SetUp has already drawn three.
  void openSettings() {
    input::clickOn(*screen, menuButton);
    ASSERT_TRUE(settingsWindow->visible());
  }

  // A sound that lasts longer than the test's frames, as the next step would report it.
  void loss() {
    // Queued in the world's event list, so the voice starts only when the next frame handles it.
    appendGameEvent(screen->world->events, GameEventKind::Loss, b2Vec2(8.5f, 4.75f));
  }

  int32_t losses(ALint state = AL_PLAYING) const { return voicesOf(screen->sounds, Effect::Loss, state); }

  // The music is made on a thread of its own and follows the frames on real time: frames of the
  // game until it is in the state asked for, two minutes at most (a sanitized build makes it slowly).
  template <typename Reached>
  bool musicUntil(Reached reached) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!reached(musicReport(screen->sounds.music)) && std::chrono::steady_clock::now() < limit) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return reached(musicReport(screen->sounds.music));
  }

  // Starts from -1, which is no valid gain, so a failed read cannot pass for silence.
  static float listenerGain() {
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
  }
};

TEST_F(SoundScreenTest, VolumeRowBeforeTheGhostRowInsideTheWindowAtSeventyPercent) {
  openSettings();
  frame();
  EXPECT_EQ(soundVolume->parent(), settingsGrid);
  EXPECT_EQ(settingsGrid->childAt(settingsGrid->childCount() - 5), soundVolume) << "the Music and Ghost rows come last";
  EXPECT_EQ(soundVolume->range(), (std::pair<float, float>(0.0f, 100.0f)));
  EXPECT_EQ(soundVolume->value(), soundVolumePercentAtStart);
  EXPECT_FLOAT_EQ(listenerGain(), 0.49f);
  // Every row, the last one too, lies inside the window's fixed size.
  const int bottom = settingsGrid->position().y() + settingsGrid->size().y();
  EXPECT_LE(bottom, settingsWindow->size().y());
  EXPECT_LE(soundVolume->position().y() + soundVolume->size().y(), settingsGrid->size().y());
  EXPECT_GE(soundVolume->size().x(), 100) << "too short to set by hand";
}

TEST_F(SoundScreenTest, TheSliderAtItsLeftEndSilencesTheGameFromTheNextFrameAndAResetKeepsIt) {
  openSettings();
  frame();
  // The outermost column, where the slider clamps to exactly 0.
  input::click(*screen, soundVolume->absolutePosition() + nanogui::Vector2i(0, soundVolume->size().y() / 2));
  EXPECT_EQ(soundVolume->value(), 0.0f);
  frame();
  EXPECT_EQ(listenerGain(), 0.0f);

  input::clickOn(*screen, resetButton);
  frame();
  EXPECT_EQ(soundVolume->value(), 0.0f) << "no setting but two is put back by a reset";
  EXPECT_EQ(listenerGain(), 0.0f);

  input::click(*screen, soundVolume->absolutePosition() + soundVolume->size() - nanogui::Vector2i(1, 1));
  frame();
  EXPECT_EQ(soundVolume->value(), 100.0f);
  EXPECT_EQ(listenerGain(), 1.0f);
}

TEST_F(SoundScreenTest, MusicRowAfterTheVolumeAtHalfSilentAtItsLeftEndAndNoSettingRestartsTheMusic) {
  openSettings();
  frame();
  EXPECT_EQ(musicVolume->parent(), settingsGrid);
  EXPECT_EQ(settingsGrid->childAt(settingsGrid->childCount() - 3), musicVolume) << "the Ghost row comes last";
  EXPECT_EQ(musicVolume->range(), (std::pair<float, float>(0.0f, 100.0f)));
  EXPECT_EQ(musicVolume->value(), 50.0f);
  EXPECT_FALSE(musicVolume->tooltip().empty());
  EXPECT_LE(musicVolume->position().y() + musicVolume->size().y(), settingsGrid->size().y());
  EXPECT_GE(musicVolume->size().x(), 100) << "too short to set by hand";

  // A later run, which starts where the introduction ends; the next test has the introduction again.
  introPending = false;
  const std::unique_ptr<bool, void (*)(bool*)> restore(&introPending, [](bool* pending) { *pending = true; });
  input::clickOn(*screen, resetButton);
  ASSERT_TRUE(musicUntil([](const MusicReport& music) { return music.loopsPlaying && music.listenerGain > 0.0f; }))
      << "no music in the live run";
  const double before = musicReport(screen->sounds.music).loopSeconds;
  input::click(*screen, musicVolume->absolutePosition() + nanogui::Vector2i(0, musicVolume->size().y() / 2));
  EXPECT_EQ(musicVolume->value(), 0.0f);
  EXPECT_TRUE(musicUntil([](const MusicReport& music) { return music.listenerGain == 0.0f; }))
      << "the music still sounds at 0: gain " << musicReport(screen->sounds.music).listenerGain;
  EXPECT_FLOAT_EQ(listenerGain(), 0.49f) << "the effects' volume moved with the music's";
  qualityLevel->setSelectedIndex(4);
  input::click(*screen, musicVolume->absolutePosition() + musicVolume->size() - nanogui::Vector2i(1, 1));
  EXPECT_TRUE(musicUntil([](const MusicReport& music) { return music.listenerGain > 0.0f; }));
  const double after = musicReport(screen->sounds.music).loopSeconds;
  EXPECT_GT(after, before) << "a setting started the music again from its top";
}

TEST_F(SoundScreenTest, PauseHoldsTheVoicesAndResumingLetsThemGoOn) {
  loss();
  frame();
  ASSERT_EQ(losses(), 1);
  input::clickOn(*screen, pauseButton);
  // It falls silent first, and is paused once the device has mixed the fade.
  EXPECT_TRUE(stepUntil([&] { frame(); }, [&] { return losses(AL_PAUSED) == 1; }))
      << "loss voices playing " << losses();
  frames(5);
  EXPECT_EQ(losses(AL_PAUSED), 1);
  input::clickOn(*screen, pauseButton);
  frame();
  EXPECT_EQ(losses(), 1);
}

TEST_F(SoundScreenTest, ResetStopsTheOldRunsVoices) {
  loss();
  frame();
  ASSERT_EQ(losses(), 1);
  input::clickOn(*screen, resetButton);
  frame();
  EXPECT_EQ(losses(), 0);
  // Checked as well, because a voice merely held would also be missing from the playing count.
  EXPECT_EQ(losses(AL_PAUSED), 0);
}

}  // namespace

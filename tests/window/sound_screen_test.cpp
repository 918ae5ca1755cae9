// The game's sound in the running screen: the "Sound volume :" row, and the voices following
// the Pause and Reset buttons.
#include <AL/al.h>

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

  void openSettings() {
    input::clickOn(*screen, menuButton);
    ASSERT_TRUE(settingsWindow->visible());
  }

  // A sound that lasts longer than the test's frames, as the next step would report it.
  void loss() {
    appendGameEvent(screen->world->events, GameEventKind::Loss, b2Vec2(8.5f, 4.75f));
  }

  int32_t losses(ALint state = AL_PLAYING) const { return voicesOf(screen->sounds, Effect::Loss, state); }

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
  EXPECT_EQ(settingsGrid->childAt(settingsGrid->childCount() - 3), soundVolume) << "the Ghost row comes last";
  EXPECT_EQ(soundVolume->range(), (std::pair<float, float>(0.0f, 100.0f)));
  EXPECT_EQ(soundVolume->value(), 70.0f);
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
  EXPECT_EQ(losses(AL_PAUSED), 0);
}

}  // namespace

// What the guidance says, from plain figures: the introduction's countdown, the run's
// figures and the sitting's best ones, and how strongly the bottom edge warns.
#include "ui/core/guidance.h"

#include <gtest/gtest.h>

#include "ui/core/guidance_layout.h"

namespace {

struct IntroCase {
  double gameTime;
  bool runHadIntroduction;
  IntroPhase phase;
  int secondsLeft;
};

class IntroOverlayTest : public ::testing::TestWithParam<IntroCase> {};

TEST_P(IntroOverlayTest, CountsTheWholeSecondsLeftThenSaysGoForASecond) {
  const IntroCase& c = GetParam();
  const IntroOverlay overlay = introOverlayAt(c.gameTime, c.runHadIntroduction);
  EXPECT_EQ(overlay.phase, c.phase);
  if (c.phase == IntroPhase::GetReady) {
    EXPECT_EQ(overlay.secondsLeft, c.secondsLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(Guidance, IntroOverlayTest,
                         ::testing::Values(IntroCase{0.0, true, IntroPhase::GetReady, 25},
                                           IntroCase{2.0, true, IntroPhase::GetReady, 23},
                                           IntroCase{2.5, true, IntroPhase::GetReady, 23},
                                           IntroCase{20.0, true, IntroPhase::GetReady, 5},
                                           IntroCase{24.99, true, IntroPhase::GetReady, 1},
                                           IntroCase{25.0, true, IntroPhase::Go, 0},
                                           IntroCase{25.3, true, IntroPhase::Go, 0},
                                           IntroCase{26.0, true, IntroPhase::None, 0},
                                           IntroCase{30.0, true, IntroPhase::None, 0},
                                           IntroCase{25.3, false, IntroPhase::None, 0},
                                           IntroCase{27.0, false, IntroPhase::None, 0}));

TEST(IntroOverlay, GoFadesOutOverItsSecond) {
  EXPECT_FLOAT_EQ(introOverlayAt(25.0, true).fade, 1.0f);
  EXPECT_NEAR(introOverlayAt(25.75, true).fade, 0.25f, 1e-6f);
}

RunFrame runFrame(double t, float height) { return {false, false, t, height, false, false, 0.0f}; }

TEST(SittingRecord, HeightsAreClimbedFromTheRunsStartAndTheBestIsKeptAcrossRuns) {
  SittingRecord record;
  RunFrame start = runFrame(25.0, 500.0f);
  start.newRun = true;
  noteRunFrame(record, start);
  noteRunFrame(record, runFrame(26.0, 270.0f));  // the first drop is no climb
  EXPECT_FLOAT_EQ(record.runHeight, 0.0f);
  noteRunFrame(record, runFrame(30.0, 1500.0f));
  noteRunFrame(record, runFrame(31.0, 900.0f));
  EXPECT_FLOAT_EQ(record.runHeight, 400.0f);
  EXPECT_FLOAT_EQ(record.runBestHeight, 1000.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 1000.0f);

  noteRunFrame(record, start);
  noteRunFrame(record, runFrame(28.0, 800.0f));
  EXPECT_FLOAT_EQ(record.runBestHeight, 300.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 1000.0f) << "the better of the two runs";
}

TEST(SittingRecord, TheBestWinIsTheShortestAndAnEndedRunKeepsItsTime) {
  SittingRecord record;
  const auto win = [&](float time) {
    RunFrame start = runFrame(25.0, 500.0f);
    start.newRun = true;
    noteRunFrame(record, start);
    RunFrame won = runFrame(time + 0.5, 700.0f);
    won.won = true;
    won.winTime = time;
    noteRunFrame(record, won);
    noteRunFrame(record, {false, false, time + 9.0, 100.0f, false, true, time});
  };
  EXPECT_FALSE(record.hasBestWin);
  win(61.9f);
  EXPECT_EQ(shownRunSeconds(record), 61) << "cut like the win dialog's time";
  EXPECT_FLOAT_EQ(record.runHeight, 200.0f) << "frozen with the run";
  win(48.0f);
  win(55.0f);
  EXPECT_TRUE(record.hasBestWin);
  EXPECT_FLOAT_EQ(record.bestWinTime, 48.0f);
}

TEST(SittingRecord, RunTimeShowsFromPlayAndStopsAtALoss) {
  SittingRecord record;
  RunFrame start = runFrame(0.0, 500.0f);
  start.newRun = true;
  noteRunFrame(record, start);
  noteRunFrame(record, runFrame(24.9, 300.0f));
  EXPECT_FALSE(runTimeShown(record)) << "nothing during the introduction";
  noteRunFrame(record, runFrame(36.7, 300.0f));
  EXPECT_TRUE(runTimeShown(record));
  EXPECT_EQ(shownRunSeconds(record), 36);
  RunFrame lost = runFrame(40.2, 10.0f);
  lost.lost = true;
  noteRunFrame(record, lost);
  noteRunFrame(record, {false, false, 52.0, 10.0f, true, false, 0.0f});
  EXPECT_EQ(shownRunSeconds(record), 40);
}

struct WarningCase {
  float fromBottom;
  float strength;
};

class BottomWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BottomWarningTest, GrowsOverTheLastFifthOfTheView) {
  EXPECT_NEAR(bottomWarning(GetParam().fromBottom), GetParam().strength, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Guidance, BottomWarningTest,
                         ::testing::Values(WarningCase{0.5f, 0.0f}, WarningCase{0.2f, 0.0f}, WarningCase{0.15f, 0.25f},
                                           WarningCase{0.05f, 0.75f}, WarningCase{0.0f, 1.0f},
                                           WarningCase{-0.1f, 1.0f}));

TEST(GuidanceLayout, TheMeterRunsFromTheStartAtItsBottomToTheGoalAtItsTop) {
  const HudLayout layout = hudLayout(1366);
  EXPECT_FLOAT_EQ(layout.meter.right(), 1356.0f) << "in the top-right corner";
  EXPECT_LT(layout.panel.y, 20.0f);
  EXPECT_LT(layout.panel.right(), layout.meter.x - 13.0f) << "room for the ball's marker between them";
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(0.0f, 3000.0f)), layout.meter.bottom());
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(3000.0f, 3000.0f)), layout.meter.y);
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(750.0f, 3000.0f)), layout.meter.bottom() - 0.25f * layout.meter.height);
  EXPECT_FLOAT_EQ(meterShare(4000.0f, 3000.0f), 1.0f);
}

TEST(GuidanceLayout, TheSplitIsALineInsideThePanelUnderTheOthers) {
  const HudLayout plain = hudLayout(1366);
  const HudLayout layout = hudLayout(1366, true);
  const GuideRect split = hudSplitLine(layout);
  const GuideRect last = hudLine(layout, 3);
  EXPECT_GE(split.y, last.bottom()) << "under the best figures";
  EXPECT_GE(split.y, layout.panel.y);
  EXPECT_LE(split.bottom(), layout.panel.bottom()) << "the panel holds it";
  EXPECT_GT(split.bottom(), plain.panel.bottom()) << "the panel grows for it";
  EXPECT_FLOAT_EQ(layout.panel.x, plain.panel.x);
  EXPECT_FLOAT_EQ(layout.panel.y, plain.panel.y);
  EXPECT_FLOAT_EQ(hudLine(layout, 1).y, hudLine(plain, 1).y) << "the other lines stay where they were";
}

}  // namespace

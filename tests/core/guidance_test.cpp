// What the guidance says, from plain figures: the introduction's countdown, the run's
// figures and the sitting's best ones, and how strongly the bottom edge warns.
#include "ui/core/guidance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/core/guidance_layout.h"

namespace {

// One row of the introduction's timetable. secondsLeft is compared only in the GetReady phase, so
// the 0 in the Go and None rows is filler.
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

// The seconds left are 25 less the game time, rounded up: at 2.5 there are 22.5 left, shown as 23,
// and at 24.99 the count still says 1. It therefore never reaches 0, since 25.0 is already Go, and
// 26.0 is already past it. The last two rows are runs without an introduction, which get no Go
// even inside its second.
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

// The fade falls in a straight line from 1 at 25 s, so three quarters through the second a quarter
// is left.
TEST(IntroOverlay, GoFadesOutOverItsSecond) {
  EXPECT_FLOAT_EQ(introOverlayAt(25.0, true).fade, 1.0f);
  EXPECT_NEAR(introOverlayAt(25.75, true).fade, 0.25f, 1e-6f);
}

// A frame of play with the ball in the air, or on the ground.
RunFrame runFrame(double t, float height, bool atRest = false) {
  // The fields are filled by position. Most of them are bools, so a change in RunFrame's field
  // order could still compile here and quietly set the wrong flag; the two braced frames further
  // down depend on the same order.
  return {false, false, t, height, atRest, false, false, 0.0f};
}
// The first frame of a run, with the ball still in the air at its spawn height. Feeding it to a
// used record starts the run's own figures afresh while the sitting's best ones stay.
RunFrame newRun(double t, float height) {
  RunFrame frame = runFrame(t, height);
  frame.newRun = true;
  return frame;
}

struct PlayedCase {
  double gameTime;
  double played;
};

class TimePlayedTest : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(TimePlayedTest, CountsFromTheStartOfPlay) {
  EXPECT_DOUBLE_EQ(timePlayed(GetParam().gameTime), GetParam().played) << "game time " << GetParam().gameTime;
}

// Time played is the game time less the 25 s of introduction, held at 0 before that: 24.9 gives 0
// and 61.9 gives 36.9.
INSTANTIATE_TEST_SUITE_P(Guidance, TimePlayedTest,
                         ::testing::Values(PlayedCase{0.0, 0.0}, PlayedCase{24.9, 0.0}, PlayedCase{25.0, 0.0},
                                           PlayedCase{25.5, 0.5}, PlayedCase{61.9, 36.9}));

TEST(SittingRecord, HeightsAreClimbedFromWhereTheBallLandsAndTheBestIsKeptAcrossRuns) {
  SittingRecord record;
  noteRunFrame(record, newRun(25.0, 500.0f));
  noteRunFrame(record, runFrame(25.3, 380.0f));  // falling from the spawn point
  EXPECT_FALSE(record.hasBestHeight) << "nothing counts before the ball lands";
  // The first rest sets the height that climbs are measured from, here 270 and not the spawn's
  // 500. So 1270 below counts as a climb of 1000, and 670 as 400.
  noteRunFrame(record, runFrame(25.8, 270.0f, true));  // down on the start platform
  EXPECT_FLOAT_EQ(record.runHeight, 0.0f) << "the first drop is no climb";
  EXPECT_TRUE(record.hasBestHeight);
  noteRunFrame(record, runFrame(30.0, 1270.0f));
  noteRunFrame(record, runFrame(31.0, 670.0f, true));
  EXPECT_FLOAT_EQ(record.runHeight, 400.0f);
  EXPECT_FLOAT_EQ(record.runBestHeight, 1000.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 1000.0f);

  // The second run climbs 570 - 270 = 300. Its own best must show that and not the 1000 carried
  // over, which remains the sitting's best.
  noteRunFrame(record, newRun(25.0, 500.0f));
  noteRunFrame(record, runFrame(25.8, 270.0f, true));
  noteRunFrame(record, runFrame(28.0, 570.0f));
  EXPECT_FLOAT_EQ(record.runBestHeight, 300.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 1000.0f) << "the better of the two runs";
}

// Right after the spawn the ball is still in the air and a later run is already live:
// a jump there carries it above the spawn point, which is no climb.
TEST(SittingRecord, AJumpInTheAirBeforeLandingSetsNoBestHeight) {
  SittingRecord record;
  noteRunFrame(record, newRun(25.0, 500.0f));
  noteRunFrame(record, runFrame(25.1, 480.0f));
  noteRunFrame(record, runFrame(25.4, 640.0f));  // the jump's top
  EXPECT_FLOAT_EQ(record.runHeight, 0.0f);
  EXPECT_FLOAT_EQ(record.runBestHeight, 0.0f);
  // The start height has to follow the ball from 269.9 up to 270.0 while it settles, or the
  // settling itself would be recorded as a climb of 0.1.
  noteRunFrame(record, runFrame(26.2, 269.9f, true));
  // Landed a little into the platform, the ball is lifted out of it as it settles.
  noteRunFrame(record, runFrame(26.3, 270.0f, true));
  EXPECT_FLOAT_EQ(record.runStartHeight, 270.0f);
  EXPECT_FLOAT_EQ(record.runBestHeight, 0.0f);
  noteRunFrame(record, runFrame(26.8, 350.0f));
  EXPECT_FLOAT_EQ(record.runBestHeight, 80.0f) << "a jump from the platform, a metre";
  noteRunFrame(record, runFrame(27.5, 270.0f, true));
  // A later rest one pixel higher must not move the start again: it stays at 270, and standing at
  // 271 is a climb of 1.
  noteRunFrame(record, runFrame(27.6, 271.0f, true));
  EXPECT_FLOAT_EQ(record.runStartHeight, 270.0f) << "settled once, for the run";
  EXPECT_FLOAT_EQ(ballClimb(record, 271.0f), 1.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 80.0f);
}

TEST(SittingRecord, TheBestWinIsTheShortestTimePlayedAndAnEndedRunKeepsItsTime) {
  SittingRecord record;
  // Plays one whole won run: spawn, landing at 500, the win at 700, then a frame after the end.
  // The win frame comes half a second after winTime, so reading the frame's clock instead would
  // give 37 s for the first win, not 36.
  const auto win = [&](float time) {
    noteRunFrame(record, newRun(25.0, 500.0f));
    noteRunFrame(record, runFrame(25.8, 500.0f, true));
    RunFrame won = runFrame(time + 0.5, 700.0f);
    won.won = true;
    won.winTime = time;
    noteRunFrame(record, won);
    // The ended run goes on sending frames, here with the ball down at 100 and the clock 9 s on.
    // Neither may change the climb of 200 or the time shown.
    noteRunFrame(record, {false, false, time + 9.0, 100.0f, true, false, true, time});
  };
  EXPECT_FALSE(record.hasBestWin);
  win(61.9f);
  EXPECT_EQ(shownRunSeconds(record), 36) << "the win dialog's 61 less the 25 s before play, cut";
  EXPECT_TRUE(record.runWon);
  EXPECT_FLOAT_EQ(record.runHeight, 200.0f) << "frozen with the run";
  // In time played these wins are 23 s and 30 s. The slower one comes last, to show that it does
  // not replace the best.
  win(48.0f);
  win(55.0f);
  EXPECT_TRUE(record.hasBestWin);
  EXPECT_FLOAT_EQ(record.bestWinTime, 23.0f);
}

TEST(SittingRecord, RunTimeShowsTimePlayedFromTheStartOfPlayAndStopsAtALoss) {
  SittingRecord record;
  noteRunFrame(record, newRun(0.0, 500.0f));
  noteRunFrame(record, runFrame(24.9, 300.0f, true));
  EXPECT_FALSE(runTimeShown(record)) << "nothing during the introduction";
  noteRunFrame(record, runFrame(25.0, 300.0f, true));
  EXPECT_TRUE(runTimeShown(record));
  EXPECT_EQ(shownRunSeconds(record), 0) << "0 s at the start of play";
  noteRunFrame(record, runFrame(36.7, 300.0f, true));
  EXPECT_EQ(shownRunSeconds(record), 11);
  RunFrame lost = runFrame(40.2, 10.0f);
  lost.lost = true;
  noteRunFrame(record, lost);
  // The clock has moved on to 52.0, which would show 27 s. The figure stays at the loss, 40.2 - 25
  // = 15.2, cut to 15.
  noteRunFrame(record, {false, false, 52.0, 10.0f, false, true, false, 0.0f});
  EXPECT_EQ(shownRunSeconds(record), 15);
  EXPECT_FALSE(record.runWon);

  // A later run starts at the end of the introduction: 0 s again.
  noteRunFrame(record, newRun(25.0, 500.0f));
  EXPECT_TRUE(runTimeShown(record));
  EXPECT_EQ(shownRunSeconds(record), 0);
}

struct WarningCase {
  float fromBottom;
  float strength;
};

class BottomWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BottomWarningTest, GrowsOverTheLastFifthOfTheView) {
  EXPECT_NEAR(bottomWarning(GetParam().fromBottom), GetParam().strength, 1e-6f);
}

// The strength is the share of the last fifth already used up: at 0.15 it is (0.2 - 0.15) / 0.2 =
// 0.25. It is held at 0 above the fifth and at 1 once the ball is below the edge.
INSTANTIATE_TEST_SUITE_P(Guidance, BottomWarningTest,
                         ::testing::Values(WarningCase{0.5f, 0.0f}, WarningCase{0.2f, 0.0f}, WarningCase{0.15f, 0.25f},
                                           WarningCase{0.05f, 0.75f}, WarningCase{0.0f, 1.0f},
                                           WarningCase{-0.1f, 1.0f}));

// The warning's bands around the ball: nothing of a piece lies inside the disc, and the
// pieces keep all of the band the disc leaves.
struct BandCase {
  const char* name;
  GuideRect band;
  GuideDisc disc;
  int pieces;
  float kept;  // width left of the band
};

class BandAroundTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandAroundTest, LeavesTheBallClear) {
  const BandCase& c = GetParam();
  // A disc can split a band into a left and a right piece at most, so two places are enough.
  GuideRect pieces[2];
  const int count = bandAround(c.band, c.disc, pieces);
  // Stops the test on a wrong count, because the loop below reads that many entries of the array.
  ASSERT_EQ(count, c.pieces);
  float kept = 0.0f;
  for (int i = 0; i < count; ++i) {
    const GuideRect& p = pieces[i];
    kept += p.width;
    EXPECT_FLOAT_EQ(p.y, c.band.y);
    EXPECT_FLOAT_EQ(p.height, c.band.height);
    EXPECT_GE(p.x, c.band.x);
    EXPECT_LE(p.right(), c.band.right() + 1e-3f);
    // The piece's corner nearest to the disc's centre lies outside the disc.
    const float nx = std::clamp(c.disc.x, p.x, p.right());
    // Clamping the centre to the piece gives the piece's nearest point to it. If that point is
    // outside the disc, so is the whole piece.
    const float ny = std::clamp(c.disc.y, p.y, p.bottom());
    EXPECT_GE(std::hypot(nx - c.disc.x, ny - c.disc.y), c.disc.radius - 1e-3f) << "piece " << i;
  }
  EXPECT_NEAR(kept, c.kept, 1e-3f);
}

// The cut is as wide as the disc at the band's row nearest to its centre. At the left edge the
// disc spans -30 to 70, so one piece of 1366 - 70 = 1296 is left. Under the ball the nearest row
// is 10 from the centre, a half chord of about 79, which covers the band's 70 on either side and
// leaves nothing. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Guidance, BandAroundTest,
    ::testing::Values(BandCase{"BallFarAbove", {0, 750, 1366, 10}, {500, 600, 50}, 1, 1366.0f},
                      BandCase{"BallOnTheEdge", {0, 758, 1366, 10}, {500, 768, 50}, 2, 1266.0f},
                      // The band's lowest row is 30 above the centre: a chord of 2 x 40.
                      BandCase{"BandAcrossTheBallsLowerPart", {0, 728, 1366, 10}, {500, 768, 50}, 2, 1286.0f},
                      BandCase{"BallAtTheLeftEdge", {0, 750, 1366, 10}, {20, 760, 50}, 1, 1296.0f},
                      BandCase{"UnderTheBallOnly", {430, 730, 140, 20}, {500, 760, 80}, 0, 0.0f}),
    [](const ::testing::TestParamInfo<BandCase>& tested) { return std::string(tested.param.name); });

TEST(GuidanceLayout, TheBelowMarkerStandsAtTheEdgeOrAboveWhatShowsOfTheBall) {
  const GuideRect picture{0, 0, 1366, 768};
  // The ball's top is at 828 - 50 = 778, below the picture's 768, so the tip stands 6 above the
  // edge. In the next case the top is at 738 and the tip stands 4 above it.
  EXPECT_FLOAT_EQ(belowMarkerTip(picture, {500, 768 + 60, 50}), 762.0f) << "out of sight: at the edge";
  EXPECT_FLOAT_EQ(belowMarkerTip(picture, {500, 768 + 20, 50}), 734.0f) << "its top shows: above it";
}

TEST(GuidanceLayout, TheMeterRunsFromTheStartAtItsBottomToTheGoalAtItsTop) {
  const HudLayout layout = hudLayout(1366);
  EXPECT_FLOAT_EQ(layout.meter.right(), 1356.0f) << "in the top-right corner";
  EXPECT_LT(layout.panel.y, 20.0f);
  EXPECT_LT(layout.panel.right(), layout.meter.x - 13.0f) << "room for the ball's marker between them";
  // y grows downwards, so a share of 0 is the meter's bottom() and a share of 1 its y. A climb of
  // 750 out of 3000 stands a quarter of the way up, and one past the goal is held at 1.
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(0.0f, 3000.0f)), layout.meter.bottom());
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(3000.0f, 3000.0f)), layout.meter.y);
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(750.0f, 3000.0f)), layout.meter.bottom() - 0.25f * layout.meter.height);
  EXPECT_FLOAT_EQ(meterShare(4000.0f, 3000.0f), 1.0f);
}

TEST(GuidanceLayout, TheSplitIsALineInsideThePanelUnderTheOthers) {
  const HudLayout plain = hudLayout(1366);
  // The second argument asks for room for the split line. The panel may grow only downwards for
  // it: its corner and the lines above must match the plain layout.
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

// What the HUD says, from plain figures: the run's figures and the sitting's best ones,
// and where they stand.
#include "ui/core/hud_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/core/hud_layout.h"

namespace {

// A frame of play with the ball in the air, or on the ground.
RunFrame runFrame(double t, float height, bool atRest = false) {
  // The list fills RunFrame by position, so two bool members swapped in the struct would still
  // compile and change what these tests feed in.
  return {false, false, t, height, atRest, false, false, 0.0f};
}
// The flag opens a run. It resets the run's own figures and leaves the sitting's: after a run that
// climbed 1000, the next one reads 300 as its best while bestHeight stays at 1000.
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

// Before 25 the result is held at zero rather than going negative. From there the fraction is
// kept, so 61.9 gives 36.9; cutting to whole seconds is left to shownRunSeconds.
INSTANTIATE_TEST_SUITE_P(Hud, TimePlayedTest,
                         ::testing::Values(PlayedCase{0.0, 0.0}, PlayedCase{24.9, 0.0}, PlayedCase{25.0, 0.0},
                                           PlayedCase{25.5, 0.5}, PlayedCase{61.9, 36.9}));

TEST(SittingRecord, HeightsAreClimbedFromWhereTheBallLandsAndTheBestIsKeptAcrossRuns) {
  SittingRecord record;
  noteRunFrame(record, newRun(25.0, 500.0f));
  noteRunFrame(record, runFrame(25.3, 380.0f));  // falling from the spawn point
  EXPECT_FALSE(record.hasBestHeight) << "nothing counts before the ball lands";
  // The first frame at rest sets the height that climbs are measured from, here 270 and not the
  // spawn's 500. Measured from the spawn, the later peak of 1270 would read as 770 instead of
  // 1000.
  noteRunFrame(record, runFrame(25.8, 270.0f, true));  // down on the start platform
  EXPECT_FLOAT_EQ(record.runHeight, 0.0f) << "the first drop is no climb";
  EXPECT_TRUE(record.hasBestHeight);
  noteRunFrame(record, runFrame(30.0, 1270.0f));
  noteRunFrame(record, runFrame(31.0, 670.0f, true));
  EXPECT_FLOAT_EQ(record.runHeight, 400.0f);
  EXPECT_FLOAT_EQ(record.runBestHeight, 1000.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 1000.0f);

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
  noteRunFrame(record, runFrame(26.2, 269.9f, true));
  // Landed a little into the platform, the ball is lifted out of it as it settles.
  noteRunFrame(record, runFrame(26.3, 270.0f, true));
  // The start height follows the ball from 269.9 to 270.0 while it settles. Kept at 269.9, it
  // would leave a best of 0.1 without any jump.
  EXPECT_FLOAT_EQ(record.runStartHeight, 270.0f);
  EXPECT_FLOAT_EQ(record.runBestHeight, 0.0f);
  noteRunFrame(record, runFrame(26.8, 350.0f));
  EXPECT_FLOAT_EQ(record.runBestHeight, 80.0f) << "a jump from the platform, a metre";
  noteRunFrame(record, runFrame(27.5, 270.0f, true));
  noteRunFrame(record, runFrame(27.6, 271.0f, true));
  // Once the ball has left the platform, later rests no longer move the start height, so 271 is a
  // climb of 1 rather than a new zero.
  EXPECT_FLOAT_EQ(record.runStartHeight, 270.0f) << "settled once, for the run";
  EXPECT_FLOAT_EQ(ballClimb(record, 271.0f), 1.0f);
  EXPECT_FLOAT_EQ(record.bestHeight, 80.0f);
}

TEST(SittingRecord, TheBestWinIsTheShortestTimePlayedAndAnEndedRunKeepsItsTime) {
  SittingRecord record;
  // Plays one whole won run into the shared record, so successive calls act as runs of one
  // sitting. The last frame comes 9 s after the win with a lower ball, to show that neither figure
  // moves any more.
  const auto win = [&](float time) {
    noteRunFrame(record, newRun(25.0, 500.0f));
    noteRunFrame(record, runFrame(25.8, 500.0f, true));
    RunFrame won = runFrame(time + 0.5, 700.0f);
    won.won = true;
    won.winTime = time;
    noteRunFrame(record, won);
    noteRunFrame(record, {false, false, time + 9.0, 100.0f, true, false, true, time});
  };
  EXPECT_FALSE(record.hasBestWin);
  win(61.9f);
  // 61.9 - 25 = 36.9 is cut to 36. The winning frame's own clock, 62.4, would have given 37, so
  // the time has to come from winTime.
  EXPECT_EQ(shownRunSeconds(record), 36) << "the win dialog's 61 less the 25 s before play, cut";
  EXPECT_TRUE(record.runWon);
  EXPECT_FLOAT_EQ(record.runHeight, 200.0f) << "frozen with the run";
  win(48.0f);
  win(55.0f);
  EXPECT_TRUE(record.hasBestWin);
  // The wins take 36.9, 23 and 30 s of play, and the slower last one must not replace the 23.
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
  noteRunFrame(record, {false, false, 52.0, 10.0f, false, true, false, 0.0f});
  // The loss at 40.2 stops the count at 15.2, shown as 15. The frame at 52 would show 27 if the
  // clock still ran.
  EXPECT_EQ(shownRunSeconds(record), 15);
  EXPECT_FALSE(record.runWon);

  // A later run starts at the end of the introduction: 0 s again.
  noteRunFrame(record, newRun(25.0, 500.0f));
  EXPECT_TRUE(runTimeShown(record));
  EXPECT_EQ(shownRunSeconds(record), 0);
}

TEST(HudLayout, TheMeterRunsFromTheStartAtItsBottomToTheGoalAtItsTop) {
  const HudLayout layout = hudLayout(1366);
  EXPECT_FLOAT_EQ(layout.meter.right(), 1356.0f) << "in the top-right corner";
  EXPECT_LT(layout.panel.y, 20.0f);
  EXPECT_LT(layout.panel.right(), layout.meter.x - 13.0f) << "room for the ball's marker between them";
  // y grows downward, so a larger share gives a smaller y: 750 of 3000 is 0.25, a quarter of the
  // meter's height above its bottom. Past the goal the share is held at 1.
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(0.0f, 3000.0f)), layout.meter.bottom());
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(3000.0f, 3000.0f)), layout.meter.y);
  EXPECT_FLOAT_EQ(meterY(layout, meterShare(750.0f, 3000.0f)), layout.meter.bottom() - 0.25f * layout.meter.height);
  EXPECT_FLOAT_EQ(meterShare(4000.0f, 3000.0f), 1.0f);
}

// The ball under the HUD shows through it: the panel is faint while any of the ball lies
// under it, and whole again a ball's radius clear of it.
TEST(HudLayout, FaintWhileTheBallIsUnderIt) {
  const HudLayout layout = hudLayout(1366);
  const GuideRect hud = hudBounds(layout);
  EXPECT_LE(hud.x, layout.panel.x);
  EXPECT_GE(hud.right(), layout.meter.right()) << "the meter is part of it";
  const float r = 50.0f;
  // The faint value is read with the ball in the middle of the HUD and reused below as the
  // expected one, so it can be tuned between 0 and 0.5 without touching the cases.
  const float under = hudOpacity(layout, {hud.x + hud.width * 0.5f, hud.y + hud.height * 0.5f, r});
  EXPECT_GT(under, 0.0f) << "the figures still read";
  EXPECT_LT(under, 0.5f) << "the ball shows through";
  const struct {
    const char* where;
    GuideDisc ball;
    float opacity;
  } cases[] = {
      {"its edge on the panel's left edge", {hud.x - r, hud.bottom() - 20.0f, r}, under},
      {"under the meter", {layout.meter.x + 5.0f, layout.meter.bottom(), r}, under},
      {"its edge over the corner", {hud.x - 0.6f * r, hud.bottom() + 0.6f * r, r}, under},
      {"half a radius left of it", {hud.x - 1.5f * r, hud.y + 30.0f, r}, (under + 1.0f) * 0.5f},
      {"half a radius below it", {hud.x + 40.0f, hud.bottom() + 1.5f * r, r}, (under + 1.0f) * 0.5f},
      {"a radius clear", {hud.x - 2.0f * r, hud.y + 30.0f, r}, 1.0f},
      {"far away", {300.0f, 600.0f, r}, 1.0f},
  };
  // What counts is the gap between the ball's edge and the nearest point of the HUD. Off the
  // corner, 0.6 radii each way make a distance of about 0.85, so the ball still overlaps. At 1.5
  // radii the gap is half a radius, halfway between faint and whole.
  for (const auto& c : cases) EXPECT_NEAR(hudOpacity(layout, c.ball), c.opacity, 1e-4f) << c.where;
}

TEST(HudLayout, TheSplitIsALineInsideThePanelUnderTheOthers) {
  const HudLayout plain = hudLayout(1366);
  const HudLayout layout = hudLayout(1366, true);
  // Only the layout built with true is asked for the split line; the plain one shows what must not
  // move when the line is added.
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

// How strongly the bottom edge warns and where the danger cues stand, from plain figures.
#include "ui/core/danger_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct WarningCase {
  float fromBottom;
  float strength;
};

class BottomWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(BottomWarningTest, GrowsOverTheLastFifthOfTheView) {
  EXPECT_NEAR(bottomWarning(GetParam().fromBottom), GetParam().strength, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Danger, BottomWarningTest,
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
  GuideRect pieces[2];
  const int count = bandAround(c.band, c.disc, pieces);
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
    const float ny = std::clamp(c.disc.y, p.y, p.bottom());
    EXPECT_GE(std::hypot(nx - c.disc.x, ny - c.disc.y), c.disc.radius - 1e-3f) << "piece " << i;
  }
  EXPECT_NEAR(kept, c.kept, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Danger, BandAroundTest,
    ::testing::Values(BandCase{"BallFarAbove", {0, 750, 1366, 10}, {500, 600, 50}, 1, 1366.0f},
                      BandCase{"BallOnTheEdge", {0, 758, 1366, 10}, {500, 768, 50}, 2, 1266.0f},
                      // The band's lowest row is 30 above the centre: a chord of 2 x 40.
                      BandCase{"BandAcrossTheBallsLowerPart", {0, 728, 1366, 10}, {500, 768, 50}, 2, 1286.0f},
                      BandCase{"BallAtTheLeftEdge", {0, 750, 1366, 10}, {20, 760, 50}, 1, 1296.0f},
                      BandCase{"UnderTheBallOnly", {430, 730, 140, 20}, {500, 760, 80}, 0, 0.0f}),
    [](const ::testing::TestParamInfo<BandCase>& tested) { return std::string(tested.param.name); });

TEST(DangerLayout, TheBelowMarkerStandsAtTheEdgeOrAboveWhatShowsOfTheBall) {
  const GuideRect picture{0, 0, 1366, 768};
  EXPECT_FLOAT_EQ(belowMarkerTip(picture, {500, 768 + 60, 50}), 762.0f) << "out of sight: at the edge";
  EXPECT_FLOAT_EQ(belowMarkerTip(picture, {500, 768 + 20, 50}), 734.0f) << "its top shows: above it";
}

}  // namespace

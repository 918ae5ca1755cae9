// The danger cues in live play: the bottom edge glows red once the ball is within a
// fifth of the view of it, and an arrow on the top edge stands over the ball while it
// is above the view, whether it is still drawn there or already out of play.
#include <cmath>

#include "tests/window/guidance_fixture.h"

namespace {

class DangerCueTest : public GuidanceTest {
 protected:
  void SetUp() override {
    GuidanceTest::SetUp();
    playLaterRunTo(27.0);
  }
  // The ball's centre at `share` of the view's height above its bottom edge.
  void putBallAbove(float share, float renderX = 500.0f) {
    putBallAtRender(renderX, screen->world->renderHeight * (1.0f - share));
  }
  GuideRect bottomStrip(float rows) const {
    const GuideRect area = pictureArea();
    return {area.x, area.bottom() - rows, area.width, rows};
  }
  // The top of the picture between the menu bar and the HUD.
  GuideRect topStrip() const {
    const GuideRect area = pictureArea();
    return {140.0f, area.y, hudLayout(screen->width()).panel.x - 150.0f, 42.0f};
  }
  // The middle of the arrow's amber across the window, and how many pixels it has.
  std::pair<double, int> arrowAt(const Picture& p) const {
    double columns = 0.0;
    int count = 0;
    forEachPixel(p, topStrip(), [&](int x, int y) {
      const Rgb c = p.at(x, y);
      if (c.r < 220 || c.g < 140 || c.g > 215 || c.b > 100) return;
      columns += x;
      ++count;
    });
    return {count > 0 ? columns / count : -1.0, count};
  }
  double windowXOf(float renderX) const {
    return pictureArea().x + (1.0 - renderX / screen->world->renderWidth) * pictureArea().width;
  }
};

struct WarningCase {
  const char* name;
  float share;
  bool warns;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class BottomWarningTest : public DangerCueTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(BottomWarningTest, TheBottomEdgeGlowsRedBelowAFifthOfTheView) {
  putBallAbove(GetParam().share);
  const Picture shown = windowShot();
  const Picture game = gameShot();
  int redder = 0;
  const GuideRect edge = bottomStrip(3.0f);  // the edge itself lights at once
  forEachPixel(shown, edge, [&](int x, int y) { redder += shown.at(x, y).r >= game.at(x, y).r + 12; });
  const double share = redder / (edge.width * edge.height);
  if (GetParam().warns) {
    EXPECT_GT(share, 0.9);
  } else {
    EXPECT_EQ(differingPixels(shown, game, bottomStrip(0.25f * pictureArea().height)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Guidance, BottomWarningTest,
                         ::testing::Values(WarningCase{"Near", 0.1f, true}, WarningCase{"JustInside", 0.18f, true},
                                           WarningCase{"JustOutside", 0.22f, false}, WarningCase{"Far", 0.4f, false}),
                         [](const ::testing::TestParamInfo<WarningCase>& paramInfo) { return paramInfo.param.name; });

TEST_F(DangerCueTest, TheWarningGrowsAsTheBallNears) {
  const auto glowRows = [&](float share) {
    putBallAbove(share, 300.0f);
    const Picture shown = windowShot();
    const Picture game = gameShot();
    // Rows at the far side of the picture, away from the ball, that are redder.
    int rows = 0;
    for (int row = 0; row < shown.height / 4; ++row) rows += shown.at(shown.width - 60, row).r > game.at(shown.width - 60, row).r;
    return rows;
  };
  const int far = glowRows(0.16f);
  const int near = glowRows(0.04f);
  EXPECT_GT(far, 3);
  EXPECT_GE(near, 2 * far);
}

struct ArrowCase {
  const char* name;
  float renderX;
  float renderY;  // negative: above the view
  bool arrow;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowTest : public DangerCueTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, StandsOverTheBallWhileItIsAboveTheView) {
  const ArrowCase& c = GetParam();
  putBallAtRender(c.renderX, c.renderY);
  const Picture shown = windowShot();
  const auto [x, count] = arrowAt(shown);
  if (!c.arrow) {
    EXPECT_EQ(differingPixels(shown, gameShot(), topStrip()), 0);
    return;
  }
  EXPECT_GT(count, 200);
  EXPECT_NEAR(x, windowXOf(c.renderX), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Guidance, ArrowTest,
                         ::testing::Values(ArrowCase{"JustAbove", 900.0f, -80.0f, true},
                                           ArrowCase{"OutOfPlayAboveTheBand", 400.0f, -600.0f, true},
                                           ArrowCase{"InView", 700.0f, 300.0f, false}),
                         [](const ::testing::TestParamInfo<ArrowCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace

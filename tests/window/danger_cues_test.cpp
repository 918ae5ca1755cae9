// The danger cues in live play: the bottom edge glows red once the ball is within a
// fifth of the view of it, and an arrow on the top edge stands over the ball while it
// is above the view, whether it is still drawn there or already out of play; another
// marks it once it has sunk below, and each arrow's label says how far out it is, and which way.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/drawn_words.h"
#include "tests/window/guide_fixture.h"
#include "ui/core/hud_layout.h"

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
  // The ball as drawn in the window, less a pixel of its soft rim.
  GuideDisc ballDisc() const {
    const GameWorld& world = *screen->world;
    const float toWindow = pictureArea().height / world.renderHeight;
    return {static_cast<float>(windowXOf(world.playerScreenX)), pictureArea().y + world.playerScreenY * toWindow,
            49.0f * world.scaleY * toWindow - 1.0f};
  }
  // Amber pixels of `rect` (those the game's own picture has too left out, when given):
  // the middle of them across the window, and how many.
  std::pair<double, int> amberIn(const Picture& p, const GuideRect& rect, const Picture* game = nullptr) const {
    double columns = 0.0;
    int count = 0;
    forEachPixel(p, rect, [&](int x, int y) {
      const Rgb c = p.at(x, y);
      if (c.r < 220 || c.g < 140 || c.g > 215 || c.b > 100) return;
      if (game != nullptr && game->at(x, y) == c) return;
      columns += x;
      ++count;
    });
    return {count > 0 ? columns / count : -1.0, count};
  }
  // The top of the picture between the menu bar and the HUD.
  GuideRect topStrip() const {
    const GuideRect area = pictureArea();
    return {140.0f, area.y, hudLayout(screen->width()).panel.x - 150.0f, 42.0f};
  }
  // The middle of the arrow's amber across the window, and how many pixels it has.
  std::pair<double, int> arrowAt(const Picture& p) const { return amberIn(p, topStrip()); }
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

struct ClearCase {
  const char* name;
  float share;  // of the view's height, the ball's centre above the bottom edge
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class WarningClearTest : public DangerCueTest, public ::testing::WithParamInterface<ClearCase> {};

// The glow never covers the ball: its chevrons and its charge ring show as the game drew them.
TEST_P(WarningClearTest, TheBallAndItsChargesShowThroughTheWarning) {
  putBallAbove(GetParam().share, 600.0f);
  const Picture shown = windowShot();
  const Picture game = gameShot();
  const GuideDisc ball = ballDisc();
  int inside = 0;
  int differing = 0;
  const GuideRect box{ball.x - ball.radius, ball.y - ball.radius, 2.0f * ball.radius, 2.0f * ball.radius};
  forEachPixel(shown, box, [&](int x, int y) {
    const float dx = static_cast<float>(x) + 0.5f - ball.x;
    const float dy = static_cast<float>(shown.height - 1 - y) + 0.5f - ball.y;
    if (dx * dx + dy * dy > ball.radius * ball.radius) return;
    ++inside;
    differing += !(shown.at(x, y) == game.at(x, y));
  });
  EXPECT_GT(inside, 500) << "some of the ball is in the picture";
  EXPECT_EQ(differing, 0) << "of " << inside << " pixels of the ball";
  // Beside the ball the edge still glows.
  int redder = 0;
  const GuideRect edge{pictureArea().right() - 300.0f, pictureArea().bottom() - 3.0f, 250.0f, 3.0f};
  forEachPixel(shown, edge, [&](int x, int y) { redder += shown.at(x, y).r >= game.at(x, y).r + 12; });
  EXPECT_GT(redder, 0.9 * 250 * 3);
}

INSTANTIATE_TEST_SUITE_P(Guidance, WarningClearTest,
                         ::testing::Values(ClearCase{"Near", 0.08f}, ClearCase{"OnTheEdge", 0.02f},
                                           ClearCase{"CentreJustBelowTheEdge", -0.02f}),
                         [](const ::testing::TestParamInfo<ClearCase>& paramInfo) { return paramInfo.param.name; });

struct BelowCase {
  const char* name;
  float below;  // render pixels from the bottom edge down to the ball's centre
  bool marked;
};

void PrintTo(const BelowCase& c, std::ostream* os) { *os << c.name; }

class BelowArrowTest : public DangerCueTest, public ::testing::WithParamInterface<BelowCase> {};

TEST_P(BelowArrowTest, MarksTheBallAtTheBottomEdgeOnceItHasSunkBelow) {
  putBallAtRender(800.0f, screen->world->renderHeight + GetParam().below);
  const Picture shown = windowShot();
  const Picture game = gameShot();
  ASSERT_FALSE(playerLost) << "still in play";
  const GuideRect area = pictureArea();
  const auto [x, count] = amberIn(shown, {area.x, area.bottom() - 90.0f, area.width, 90.0f}, &game);
  if (!GetParam().marked) {
    EXPECT_EQ(count, 0);
    return;
  }
  EXPECT_GT(count, 200);
  EXPECT_NEAR(x, windowXOf(800.0f), 2.0);
}

INSTANTIATE_TEST_SUITE_P(Guidance, BelowArrowTest,
                         ::testing::Values(BelowCase{"JustSunk", 5.0f, true}, BelowCase{"OutOfSight", 40.0f, true},
                                           BelowCase{"StillAbove", -30.0f, false}),
                         [](const ::testing::TestParamInfo<BelowCase>& paramInfo) { return paramInfo.param.name; });

struct LabelCase {
  const char* name;
  float metres;       // of the ball's centre above the view's top edge, or below its bottom edge if negative
  const char* reads;  // the arrow's label
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class ArrowLabelTest : public DangerCueTest, public ::testing::WithParamInterface<LabelCase> {};

// The arrow says how far the ball is out of the view, and which way: up is "+", down "-".
TEST_P(ArrowLabelTest, SaysHowFarAndWhichWayTheBallHasLeftTheView) {
  const LabelCase& c = GetParam();
  const GameWorld& world = *screen->world;
  const float out = std::fabs(c.metres) * world.pixelsPerMetre * world.scaleY;  // render pixels
  const float renderX = 800.0f;
  putBallAtRender(renderX, c.metres > 0.0f ? -out : world.renderHeight + out);
  Picture shown;
  const std::vector<DrawnWords> drawn = wordsDrawnBy([&] { shown = windowShot(); });
  const Picture game = gameShot();
  ASSERT_FALSE(playerLost) << "still in play";

  // The minus sign may be typeset as either character.
  const std::string reads = c.reads;
  const std::string typeset = reads[0] == '-' ? "\u2212" + reads.substr(1) : reads;
  std::ostringstream seen;
  const DrawnWords* label = nullptr;
  for (const DrawnWords& words : drawn) {
    seen << " \"" << words.text << "\"";
    if (words.text == reads || words.text == typeset) label = &words;
  }
  ASSERT_NE(label, nullptr) << "no label \"" << reads << "\" among the words drawn:" << seen.str();
  const GuideRect& box = label->box;
  const GuideRect area = pictureArea();
  EXPECT_NEAR(box.x + 0.5 * box.width, windowXOf(renderX), 4.0) << "over the ball";
  // Near the edge the ball left by, clear of what still shows of it.
  const float quarter = 0.25f * area.height;
  if (c.metres > 0.0f) {
    EXPECT_TRUE(box.y >= area.y && box.bottom() < area.y + quarter) << "at the top edge: " << box.y << " to " << box.bottom();
  } else {
    EXPECT_TRUE(box.y > area.bottom() - quarter && box.bottom() <= area.bottom())
        << "at the bottom edge: " << box.y << " to " << box.bottom();
  }
  const int lit = differingPixels(shown, game, box);
  EXPECT_GT(lit, 0.1 * box.width * box.height)
      << "\"" << label->text << "\": " << lit << " pixels of its " << box.width << " x " << box.height
      << " box show over the game's picture";
}

INSTANTIATE_TEST_SUITE_P(Guidance, ArrowLabelTest,
                         ::testing::Values(LabelCase{"JustBelow", -0.1f, "-0.1 m"},
                                           LabelCase{"FurtherBelow", -0.4f, "-0.4 m"},
                                           LabelCase{"JustAbove", 1.0f, "+1.0 m"},
                                           LabelCase{"OutOfPlayAbove", 7.5f, "+7.5 m"}),
                         [](const ::testing::TestParamInfo<LabelCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace

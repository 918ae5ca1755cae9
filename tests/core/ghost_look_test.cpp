// The split's figures and signs, and how the ghost fades near the ball and where its run ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ui/core/ghost_look.h"
#include "ui/core/ghost_split.h"
#include "tests/sim/sim_world.h"
#include "world/game_world.h"

namespace {

// Climbs steadily at `perSecond` level pixels a second from its start, for `seconds`.
GhostRun steadyClimber(float perSecond = 200.0f, double seconds = 4.0) {
  GhostRun run;
  const int steps = static_cast<int>(seconds * 60.0);
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i / 60.0);
    run.samples.push_back({t, 600.0f, 560.0f - perSecond * t, 0.0f, 1.0f, 0.0f});
  }
  finishGhostRun(run, 760.0f, {true, 0.0, 200.0f, perSecond * static_cast<float>(seconds), false, 0.0});
  return run;
}

TEST(GhostSplitFigures, SignsAndText) {
  const GhostRun ghost = steadyClimber();  // 600 at 3 s, 800 at 4 s
  const struct {
    float climb;
    double reachedAt;
    SplitSign sign;
    const char* text;
  } cases[] = {
      {600.0f, 5.4, SplitSign::Behind, "+2.4 s"},
      {600.0f, 1.7, SplitSign::Ahead, "\u22121.3 s"},
      {600.0f, 3.03, SplitSign::Even, "\u00b10.0 s"},
      {600.0f, 2.96, SplitSign::Even, "\u00b10.0 s"},
      {600.0f, 3.06, SplitSign::Behind, "+0.1 s"},
      {800.0f, 5.0, SplitSign::Behind, "+1.0 s"},
      {801.0f, 9.0, SplitSign::NewBest, "new best"},
  };
  for (const auto& c : cases) {
    const SplitFigure figure = splitFigure({c.climb, c.reachedAt}, ghost);
    EXPECT_EQ(figure.sign, c.sign) << c.climb << " at " << c.reachedAt;
    EXPECT_EQ(splitText(figure), c.text) << c.climb << " at " << c.reachedAt;
  }
}

// Two jumps in place on the start platform lift the ball 365 level pixels at best (the
// second fired four steps after the first); a climb up the shaft's platforms goes on
// past 600. A split times a climb, never a bounce.
TEST(GhostSplitFigures, OnlyOnceTheRunHasTrulyClimbed) {
  const GhostRun climber = steadyClimber();
  const GhostRun bouncer = steadyClimber(365.0f / 0.5f, 0.5);
  struct Moment {
    float climb;  // the run's best so far
    double played;
    const char* shown;
  };
  const struct {
    const char* what;
    const GhostRun& ghost;
    std::vector<Moment> moments;
  } cases[] = {
      {"sinking at the start", climber, {{0.0f, 0.0, ""}, {0.0f, 1.0, ""}, {0.0f, 3.0, ""}}},
      {"bouncing on the start platform", climber, {{120.0f, 0.4, ""}, {365.0f, 0.9, ""}, {365.0f, 6.0, ""}}},
      {"a ghost that never climbed", bouncer, {{300.0f, 1.0, ""}, {600.0f, 2.0, ""}, {900.0f, 3.0, ""}}},
      {"a real climb ahead", climber, {{365.0f, 0.6, ""}, {600.0f, 2.0, "\u22121.0 s"}}},
      {"a real climb behind", climber, {{365.0f, 1.0, ""}, {500.0f, 3.2, "+0.7 s"}, {600.0f, 4.2, "+1.2 s"}}},
      {"behind, then falling back", climber, {{600.0f, 4.2, "+1.2 s"}, {600.0f, 5.0, "+1.2 s"}}},
  };
  for (const auto& c : cases) {
    GhostSplit split;
    noteSplitClimb(split, true, 0.0f, 0.0);
    for (const Moment& m : c.moments) {
      noteSplitClimb(split, false, m.climb, m.played);
      EXPECT_EQ(splitText(splitFigure(split, c.ghost)), m.shown)
          << c.what << ": best climb " << m.climb << " after " << m.played << " s";
    }
  }
}

TEST(GhostSplitFigures, FollowsTheClimbAndStartsAfreshEachRun) {
  GhostSplit split;
  noteSplitClimb(split, true, 0.0f, 0.0);
  noteSplitClimb(split, false, 50.0f, 1.0);
  noteSplitClimb(split, false, 40.0f, 1.5);  // falling back keeps the best
  EXPECT_FLOAT_EQ(split.climb, 50.0f);
  EXPECT_DOUBLE_EQ(split.reachedAt, 1.0);
  noteSplitClimb(split, false, 50.0f, 2.0);  // reaching it again is no new height
  EXPECT_DOUBLE_EQ(split.reachedAt, 1.0);
  noteSplitClimb(split, false, 80.0f, 2.5);
  EXPECT_DOUBLE_EQ(split.reachedAt, 2.5);
  noteSplitClimb(split, true, 0.0f, 0.0);
  EXPECT_FLOAT_EQ(split.climb, 0.0f);
  EXPECT_DOUBLE_EQ(split.reachedAt, 0.0);
}

// Where and how large the game draws a ball standing at a level point, in window pixels
// of `picture`: from the step's own drawing entry, turned half round onto the picture.
GhostSpot drawnBall(GameWorld& world, const GuideRect& picture, float levelX, float levelY) {
  placeAtLevel(world, levelX, levelY, ShapeType::Circle, ObjectKind::Player);
  stepWorld(world, false, 60.0f, 1.0, 0.0f, 0.0f, false);
  for (int32_t i = 0; i < world.shapeCount; ++i) {
    const ShapeInstance& entry = world.shapes[i];
    if (entry.kindBase + entry.subKind != ObjectKind::Player) continue;
    return {picture.x + (1.0f - entry.x / world.renderWidth) * picture.width,
            picture.y + entry.y / world.renderHeight * picture.height,
            0.5f * entry.width / world.renderHeight * picture.height, false};
  }
  ADD_FAILURE() << "no ball drawn";
  return {};
}

// The ghost of a ball that stood at a level point shows where the game draws a ball standing
// there, as large, whatever the render scale and the window's size do to the render pixels.
TEST(GhostSpotOnPicture, WhereAndAsLargeAsTheBallIsDrawnAtEveryRenderSize) {
  const GuideRect picture{0.0f, 40.0f, 1366.0f, 768.0f};
  const struct {
    float width;
    float height;
  } sizes[] = {{1366.0f, 768.0f}, {455.0f, 256.0f}, {2732.0f, 1536.0f}, {911.0f, 512.0f}, {1360.0f, 760.0f}};
  for (const auto& size : sizes) {
    WorldPtr world = makeBareWorld(b2Vec2_zero);
    world->renderWidth = size.width;
    world->renderHeight = size.height;
    updateScales(*world);
    world->scroll = 120.0f;
    const GhostSpot ball = drawnBall(*world, picture, 861.0f, 265.0f);
    const GhostSpot spot = ghostSpot(*world, world->scroll, picture, 861.0f, 265.0f);
    // A render size rounded to whole pixels is not quite the window's aspect: a tenth of a pixel.
    EXPECT_NEAR(spot.x, ball.x, 0.2f) << size.width;
    EXPECT_NEAR(spot.y, ball.y, 0.2f) << size.width;
    EXPECT_NEAR(spot.radius, ball.radius, 0.1f) << size.width;
    EXPECT_FALSE(spot.aboveView);
  }
  // Far enough above the view's top edge, the whole disc is above it.
  WorldPtr world = makeBareWorld(b2Vec2_zero);
  world->scroll = 120.0f;
  EXPECT_TRUE(ghostSpot(*world, world->scroll, picture, 861.0f, -170.0f).aboveView);
  EXPECT_FALSE(ghostSpot(*world, world->scroll, picture, 861.0f, -160.0f).aboveView);
}

TEST(GhostFade, NearTheBall) {
  const float radius = 45.0f;
  const float reach = 49.0f;
  const struct {
    float distance;
    float fade;
  } cases[] = {{0.0f, 0.0f}, {60.0f, 0.0f}, {94.0f, 0.0f}, {116.5f, 0.5f}, {139.0f, 1.0f}, {400.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(nearBallFade(c.distance, radius, reach), c.fade, 1e-5f) << c.distance;
}

TEST(GhostFade, WhereItsRunEnded) {
  const struct {
    double played;
    float fade;
  } cases[] = {{10.0, 1.0f}, {20.0, 1.0f}, {20.25, 0.75f}, {20.5, 0.5f}, {21.0, 0.0f}, {500.0, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(endFade(c.played, 20.0), c.fade, 1e-5f) << c.played;
}

TEST(GhostMarker, ApartFromTheBallsArrow) {
  const GuideRect picture{0.0f, 0.0f, 1366.0f, 768.0f};
  const struct {
    float ghostX;
    bool arrow;
    float arrowX;
    float markerX;
  } cases[] = {
      {700.0f, false, 700.0f, 700.0f},  {700.0f, true, 400.0f, 700.0f},  {700.0f, true, 710.0f, 684.0f},
      {700.0f, true, 690.0f, 716.0f},   {-50.0f, false, 0.0f, 12.0f},    {5.0f, true, 20.0f, 46.0f},
      {1400.0f, true, 1346.0f, 1320.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(aboveMarkerX(c.ghostX, c.arrow, c.arrowX, picture), c.markerX) << c.ghostX << " " << c.arrowX;
}

}  // namespace

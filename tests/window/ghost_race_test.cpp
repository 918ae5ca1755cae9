// The ghost in the running game: the second run shows the first run's ball where it was
// at the same game time, with the split under the HUD; the setting takes both away.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/window/guide_fixture.h"
#include "ui/core/ghost_look.h"
#include "ui/core/hud_layout.h"

namespace {

class GhostTest : public GuidanceTest {
 protected:
  void SetUp() override {
    GuidanceTest::SetUp();
    gravity = screen->world->physicsWorld->GetGravity();
  }
  // A later run to game time `t`: the ball drops onto the start platform, where the HUD's
  // heights count from, and from there on it is weightless and goes where it is sent,
  // the same way in every run: nothing is thrown at it.
  void playLandedRunTo(double t) {
    screen->world->physicsWorld->SetGravity(gravity);
    introPending = false;
    frames(3);
    silenceSpawners();
    while (!screen->sitting.runLanded && gameTime() < t) frame();
    ASSERT_TRUE(screen->sitting.runLanded) << "not down on the start platform by " << t;
    advanceTo(t);
    screen->world->physicsWorld->SetGravity(b2Vec2_zero);
  }
  void TearDown() override {
    ghostEnabled->setChecked(true);
    GuidanceTest::TearDown();
  }
  void sendBall(const b2Vec2& levelPoint, const b2Vec2& speed) {
    putBallAtLevel(levelPoint.x, levelPoint.y);
    for (b2Body* body : {screen->world->playerMotor->GetBodyB(), screen->world->playerMotor->GetBodyA()})
      body->SetLinearVelocity(speed);
  }
  // The ball as the last frame drew it, in level pixels.
  b2Vec2 drawnBallLevel() const {
    const GameWorld& world = *screen->world;
    const EntriesToDraw& drawn = screen->smoothMotion.drawn;
    for (int32_t i = 0; i < drawn.count; ++i)
      if (drawn.entries[i].subKind == ObjectKind::Player)
        return b2Vec2((drawn.entries[i].x - horizontalOffset(world)) / world.scaleX,
                      drawn.entries[i].y / world.scaleY - drawn.scroll);
    ADD_FAILURE() << "no ball drawn";
    return b2Vec2_zero;
  }
  // Of 64 points round a circle, those that differ between the two pictures.
  static int ringDifferences(const Picture& a, const Picture& b, float x, float y, float radius) {
    int count = 0;
    for (int i = 0; i < 64; ++i) {
      const float angle = static_cast<float>(i) * 6.2831853f / 64.0f;
      const int px = static_cast<int>(std::lround(x + radius * std::cos(angle)));
      const int top = static_cast<int>(std::lround(y + radius * std::sin(angle)));
      const int row = a.height - 1 - top;
      if (a.contains(px, row)) count += !(a.at(px, row) == b.at(px, row));
    }
    return count;
  }

  // How strongly the ghost's ring stands out: the mean colour difference at 64 points round it.
  static double ringContrast(const Picture& a, const Picture& b, float x, float y, float radius) {
    int total = 0;
    for (int i = 0; i < 64; ++i) {
      const float angle = static_cast<float>(i) * 6.2831853f / 64.0f;
      const int px = static_cast<int>(std::lround(x + radius * std::cos(angle)));
      const int row = a.height - 1 - static_cast<int>(std::lround(y + radius * std::sin(angle)));
      if (!a.contains(px, row)) continue;
      const Rgb p = a.at(px, row);
      const Rgb q = b.at(px, row);
      total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return total / 64.0;
  }

  b2Vec2 gravity{};
  // Above the start platform, where the ball is sent from.
  const b2Vec2 start{900.0f, 275.0f};
  const b2Vec2 velocity{-1.0f, -0.6f};  // metres a second: right and up on the picture
};

TEST_F(GhostTest, SecondRunShowsTheFirstRunsBallAtTheSameGameTime) {
  // High up the view, so that both runs climb as high as the split needs and the first
  // run's ball still shows whole at the top; the second run climbs beside the first's
  // path, clear of its ghost.
  const auto highStart = [&](float dx) {
    return b2Vec2(start.x + dx, screen->world->levelHeight - (screen->sitting.runStartHeight + 340.0f));
  };
  playLandedRunTo(26.0);
  EXPECT_FALSE(ghostShown(screen->ghostRace)) << "the first run has no ghost";
  sendBall(highStart(-300.0f), velocity);
  advanceTo(28.7);
  const b2Vec2 firstRun = drawnBallLevel();

  screen->requestReset();
  playLandedRunTo(26.0);
  ASSERT_TRUE(ghostShown(screen->ghostRace));
  sendBall(highStart(-450.0f), b2Vec2_zero);
  advanceTo(26.5);  // half a second late
  sendBall(drawnBallLevel(), velocity);
  advanceTo(28.7);
  const Picture with = windowShot();
  ghostEnabled->setChecked(false);
  const Picture without = windowShot();

  const GhostSpot spot =
      ghostSpot(*screen->world, screen->smoothMotion.drawn.scroll, pictureArea(), firstRun.x, firstRun.y);
  const float ring = spot.radius - 1.5f;
  const int onRing = ringDifferences(with, without, spot.x, spot.y, ring);
  EXPECT_GE(onRing, 48) << "the ghost's ring round (" << spot.x << ", " << spot.y << "), radius " << ring
                        << ", where the first run's ball was at level (" << firstRun.x << ", " << firstRun.y << ")";
  // Eight pixels off, the ring is not there: the ghost stands where the ball was, not near it.
  for (const float dx : {-8.0f, 8.0f})
    EXPECT_LT(ringDifferences(with, without, spot.x + dx, spot.y, ring), 24) << dx;

  const GuideRect split = hudSplitLine(hudLayout(screen->width(), true));
  EXPECT_GT(differingPixels(with, without, split), 100) << "the split's line goes with the ghost";
  const SplitFigure figure = splitFigure(screen->ghostRace.split, screen->ghostRace.choice.best);
  // A loose object thrown into either ball's way changes by how much, not which side.
  EXPECT_EQ(figure.sign, SplitSign::Behind) << "\"" << splitText(figure) << "\" at a climb of "
                                            << screen->ghostRace.split.climb << " against the ghost's "
                                            << screen->ghostRace.choice.best.bestClimb;
}

TEST_F(GhostTest, PausedTheGhostStandsStill) {
  playLandedRunTo(26.0);
  sendBall(start, velocity);
  advanceTo(29.0);
  screen->requestReset();
  playLandedRunTo(26.0);
  sendBall(start, b2Vec2_zero);
  sendBall(b2Vec2(start.x - 300.0f, start.y), b2Vec2_zero);  // clear of the ghost
  advanceTo(27.0);
  screen->togglePause();
  const Picture first = windowShot();
  frames(30);
  const Picture later = windowShot();
  ghostEnabled->setChecked(false);
  const Picture none = windowShot();
  screen->togglePause();
  const GuideRect picture = pictureArea();
  EXPECT_EQ(differingPixels(first, later, picture), 0) << "paused, nothing moves";
  EXPECT_GT(differingPixels(first, none, picture), 100) << "the ghost is drawn while paused";
}

// Where the ball stands on the ghost, the ghost gives way: it never covers the ball or its
// charges, and it comes back by degrees as the ball moves off it.
TEST_F(GhostTest, TheGhostFadesAwayWhereTheBallIsOnIt) {
  const b2Vec2 still = start;
  playLandedRunTo(26.0);
  sendBall(still, b2Vec2_zero);  // the ghost will stand there
  advanceTo(31.0);
  screen->requestReset();
  playLandedRunTo(26.0);
  ASSERT_TRUE(ghostShown(screen->ghostRace));

  struct Case {
    const char* name;
    float apart;  // level pixels from the ghost's centre to the ball's
  };
  // The ghost's disc touches the ball's square until they are its radius and the square's
  // half apart; from there it comes back over one radius more.
  const Case cases[] = {{"on the ball", 0.0f},
                        {"touching the ball", kBallReach + 0.8f * kGhostRadius},
                        {"half way back", kBallReach + 1.5f * kGhostRadius},
                        {"clear of the ball", 300.0f}};
  double contrast[4] = {};
  double t = 27.0;
  for (int i = 0; i < 4; ++i) {
    sendBall(b2Vec2(still.x - cases[i].apart, still.y), b2Vec2_zero);
    advanceTo(t += 0.2);
    const Picture with = windowShot();
    ghostEnabled->setChecked(false);
    const Picture without = windowShot();
    ghostEnabled->setChecked(true);
    const GhostSpot spot =
        ghostSpot(*screen->world, screen->smoothMotion.drawn.scroll, pictureArea(), still.x, still.y);
    contrast[i] = ringContrast(with, without, spot.x, spot.y, spot.radius - 1.5f);
    if (i < 2) {
      const float r = spot.radius + 4.0f;
      EXPECT_EQ(differingPixels(with, without, {spot.x - r, spot.y - r, 2.0f * r, 2.0f * r}), 0)
          << cases[i].name << ": the ghost shows round (" << spot.x << ", " << spot.y << "), its ring differing by "
          << contrast[i] << " on the mean";
    }
  }
  EXPECT_GT(contrast[3], 30.0) << "clear of the ball, the ghost shows";
  EXPECT_GT(contrast[2], 0.2 * contrast[3]) << cases[2].name << ": the ghost shows again";
  EXPECT_LT(contrast[2], 0.8 * contrast[3]) << cases[2].name << ": fainter than clear of the ball";
}

// Its run ended before this one: it fades where it ended and leaves a mark there.
TEST_F(GhostTest, EndedGhostLeavesAMark) {
  playLandedRunTo(26.0);
  sendBall(start, velocity);
  advanceTo(27.0);
  screen->requestReset();  // the ghost's run ends a second into play
  playLandedRunTo(26.0);
  const b2Vec2 end(screen->ghostRace.choice.best.samples.back().x, screen->ghostRace.choice.best.samples.back().y);
  sendBall(b2Vec2(start.x - 300.0f, start.y), b2Vec2_zero);
  advanceTo(29.0);
  const Picture with = windowShot();
  ghostEnabled->setChecked(false);
  const Picture without = windowShot();
  const GhostSpot spot = ghostSpot(*screen->world, screen->smoothMotion.drawn.scroll, pictureArea(), end.x, end.y);
  EXPECT_LT(ringDifferences(with, without, spot.x, spot.y, spot.radius - 1.5f), 8) << "faded out";
  EXPECT_GT(differingPixels(with, without, {spot.x - 8.0f, spot.y - 8.0f, 16.0f, 16.0f}), 20)
      << "the mark at (" << spot.x << ", " << spot.y << ")";
}

}  // namespace

namespace {

TEST_F(GhostTest, SettingRowAfterTheMusicOnAtStartAndKeptOverReset) {
  const auto& cells = settingsGrid->children();
  int ghostRow = -1;
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto* label = dynamic_cast<const nanogui::Label*>(cells[i]);
    if (label != nullptr && label->caption() == "Ghost :") ghostRow = static_cast<int>(i);
  }
  ASSERT_GE(ghostRow, 2);
  const auto* before = dynamic_cast<const nanogui::Label*>(cells[ghostRow - 2]);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->caption(), "Music :");
  ASSERT_EQ(static_cast<size_t>(ghostRow + 1), cells.size() - 1) << "the last row";
  EXPECT_EQ(cells[ghostRow + 1], ghostEnabled);
  EXPECT_TRUE(ghostEnabled->checked());
  EXPECT_FALSE(ghostEnabled->tooltip().empty());
  // Every cell fits the window.
  for (const nanogui::Widget* cell : cells)
    EXPECT_LE(cell->absolutePosition().y() + cell->height(),
              settingsWindow->absolutePosition().y() + settingsWindow->height())
        << "a cell below the window's bottom edge";
  playLaterRunTo(26.0);
  ghostEnabled->setChecked(false);
  screen->requestReset();
  frames(3);
  EXPECT_FALSE(ghostEnabled->checked()) << "a reset keeps the player's choice";
}

}  // namespace

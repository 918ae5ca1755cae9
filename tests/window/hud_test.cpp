// The HUD in the window's top-right corner: the shaft's meter follows the ball's
// height, the best figures of the sitting keep the better run and die with the program,
// and the lose dialog has the height reached beside it.
#include <algorithm>
#include <cmath>

#include "tests/window/event_helpers.h"
#include "tests/window/guide_fixture.h"
#include "ui/core/intro_countdown.h"
#include "ui/hud.h"
#include "ui/intro_overlay.h"
#include "ui/run_end_guide.h"

namespace {

class HudTest : public GuidanceTest {
 protected:
  HudLayout layout() const { return hudLayout(screen->width()); }

  // The goal's height above the floor line, from the goal bodies themselves.
  float goalHeight() {
    float highest = 0.0f;
    GameWorld& world = *screen->world;
    for (b2Body* goal : objectBodies(world, [](const BodyTag& t) { return isGoal(t.kind); }))
      highest = std::max(highest, std::fabs(world.pixelsPerMetre * goal->GetWorldCenter().y - world.levelHeight));
    return highest;
  }
  // Puts the ball `climb` level pixels above where the run started.
  void liftBall(float climb) {
    GameWorld& world = *screen->world;
    putBallAtLevel(ballLevelX(), world.levelHeight - (screen->sitting.runStartHeight + climb));
  }

  // The middle of the ball's marker on the meter (window rows from the top), from its amber.
  double markerY(const Picture& p) const {
    const GuideRect& meter = layout().meter;
    const GuideRect column{meter.x - 13.0f, meter.y - 8.0f, 10.0f, meter.height + 16.0f};
    double rows = 0.0;
    int count = 0;
    forEachPixel(p, column, [&](int x, int y) {
      const Rgb c = p.at(x, y);
      if (c.r < 200 || c.g < 100 || c.g > 200 || c.b > 90) return;
      rows += p.height - 1 - y;
      ++count;
    });
    EXPECT_GT(count, 20) << "no marker";
    return count > 0 ? rows / count : 0.0;
  }

  // The HUD's figure lines as they would read with these best figures.
  Picture withBests(bool hasBestHeight, float bestHeight, bool hasBestWin, float bestWinTime) {
    SittingRecord record = screen->sitting;
    record.hasBestHeight = hasBestHeight;
    record.bestHeight = bestHeight;
    record.hasBestWin = hasBestWin;
    record.bestWinTime = bestWinTime;
    return gameShotWith([&](const GuideCanvas& canvas) { drawHud(canvas, layout(), {&record, 0.0f, 1.0f, 0.0f, 0.0f}); });
  }
  int bestLinesDiffering(const Picture& a, const Picture& b) const {
    return differingPixels(a, b, hudLine(layout(), 2)) + differingPixels(a, b, hudLine(layout(), 3));
  }

  static GuideRect rectOf(const nanogui::Widget& widget) {
    const nanogui::Vector2i at = widget.absolutePosition();
    return {static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(widget.width()),
            static_cast<float>(widget.height())};
  }

  void winAt(double t) {
    advanceTo(t);
    playerWon = true;
    frame(0.05);
    ASSERT_TRUE(screen->winDialogShown);
  }
  void nextRun() {
    screen->requestReset();
    frames(2);
  }
};

TEST_F(HudTest, TheMeterMovesWithTheBallsHeightAlongTheShaft) {
  playLaterRunTo(27.0);
  const float climb = goalHeight() - screen->sitting.runStartHeight;
  ASSERT_GT(climb, 2000.0f);
  liftBall(400.0f);
  const double low = markerY(windowShot());
  liftBall(1000.0f);
  const double high = markerY(windowShot());
  EXPECT_NEAR(low - high, 600.0 / climb * layout().meter.height, 1.5) << "600 level pixels up the shaft";
}

TEST_F(HudTest, BestFiguresKeepTheBetterOfTwoRuns) {
  playLaterRunTo(27.0);
  liftBall(1000.0f);
  windowShot();
  liftBall(100.0f);
  nextRun();
  advanceTo(28.0);
  liftBall(400.0f);
  Picture shown = windowShot();
  EXPECT_FLOAT_EQ(screen->sitting.bestHeight, 1000.0f);
  EXPECT_EQ(bestLinesDiffering(shown, withBests(true, 1000.0f, false, 0.0f)), 0) << "12.5 m, no win yet";

  winAt(40.5);
  nextRun();
  winAt(35.2);
  nextRun();
  winAt(45.0);
  shown = windowShot();
  EXPECT_NEAR(screen->sitting.bestWinTime, 10.25, 1e-3) << "the win's frame, as time played";
  EXPECT_EQ(bestLinesDiffering(shown, withBests(true, 1000.0f, true, 10.25f)), 0) << "the shorter win, 10 s";
  EXPECT_GT(bestLinesDiffering(shown, withBests(true, 1000.0f, true, 15.5f)), 20);
}

TEST_F(HudTest, BestFiguresAreGoneAfterARestart) {
  playLaterRunTo(27.0);
  liftBall(1000.0f);
  winAt(30.0);
  ASSERT_TRUE(screen->sitting.hasBestWin);

  // The program's one screen again, as a new start builds it.
  screen->decRef();
  screen = new GameScreen();
  screen->incRef();
  screen->clock = testclock::read;
  playLaterRunTo(27.0);  // the ball has landed
  EXPECT_FLOAT_EQ(screen->sitting.bestHeight, 0.0f);
  EXPECT_FALSE(screen->sitting.hasBestWin);
  EXPECT_EQ(bestLinesDiffering(windowShot(), withBests(true, 0.0f, false, 0.0f)), 0);
}

TEST_F(HudTest, TheLoseDialogHasTheHeightReachedAndTheTimePlayedBesideIt) {
  playLaterRunTo(27.0);
  liftBall(720.0f);
  windowShot();
  liftBall(-200.0f);
  playerLost = true;
  frame(0.05);
  const std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
  ASSERT_EQ(dialogs.size(), 1u);
  const GuideRect dialog = rectOf(*dialogs[0]);
  const Picture shown = windowShot();
  const auto reached = [&](float height, int seconds) {
    return gameShotWith([&](const GuideCanvas& canvas) { drawLoseFigures(canvas, dialog, height, seconds); });
  };
  EXPECT_EQ(differingPixels(shown, reached(720.0f, 2), reachedPlate(dialog)), 0) << "9.0 m, 2 s";
  EXPECT_GT(differingPixels(shown, reached(640.0f, 2), reachedPlate(dialog)), 20);
  EXPECT_GT(differingPixels(shown, reached(720.0f, 27), reachedPlate(dialog)), 20) << "not the game time";
  // Closed, the dialog takes the figures with it and the picture says how to go on.
  input::clickOn(*screen, shown::buttonIn(dialogs[0], "OK"));
  frame(0.05);
  const Picture hint = gameShotWith([&](const GuideCanvas& canvas) { drawRestartHint(canvas, pictureArea()); });
  EXPECT_EQ(differingPixels(windowShot(), hint, reachedPlate(dialog)), 0);
}

// The win dialog's time counts the game time before play; the note under it gives the
// time played and says so. Closed, the picture says how to climb again until Reset.
TEST_F(HudTest, AWinIsToldAsTimePlayedAndTheHintStaysUntilReset) {
  playLaterRunTo(27.0);
  winAt(40.0);
  const std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
  ASSERT_EQ(dialogs.size(), 1u);
  const GuideRect dialog = rectOf(*dialogs[0]);
  const auto note = [&](int seconds) {
    return gameShotWith([&](const GuideCanvas& canvas) { drawWinNote(canvas, dialog, seconds); });
  };
  Picture shown = windowShot();
  // The note lies where the hint would: matching the note alone, it has no hint over it.
  const GuideRect hintPanel = restartHintPanel(pictureArea());
  const GuideRect plate = winNotePlate(dialog);
  ASSERT_TRUE(plate.y < hintPanel.bottom() && hintPanel.y < plate.bottom() && plate.x < hintPanel.right() &&
              hintPanel.x < plate.right());
  EXPECT_EQ(differingPixels(shown, note(15), plate), 0) << "40.05 s of game time is 15 s played";
  EXPECT_GT(differingPixels(shown, note(40), plate), 20);

  input::clickOn(*screen, shown::buttonIn(dialogs[0], "OK"));
  const Picture hint = gameShotWith([&](const GuideCanvas& canvas) { drawRestartHint(canvas, pictureArea()); });
  for (int i = 0; i < 3; ++i) {
    frame(0.5);
    EXPECT_EQ(differingPixels(windowShot(), hint, hintPanel), 0) << "frame " << i << " after OK";
  }
  input::clickOn(*screen, resetButton);
  frames(2);
  shown = windowShot();
  EXPECT_EQ(differingPixels(shown, gameShot(), hintPanel), 0) << "gone with the reset";
}

// At "Go!" in the first run, and from the first frame of every later run, while the ball
// still drops onto the start platform: 0 s and 0.0 m.
TEST_F(HudTest, TheStartOfPlayReadsNoTimeAndNoHeight) {
  const auto figures = [&](double gameTime, float height) {
    SittingRecord record;
    record.gameTime = gameTime;
    return gameShotWith([&](const GuideCanvas& canvas) { drawHud(canvas, layout(), {&record, height, 1.0f, 0.0f, 0.0f}); });
  };
  const auto differing = [&](const Picture& a, const Picture& b) {
    return differingPixels(a, b, hudLine(layout(), 0)) + differingPixels(a, b, hudLine(layout(), 1));
  };
  for (const bool firstRun : {true, false}) {
    if (firstRun)
      playFirstRunTo(25.0);
    else
      playLaterRunTo(25.1);
    for (const double t : {gameTime(), 25.3, 25.9}) {
      advanceTo(t);
      const Picture shown = windowShot();
      EXPECT_EQ(differing(shown, figures(25.0, 0.0f)), 0) << (firstRun ? "first" : "later") << " run at " << t;
      EXPECT_GT(differing(shown, figures(26.0, 0.0f)), 20) << "1 s";
      EXPECT_GT(differing(shown, figures(25.0, 8.0f)), 20) << "0.1 m";
    }
    screen->requestReset();
  }
}

// The start platform is the same in every run: where the ball first lands is where the
// first run's ball rests, and a jump in the air before it lands sets no best height.
TEST_F(HudTest, HeightCountsFromTheStartPlatformAndNotFromAJumpBeforeLanding) {
  playFirstRunTo(25.0);
  ASSERT_TRUE(screen->sitting.runLanded);
  const float resting = screen->sitting.runStartHeight;
  screen->requestReset();
  introPending = false;
  frame();
  ASSERT_FALSE(screen->sitting.runLanded) << "placed in the air";
  EXPECT_GT(screen->sitting.runStartHeight, resting + 160.0f) << "the spawn point is metres above the platform";
  // A throw that knocks the landed ball up would be a climb of its own.
  silenceSpawners();
  frame();
  ASSERT_TRUE(input::key(*screen, GLFW_KEY_SPACE, GLFW_PRESS));
  const double jumpedAt = gameTime();
  const float spawnY = screen->world->playerY;
  float topY = spawnY;  // metres, y down
  // The flight and the second after it are drawn small: only the HUD at the end is looked at.
  fastForward(
      [&] {
        topY = std::min(topY, screen->world->playerY);
        return !screen->sitting.runLanded && gameTime() < jumpedAt + 5.0;
      },
      1.0 / 60.0);
  ASSERT_TRUE(screen->sitting.runLanded) << "not down after 5 s";
  EXPECT_LT(topY, spawnY - 1.0f) << "the jump carried the ball a metre above the spawn point";
  EXPECT_NEAR(screen->sitting.runStartHeight, resting, 2.0f) << "landed where the first run's ball rests";
  const double landedAt = gameTime();
  fastForward([&] { return gameTime() < landedAt + 1.0; }, 1.0 / 60.0);
  EXPECT_LT(screen->sitting.bestHeight, 4.0f) << "the jump in the air is no climb";
  EXPECT_EQ(differingPixels(windowShot(), withBests(true, 0.0f, false, 0.0f), hudLine(layout(), 2)), 0)
      << "best height 0.0 m";
}

// Paused, the picture is the pause's with the controls over it: no countdown, no figures, no cues.
TEST_F(HudTest, NothingOfTheRunIsDrawnWhilePaused) {
  const auto drawnWhilePaused = [&](const GuideRect& where, const std::function<void(const GuideCanvas&)>& paused) {
    EXPECT_GT(differingPixels(windowShot(), gameShot(), where), 1000) << "drawn while running";
    screen->togglePause();
    frame(0.05);
    const int drawn = differingPixels(windowShot(), gameShotWith(paused), where);
    screen->togglePause();
    frame(0.05);
    return drawn;
  };
  const auto controls = [&](const GuideCanvas& canvas) { drawPausedControls(canvas, introPanel(pictureArea()), false); };
  playFirstRunTo(10.0);
  EXPECT_EQ(drawnWhilePaused(introPanel(pictureArea()), controls), 0) << "the controls, not the countdown";
  playLaterRunTo(28.0);
  EXPECT_EQ(drawnWhilePaused(layout().panel, [](const GuideCanvas&) {}), 0) << "the HUD";
}

// The ball in the top-right corner, under the HUD: it and its charges show through the
// panel, which covers them whole while the ball is away.
TEST_F(HudTest, TheBallShowsThroughThePanelOverIt) {
  playLaterRunTo(28.0);
  silenceSpawners();
  const GuideRect panel = layout().panel;
  const GuideRect picture = pictureArea();
  GameWorld& world = *screen->world;
  // The ball's disc inside the panel, as (pixels, their mean colour gap to the picture alone).
  const float radius = 0.5f * playerDiameter * world.scaleY * picture.height / world.renderHeight;
  const float x = panel.x + panel.width * 0.5f;
  const float y = panel.y + panel.height * 0.5f;
  const auto meanGap = [&](const Picture& a, const Picture& b) {
    double gap = 0.0;
    int count = 0;
    forEachPixel(a, panel, [&](int px, int row) {
      const float dx = static_cast<float>(px) + 0.5f - x;
      const float dy = static_cast<float>(a.height - 1 - row) + 0.5f - y;
      if (dx * dx + dy * dy > radius * radius) return;
      gap += colourDistance(a.at(px, row), b.at(px, row));
      ++count;
    });
    return count > 0 ? gap / count : 0.0;
  };
  putBallAtPicturePoint(x, y);
  const Picture shown = windowShot();
  const Picture ballAlone = gameShot();
  SittingRecord record = screen->sitting;
  const Picture covered =
      gameShotWith([&](const GuideCanvas& canvas) { drawHud(canvas, layout(), {&record, 0.0f, 1.0f, 0.0f, 0.0f}); });
  const double through = meanGap(shown, ballAlone);
  const double whole = meanGap(covered, ballAlone);
  EXPECT_GT(whole, 150.0) << "a whole panel hides the ball";
  EXPECT_LT(through, 0.4 * whole) << "the ball shows through: mean colour gap " << through << " to the ball alone, "
                                  << whole << " under a whole panel";

  // Away in the picture's middle, the panel is whole again.
  putBallAtPicturePoint(picture.x + picture.width * 0.5f, picture.y + picture.height * 0.6f);
  const Picture away = windowShot();
  const Picture awayCovered =
      gameShotWith([&](const GuideCanvas& canvas) { drawHud(canvas, layout(), {&record, 0.0f, 1.0f, 0.0f, 0.0f}); });
  const GuideRect inside{panel.x + 2.0f, panel.bottom() - 12.0f, panel.width - 4.0f, 10.0f};
  EXPECT_EQ(differingPixels(away, awayCovered, inside), 0) << "the panel's empty foot, whole";
}

}  // namespace

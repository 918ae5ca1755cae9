// The introduction told in words over the picture: "Get ready" with the whole seconds
// left and the controls, "Go!" as play starts, then nothing; and nothing in a later run.
// Each picture is compared with the game's own picture and the overlay drawn over it, and
// the lines the player must read are found by their words.
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/drawn_words.h"
#include "tests/window/guide_fixture.h"
#include "ui/intro_overlay.h"

namespace {

class IntroOverlayTest : public GuidanceTest {
 protected:
  Picture withOverlay(const IntroOverlay& overlay) {
    const GuideRect area = pictureArea();
    return gameShotWith([&](const GuideCanvas& canvas) { drawIntroOverlay(canvas, area, overlay); });
  }
  Picture gettingReady(int seconds) {
    IntroOverlay overlay;
    overlay.phase = IntroPhase::GetReady;
    overlay.secondsLeft = seconds;
    return withOverlay(overlay);
  }
  GuideRect panel() const { return introPanel(pictureArea()); }
};

struct CountdownCase {
  double gameTime;
  int secondsLeft;
};

void PrintTo(const CountdownCase& c, std::ostream* os) { *os << "game time " << c.gameTime; }

class CountdownOverlayTest : public IntroOverlayTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownOverlayTest, ShowsGetReadyWithTheWholeSecondsLeft) {
  playFirstRunTo(GetParam().gameTime);
  const Picture shown = windowShot();
  EXPECT_GT(differingPixels(shown, gameShot(), panel()), 2000) << "an overlay over the picture";
  for (int seconds = 1; seconds <= 25; ++seconds) {
    const int differing = differingPixels(shown, gettingReady(seconds), panel());
    if (seconds == GetParam().secondsLeft)
      EXPECT_EQ(differing, 0) << seconds << " seconds";
    else
      EXPECT_GT(differing, 40) << seconds << " seconds would read otherwise";
  }
}

INSTANTIATE_TEST_SUITE_P(Guidance, CountdownOverlayTest,
                         ::testing::Values(CountdownCase{2.0, 23}, CountdownCase{20.0, 5}),
                         [](const ::testing::TestParamInfo<CountdownCase>& paramInfo) {
                           return "At" + std::to_string(static_cast<int>(paramInfo.param.gameTime));
                         });

struct LineCase {
  const char* what;
  std::vector<const char*> words;  // each somewhere in the one line, either case
};

// What the player must learn before play, whatever the words: the button that fires the blast,
// and what the blast does to the spawners. Each line is found by its words among those the
// frame drew, and must show in the window where it was drawn, inside the panel.
TEST_F(IntroOverlayTest, TellsWhichButtonBlastsAndWhatABlastDoesToSpawners) {
  playFirstRunTo(2.0);
  Picture shown;
  const std::vector<DrawnWords> drawn = wordsDrawnBy([&] { shown = windowShot(); });
  const Picture game = gameShot();
  std::ostringstream seen;
  for (const DrawnWords& words : drawn) seen << " \"" << words.text << "\"";
  const GuideRect area = panel();
  const LineCase lines[] = {{"the button", {"click", "blast"}}, {"the spawners", {"blast", "spawner"}}};
  for (const LineCase& line : lines) {
    const DrawnWords* found = nullptr;
    for (const DrawnWords& words : drawn) {
      bool holdsAll = true;
      for (const char* word : line.words) holdsAll = holdsAll && holdsWords(words.text, word);
      if (holdsAll) found = &words;
    }
    ASSERT_NE(found, nullptr) << "no line about " << line.what << " among the words drawn:" << seen.str();
    const GuideRect& box = found->box;
    EXPECT_TRUE(box.x >= area.x && box.right() <= area.right() && box.y >= area.y && box.bottom() <= area.bottom())
        << "\"" << found->text << "\" at (" << box.x << ", " << box.y << ") " << box.width << " x " << box.height
        << ", outside the panel";
    const int lit = differingPixels(shown, game, box);
    EXPECT_GT(lit, 0.1 * box.width * box.height)
        << "\"" << found->text << "\": " << lit << " pixels of its " << box.width << " x " << box.height
        << " box show over the game's picture";
  }
}

TEST_F(IntroOverlayTest, SaysGoAsPlayStarts) {
  playFirstRunTo(25.3);
  IntroOverlay go;
  go.phase = IntroPhase::Go;
  go.fade = 0.7f;
  const Picture shown = windowShot();
  EXPECT_GT(differingPixels(shown, gameShot(), panel()), 1000);
  EXPECT_LE(differingPixels(shown, withOverlay(go), panel()), 20);
}

TEST_F(IntroOverlayTest, IsGoneOncePlayHasRun) {
  playFirstRunTo(30.0);
  EXPECT_EQ(differingPixels(windowShot(), gameShot(), panel()), 0);
}

TEST_F(IntroOverlayTest, ALaterRunShowsNone) {
  playFirstRunTo(26.5);
  screen->requestReset();
  frames(2);
  advanceTo(25.3);
  ASSERT_NEAR(gameTime(), 25.3, 1e-9);
  EXPECT_EQ(differingPixels(windowShot(), gameShot(), panel()), 0) << "neither the countdown nor \"Go!\"";
}

// Drawn at the window's resolution, the words are the same at every render scale and
// quality: the lit cores of the letters sit on the same pixels.
TEST_F(IntroOverlayTest, ReadsTheSameAtEveryScaleAndQuality) {
  playFirstRunTo(12.0);
  const auto letterCores = [&] {
    const Picture p = windowShot();
    std::vector<bool> cores;
    forEachPixel(p, panel(), [&](int x, int y) {
      const Rgb c = p.at(x, y);
      cores.push_back(std::min({c.r, c.g, c.b}) >= 235);
    });
    return cores;
  };
  const std::vector<bool> standard = letterCores();
  ASSERT_GT(std::count(standard.begin(), standard.end(), true), 400);
  for (const auto& [scale, quality] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 4}, std::pair{2, 3}}) {
    SCOPED_TRACE("scale " + std::to_string(scale) + ", quality " + std::to_string(quality));
    resolutionScale->setSelectedIndex(scale);
    qualityLevel->setSelectedIndex(quality);
    frame(0.0);
    const std::vector<bool> cores = letterCores();
    int moved = 0;
    for (size_t i = 0; i < cores.size(); ++i) moved += cores[i] != standard[i];
    EXPECT_LE(moved, 10);
  }
}

// Paused, the controls keep clear of the ball: under them, it would be out of sight.
TEST_F(IntroOverlayTest, PausedControlsMoveBelowABallUnderThem) {
  playLaterRunTo(28.0);
  silenceSpawners();
  GameWorld& world = *screen->world;
  const GuideRect top = panel();
  putBallAtRender(world.renderWidth * 0.5f, (top.y + top.height * 0.5f) / pictureArea().height * world.renderHeight);
  screen->togglePause();
  frame(0.05);
  const Picture shown = windowShot();
  const Picture bare = gameShot();
  const GuideRect lower{top.x, pictureArea().bottom() - top.bottom(), top.width, top.height};
  EXPECT_EQ(differingPixels(shown, bare, top), 0) << "nothing over the ball";
  EXPECT_GT(differingPixels(shown, bare, lower), 2000) << "the controls under the pause sign";
}

}  // namespace

// The dialogs a run's end and a refused Reset open: whole and centred in the window at
// every size and through every resize, answered by Return as by a click on OK, and over
// the settings window with the figures that go with them.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/drawn_words.h"
#include "tests/window/event_helpers.h"
#include "tests/window/guide_fixture.h"
#include "ui/core/intro_countdown.h"
#include "ui/core/run_end_layout.h"

namespace {

const nanogui::Vector2i kTiny{50, 50};
const nanogui::Vector2i kSmall{640, 480};
const nanogui::Vector2i kLaptop{1366, 768};
const nanogui::Vector2i kLarge{3840, 2160};

std::string sizeText(const nanogui::Vector2i& size) {
  return std::to_string(size.x()) + " x " + std::to_string(size.y());
}

// How a dialog comes to be opened.
struct DialogKind {
  const char* name;
  std::function<void(GameScreen&)> open;
};

const DialogKind kDialogKinds[] = {
    {"lose", [](GameScreen&) { playerLost = true; }},
    {"win", [](GameScreen&) { playerWon = true; }},
    {"unpause first",
     [](GameScreen& s) {
       s.togglePause();
       s.requestReset();
     }},
};

PadState restingPad(double /*gameTime*/) {
  PadState pad;
  pad.present = true;
  return pad;
}

enum class Scene { Introduction, Paused, PausedWithAPad, Lost, ClimbAgain };

std::string sceneName(Scene scene) {
  const char* const names[] = {"Introduction", "Paused", "PausedWithAPad", "Lost", "ClimbAgain"};
  return names[static_cast<int>(scene)];
}

void PrintTo(Scene scene, std::ostream* os) { *os << sceneName(scene); }

class OpenDialogsTest : public GuidanceTest {
 protected:
  // The first run's introduction; a later run paused, with a pad or without; a lost run,
  // its dialog open or closed.
  void play(Scene scene) {
    if (scene == Scene::PausedWithAPad) screen->pad.read = restingPad;
    if (scene == Scene::Introduction) {
      playFirstRunTo(9.2);
      return;
    }
    playLaterRunTo(28.0);
    if (scene == Scene::Lost || scene == Scene::ClimbAgain)
      playerLost = true;
    else
      screen->togglePause();
    frame(0.05);
    if (scene != Scene::ClimbAgain) return;
    for (nanogui::MessageDialog* dialog : shown::dialogs(*screen)) input::clickOn(*screen, shown::buttonIn(dialog, "OK"));
    frame(0.05);
  }
  // Where the scene's words stand over the picture.
  GuideRect wordsArea(Scene scene) const {
    return scene == Scene::ClimbAgain ? restartHintPanel(pictureArea()) : introPanel(pictureArea());
  }

  // As a player's drag on the window's edge: the window system resizes it and tells the
  // toolkit, which takes the new size from that event.
  void resizeTo(const nanogui::Vector2i& size) {
    glfwSetWindowSize(screen->glfwWindow(), size.x(), size.y());
    const double until = glfwGetTime() + 10.0;
    while (screen->size() != size && glfwGetTime() < until) glfwWaitEventsTimeout(0.05);
    ASSERT_EQ(screen->size(), size) << "the toolkit still has " << sizeText(screen->size());
    frame();
  }

  void open(const DialogKind& kind) {
    kind.open(*screen);
    frame();
    ASSERT_EQ(shown::dialogs(*screen).size(), 1u) << kind.name;
  }

  // Whole and centred where the window can hold it; where it cannot, from the window's
  // edge, its title in reach.
  static void expectWholeAndCentred(const nanogui::Widget& dialog, const nanogui::Vector2i& window) {
    const nanogui::Vector2i at = dialog.absolutePosition();
    for (int axis = 0; axis < 2; ++axis) {
      SCOPED_TRACE(std::string(axis == 0 ? "across" : "down") + ", dialog at " + std::to_string(at[axis]) + " size " +
                   std::to_string(dialog.size()[axis]) + ", window " + sizeText(window));
      if (dialog.size()[axis] > window[axis]) {
        EXPECT_EQ(at[axis], 0);
        continue;
      }
      EXPECT_GE(at[axis], 0);
      EXPECT_LE(at[axis] + dialog.size()[axis], window[axis]);
      EXPECT_LE(std::abs(2 * at[axis] + dialog.size()[axis] - window[axis]), 1) << "centred";
    }
  }

  // The texts the guidance paints over the picture in one frame, as the player reads them.
  std::string wordsRead() {
    std::string all;
    for (const DrawnWords& words : wordsDrawnBy([&] { windowShot(); })) all += words.text + " | ";
    return all;
  }
};

struct ResizeCase {
  const char* name;
  std::vector<nanogui::Vector2i> sizes;  // opened at the first, then resized through the rest
};

class DialogThroughResizes : public OpenDialogsTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(DialogThroughResizes, StaysWholeAndCentred) {
  playLaterRunTo(26.0);
  qualityLevel->setSelectedIndex(0);
  for (const DialogKind& kind : kDialogKinds) {
    SCOPED_TRACE(kind.name);
    // The picture is drawn small, a run's reset or not: only the dialog's place is looked at.
    resolutionScale->setSelectedIndex(0);
    resizeTo(GetParam().sizes.front());
    open(kind);
    for (const nanogui::Vector2i& size : GetParam().sizes) {
      resizeTo(size);
      for (nanogui::MessageDialog* dialog : shown::dialogs(*screen)) expectWholeAndCentred(*dialog, size);
    }
    for (nanogui::MessageDialog* dialog : shown::dialogs(*screen)) dialog->dispose();
    if (screen->paused) screen->togglePause();
    screen->requestReset();
    frame();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DialogThroughResizes,
    ::testing::Values(ResizeCase{"OpenedTinyThenGrown", {kTiny, kLaptop, kSmall, kLarge, kTiny, kLaptop}},
                      ResizeCase{"OpenedAtTheStartSizeThenShrunk", {kLaptop, kSmall, kTiny, kLarge, kLaptop}},
                      ResizeCase{"OpenedSmall", {kSmall, kLarge, kSmall}},
                      ResizeCase{"OpenedLarge", {kLarge, kTiny, kSmall, kLarge}}),
    [](const ::testing::TestParamInfo<ResizeCase>& paramInfo) { return std::string(paramInfo.param.name); });

// Lost while the window was tiny, then grown: the dialog's OK and then Reset take clicks.
TEST_F(OpenDialogsTest, ResetWorksOnceTheDialogIsBackInView) {
  playLaterRunTo(26.0);
  resizeTo(kTiny);
  playerLost = true;
  frame();
  resizeTo(kLaptop);
  const std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
  ASSERT_EQ(dialogs.size(), 1u);
  input::clickOn(*screen, shown::buttonIn(dialogs[0], "OK"));
  EXPECT_TRUE(shown::dialogs(*screen).empty()) << "OK, clicked where the grown window shows it";
  input::clickOn(*screen, resetButton);
  EXPECT_TRUE(screen->resetRequested);
  frame();
  EXPECT_FALSE(playerLost) << "a new run";
}

// A dialog the player drags elsewhere stays there until the window's size changes.
TEST_F(OpenDialogsTest, ADraggedDialogStaysUntilAResize) {
  playLaterRunTo(26.0);
  open(kDialogKinds[0]);
  nanogui::MessageDialog* dialog = shown::dialogs(*screen)[0];
  const nanogui::Vector2i title = dialog->absolutePosition() + nanogui::Vector2i(dialog->width() / 2, 10);
  input::drag(*screen, title, {-300, 150});
  const nanogui::Vector2i dragged = dialog->absolutePosition();
  frames(3);
  EXPECT_EQ(dialog->absolutePosition(), dragged) << "moved by the drag to " << dragged.x() << ", " << dragged.y();
  resizeTo(kSmall);
  expectWholeAndCentred(*dialog, kSmall);
}

struct KeyCase {
  const char* name;
  int key;
  bool pressesOk;
};

class KeyOnADialog : public OpenDialogsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOnADialog, ReturnAndEnterPressOkSpaceStaysTheJump) {
  playLaterRunTo(26.0);
  for (const DialogKind& kind : kDialogKinds) {
    SCOPED_TRACE(kind.name);
    open(kind);
    screen->world->jumpRequested = false;
    EXPECT_EQ(input::key(*screen, GetParam().key, GLFW_PRESS), true);
    input::key(*screen, GetParam().key, GLFW_RELEASE);
    EXPECT_EQ(shown::dialogs(*screen).empty(), GetParam().pressesOk);
    EXPECT_FALSE(screen->world->jumpRequested) << "a key meant for the dialog is no jump";
    EXPECT_FALSE(screen->resetRequested);
    EXPECT_EQ(screen->paused, kind.name == std::string("unpause first")) << "OK only closes";
    for (nanogui::MessageDialog* dialog : shown::dialogs(*screen)) dialog->dispose();
    if (screen->paused) screen->togglePause();
    screen->requestReset();
    frame();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOnADialog,
                         ::testing::Values(KeyCase{"Return", GLFW_KEY_ENTER, true},
                                           KeyCase{"KeypadEnter", GLFW_KEY_KP_ENTER, true},
                                           KeyCase{"Space", GLFW_KEY_SPACE, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& paramInfo) {
                           return std::string(paramInfo.param.name);
                         });

TEST_F(OpenDialogsTest, ReturnAnswersTheDialogOnTopFirst) {
  playLaterRunTo(26.0);
  playerLost = true;
  frame();
  screen->togglePause();
  screen->requestReset();
  ASSERT_EQ(shown::dialogs(*screen).size(), 2u);
  input::key(*screen, GLFW_KEY_ENTER, GLFW_PRESS);
  std::vector<nanogui::MessageDialog*> left = shown::dialogs(*screen);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->messageLabel()->caption(), "You lose :(");
  input::key(*screen, GLFW_KEY_KP_ENTER, GLFW_PRESS);
  EXPECT_TRUE(shown::dialogs(*screen).empty());
}

TEST_F(OpenDialogsTest, ReturnWithNoDialogOpenDoesNothing) {
  playLaterRunTo(26.0);
  screen->world->jumpRequested = false;
  for (const int key : {GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER}) {
    EXPECT_FALSE(input::key(*screen, key, GLFW_PRESS)) << "key " << key;
    EXPECT_FALSE(screen->world->jumpRequested);
    EXPECT_FALSE(screen->paused);
    EXPECT_FALSE(screen->resetRequested);
  }
}

// Opened while the settings window is open, the dialog and the run's figures under it
// read as they do with the settings window closed: nothing of its rows shows through.
TEST_F(OpenDialogsTest, ALossOverTheSettingsReadsClearly) {
  playLaterRunTo(27.0);
  input::clickOn(*screen, menuButton);
  ASSERT_TRUE(settingsWindow->visible());
  playerLost = true;
  frame();
  const std::vector<nanogui::MessageDialog*> dialogs = shown::dialogs(*screen);
  ASSERT_EQ(dialogs.size(), 1u);
  const nanogui::Vector2i at = dialogs[0]->absolutePosition();
  const GuideRect dialog{static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(dialogs[0]->width()),
                         static_cast<float>(dialogs[0]->height())};
  const GuideRect figures = reachedPlate(dialog);
  const nanogui::Vector2i settingsAt = settingsWindow->absolutePosition();
  ASSERT_LT(settingsAt.y(), at.y());
  ASSERT_GT(settingsAt.y() + settingsWindow->height(), figures.y + 20.0f) << "the figures lie over the settings' rows";

  const Picture overSettings = windowShot();
  settingsWindow->setVisible(false);
  const Picture alone = windowShot();
  EXPECT_EQ(differingPixels(overSettings, alone, dialog), 0) << "the dialog";
  EXPECT_EQ(differingPixels(overSettings, alone, figures), 0) << "the height reached and the time played";
  EXPECT_GT(differingPixels(overSettings, alone, {dialog.x, dialog.y - 100.0f, dialog.width, 90.0f}), 1000)
      << "the settings window above the dialog";
}

class WordsUnderTheSettings : public OpenDialogsTest, public ::testing::WithParamInterface<Scene> {};

// The words over the picture wait while the settings window, opened over them, would
// cover them: the window reads as over the bare picture. Closed, the words come back.
TEST_P(WordsUnderTheSettings, WaitUntilItCloses) {
  play(GetParam());
  const GuideRect words = wordsArea(GetParam());
  ASSERT_GT(differingPixels(windowShot(), gameShot(), words), 2000) << "words over the picture";
  input::clickOn(*screen, menuButton);
  const nanogui::Vector2i at = settingsWindow->absolutePosition();
  const GuideRect settings{static_cast<float>(at.x()), static_cast<float>(at.y()),
                           static_cast<float>(settingsWindow->width()), static_cast<float>(settingsWindow->height())};
  ASSERT_LT(settings.y, words.bottom()) << "the settings window lies over the words";
  const Picture shown = windowShot();
  const Picture bare = gameShotWith([](const GuideCanvas& canvas) { settingsWindow->draw(canvas.ctx); });
  EXPECT_EQ(differingPixels(shown, bare, settings), 0) << "the settings window over the bare picture";
  input::clickOn(*screen, menuButton);
  ASSERT_FALSE(settingsWindow->visible());
  EXPECT_GT(differingPixels(windowShot(), gameShot(), words), 2000) << "the words back";
}

INSTANTIATE_TEST_SUITE_P(Scenes, WordsUnderTheSettings, ::testing::Values(Scene::Introduction, Scene::Paused, Scene::ClimbAgain),
                         [](const ::testing::TestParamInfo<Scene>& paramInfo) { return sceneName(paramInfo.param); });

struct WordsCase {
  Scene scene;
  std::vector<const char*> read;
  std::vector<const char*> notRead;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << sceneName(c.scene); }

class WordsRead : public OpenDialogsTest, public ::testing::WithParamInterface<WordsCase> {};

// What the player reads is true: the blast clears spawners for the run, not for good, and
// fires by itself after a click; how to climb; why a run was lost; the controls while paused.
TEST_P(WordsRead, TellWhatIsTrue) {
  play(GetParam().scene);
  const std::string words = wordsRead();
  for (const char* phrase : GetParam().read) EXPECT_NE(words.find(phrase), std::string::npos) << phrase << " in: " << words;
  for (const char* phrase : GetParam().notRead)
    EXPECT_EQ(words.find(phrase), std::string::npos) << phrase << " in: " << words;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WordsRead,
    ::testing::Values(
        WordsCase{Scene::Introduction,
                  {"Get ready", "A/D", "Space/W", "Left click", "blast clears spawners for the rest of the run",
                   "fires it by itself 0.2 s", "holding adds nothing", "run-up before a jump",
                   "can't be steered in the air", "jump against a wall pushes it away"},
                  {"for good", "Stick"}},
        WordsCase{Scene::Paused,
                  {"Paused", "Press Pause to play on", "A/D", "Space/W", "Left click", "Mouse",
                   "for the rest of the run", "run-up before a jump"},
                  {"Stick", "Get ready", "best height"}},
        WordsCase{Scene::PausedWithAPad,
                  {"Paused", "Start on the pad", "A/D", "Stick", "Back", "RT", "Right stick", "Start"},
                  {}},
        WordsCase{Scene::Lost,
                  {"Height reached", "Time played", "ball fell below the view", "bottom edge climbs on its own"},
                  {"Climb again"}}),
    [](const ::testing::TestParamInfo<WordsCase>& paramInfo) { return sceneName(paramInfo.param.scene); });

}  // namespace

// Writes the README's pictures of the guidance and the charges: real windows of the
// game, with the scene set up as a player would meet it. Not a test: scripts/guide-shots
// runs it under Xvfb and turns what it writes (PPM, into $SHOTS_DIR) into PNG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/window/event_helpers.h"
#include "tests/window/guide_fixture.h"
#include "ui/core/hud_layout.h"

namespace {

class DocsPictures : public GuidanceTest {
 protected:
  static void save(const Picture& p, const std::string& name) { saveCrop(p, name, {0, 0, p.width, p.height}); }
  // `area` in window pixels from the top-left.
  static void saveCrop(const Picture& p, const std::string& name, const nanogui::Vector4i& area) {
    const char* dir = std::getenv("SHOTS_DIR");
    const std::string path = std::string(dir != nullptr ? dir : ".") + "/" + name + ".ppm";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fprintf(file, "P6 %d %d 255\n", area[2], area[3]);
    for (int top = area[1]; top < area[1] + area[3]; ++top) {
      const size_t row = static_cast<size_t>(p.height - 1 - top) * p.width;
      std::fwrite(&p.pixels[(row + area[0]) * 3], 1, static_cast<size_t>(area[2]) * 3, file);
    }
    std::fclose(file);
  }
  // The ball on a platform of the level: placement x, and the platform's top in placement y.
  void putBallOnPlatform(float px, float top) {
    GameWorld& world = *screen->world;
    const b2Vec2 level = placementToLevel(world, px, top + 46.0f * world.scaleY);
    putBallAtLevel(level.x, level.y);
  }
  void runFor(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 30.0) frame(1.0 / 30.0);
  }
  // A run that has been won once and climbed higher before, as a sitting goes.
  void earlierRuns() {
    playLaterRunTo(27.0);
    GameWorld& world = *screen->world;
    putBallAtLevel(ballLevelX(), world.levelHeight - (screen->sitting.runStartHeight + 780.0f));
    windowShot();
    advanceTo(61.4);
    playerWon = true;
    frame(0.05);
    for (nanogui::MessageDialog* dialog : shown::dialogs(*screen)) dialog->dispose();
    screen->requestReset();
    frames(2);
  }
};

TEST_F(DocsPictures, Introduction) {
  playFirstRunTo(9.2);
  save(windowShot(), "introduction_overlay");
}

// The same moment of the introduction in a 3840 x 2160 window: the overlay keeps its
// share of the picture.
TEST_F(DocsPictures, IntroductionAt4K) {
  screen->setSize({3840, 2160});
  playFirstRunTo(9.2);
  save(windowShot(), "introduction_4k");
}

PadState restingPad(double /*gameTime*/) {
  PadState pad;
  pad.present = true;
  return pad;
}

// With a pad plugged in: its controls under the keys', and the notice that it came.
TEST_F(DocsPictures, IntroductionWithAPad) {
  screen->pad.read = restingPad;
  playFirstRunTo(9.2);
  save(windowShot(), "introduction_pad");
}

TEST_F(DocsPictures, LivePlayWithTheHud) {
  earlierRuns();
  runFor(1.5);  // down on the start platform, where the height counts from
  putBallOnPlatform(560.0f, 706.0f);
  runFor(9.0);
  save(windowShot(), "hud");
}

// The ball in the top-right corner, under the HUD, which fades so that it and its
// charges show.
TEST_F(DocsPictures, HudFadedOverTheBall) {
  earlierRuns();
  ghostEnabled->setChecked(false);  // the HUD alone, without the split
  runFor(1.5);
  GameWorld& world = *screen->world;
  world.physicsWorld->SetGravity(b2Vec2_zero);
  world.jumpCharge1 = 1.0f;
  world.jumpCharge2 = 0.6f;
  const HudLayout hud = hudLayout(1366.0f);
  putBallAtPicturePoint(hud.panel.x + hud.panel.width * 0.6f, hud.panel.y + hud.panel.height * 0.6f);
  save(windowShot(), "hud_faded");
}

// A second run racing the first: the first run's ball as the ghost ahead, the split behind.
TEST_F(DocsPictures, GhostAndSplit) {
  GameWorld& world = *screen->world;
  const b2Vec2 gravity = world.physicsWorld->GetGravity();
  // Down on the start platform first, where the heights count from; then weightless, the
  // ball goes where it is sent, the same way in both runs.
  const auto landedRunTo = [&](double t) {
    world.physicsWorld->SetGravity(gravity);
    introPending = false;
    frames(3);
    while (!screen->sitting.runLanded && gameTime() < t) frame();
    advanceTo(t);
    world.physicsWorld->SetGravity(b2Vec2_zero);
  };
  const auto send = [&](float levelX, float levelY, const b2Vec2& velocity) {
    putBallAtLevel(levelX, levelY);
    for (b2Body* body : {world.playerMotor->GetBodyB(), world.playerMotor->GetBodyA()})
      body->SetLinearVelocity(velocity);
  };
  // High in the view, where both runs climb past the height the split starts at, straight
  // up side by side, clear of each other.
  const b2Vec2 climb(0.0f, -0.6f);
  const auto highY = [&] { return world.levelHeight - (screen->sitting.runStartHeight + 340.0f); };
  landedRunTo(26.0);
  send(600.0f, highY(), climb);
  advanceTo(29.0);
  screen->requestReset();
  landedRunTo(26.0);
  send(300.0f, highY(), b2Vec2_zero);
  advanceTo(26.8);
  send(300.0f, highY(), climb);
  for (double t = 26.9; t < 28.55; t += 0.1) {
    advanceTo(t);
    b2Body* ball = world.playerMotor->GetBodyB();
    ball->SetLinearVelocity(climb);  // nothing the spawners throw turns it aside
    ball->SetAngularVelocity(-2.0f);
  }
  world.physicsWorld->SetGravity(gravity);
  save(windowShot(), "ghost");
}

TEST_F(DocsPictures, DangerBelowAndAbove) {
  playLaterRunTo(33.0);
  GameWorld& world = *screen->world;
  putBallAtRender(world.renderWidth * 0.36f, world.renderHeight * 0.93f);
  save(windowShot(), "danger_bottom");
  putBallAtRender(world.renderWidth * 0.55f, -170.0f);
  save(windowShot(), "danger_above");
  // On the edge, the glow around it; then sunk below it, marked.
  putBallAtRender(world.renderWidth * 0.36f, world.renderHeight * 0.99f);
  save(windowShot(), "danger_edge");
  putBallAtRender(world.renderWidth * 0.36f, world.renderHeight + 30.0f);
  save(windowShot(), "danger_below");
}

// The settings window with a tooltip open beside it, level with its row.
TEST_F(DocsPictures, Settings) {
  playLaterRunTo(27.0);
  input::clickOn(*screen, menuButton);
  frames(75);  // a second and more at 60 frames per second, which the window measures
  input::moveTo(*screen, input::centreOf(resolutionScale));
  windowShot();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  save(windowShot(), "settings");
}

// The quality's list open, and its tooltip beside the window clear of the list.
TEST_F(DocsPictures, SettingsWithAListOpen) {
  screen->pad.read = restingPad;
  playLaterRunTo(27.0);
  input::clickOn(*screen, menuButton);
  frames(75);
  input::clickOn(*screen, qualityLevel);
  input::moveTo(*screen, input::centreOf(qualityLevel));
  windowShot();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  save(windowShot(), "settings_list");
}

// A lost run: the dialog, and the height the run reached under it.
TEST_F(DocsPictures, LoseDialog) {
  playLaterRunTo(27.0);
  GameWorld& world = *screen->world;
  putBallAtLevel(ballLevelX(), world.levelHeight - (screen->sitting.runStartHeight + 350.0f));
  windowShot();
  playerLost = true;
  frame(0.05);
  save(windowShot(), "dialog");
}

// A run lost while the window was tiny, then the window made large again: the dialog
// comes back whole in the middle, clear of the menu bar.
TEST_F(DocsPictures, LoseDialogAfterATinyWindow) {
  playLaterRunTo(27.0);
  screen->setSize({50, 50});
  frame(0.05);
  playerLost = true;
  frame(0.05);
  screen->setSize({1366, 768});
  frame(0.05);
  save(windowShot(), "dialog_after_resize");
}

// A loss while the settings window is open: the dialog and its figures on top.
TEST_F(DocsPictures, LoseDialogOverTheSettings) {
  playLaterRunTo(27.0);
  input::clickOn(*screen, menuButton);
  frames(75);
  playerLost = true;
  frame(0.05);
  save(windowShot(), "dialog_over_settings");
}

// Paused: the controls over the paused picture.
TEST_F(DocsPictures, PausedWithTheControls) {
  screen->pad.read = restingPad;
  playLaterRunTo(29.0);
  input::clickOn(*screen, pauseButton);
  frame(0.05);
  save(windowShot(), "paused_controls");
}

// After the lose dialog is closed: the world stands still, and the picture says how to
// climb again.
TEST_F(DocsPictures, ClimbAgain) {
  playLaterRunTo(27.0);
  GameWorld& world = *screen->world;
  putBallAtLevel(ballLevelX(), world.levelHeight - (screen->sitting.runStartHeight + 350.0f));
  windowShot();
  // Fallen out of the bottom of the view.
  putBallAtLevel(ballLevelX(), static_cast<float>(world.levelHeight) + 120.0f);
  playerLost = true;
  frame(0.05);
  for (nanogui::MessageDialog* dialog : shown::dialogs(*screen))
    input::clickOn(*screen, shown::buttonIn(dialog, "OK"));
  frame(0.05);
  save(windowShot(), "climb_again");
}

// A charged blast firing, its wave half grown, and the ball up close.
TEST_F(DocsPictures, Blast) {
  playLaterRunTo(28.0);
  putBallOnPlatform(520.0f, 196.0f);
  runFor(1.0);
  blastAtBall(/*power*/ 0.75f, /*blast*/ 0.8f, /*aimAngle*/ 2.4f);
  GameWorld& world = *screen->world;
  const Picture p = windowShot();
  save(p, "blast");
  const WindowPoint c = windowPointOf(world.playerScreenX, world.playerScreenY, renderSize(), screenSize());
  saveCrop(p, "blast_ball", {c.x - 64, p.height - 1 - c.y - 64, 128, 128});
}

// The ball up close: the jump charges empty, filling and full, then the blast charge
// at its first step, half way and full.
TEST_F(DocsPictures, Charges) {
  playLaterRunTo(27.0);
  GameWorld& world = *screen->world;
  struct State {
    const char* name;
    float first;
    float second;
    float power;
  };
  const State states[] = {{"1_jumps_empty", 0.0f, 0.0f, 0.0f},   {"2_jump_filling", 0.55f, 0.0f, 0.0f},
                          {"3_one_jump", 1.0f, 0.4f, 0.0f},      {"4_two_jumps", 1.0f, 1.0f, 0.0f},
                          {"5_blast_first_step", 1.0f, 1.0f, 5.0f / 60.0f}, {"6_blast_half", 1.0f, 1.0f, 0.5f},
                          {"7_blast_full", 1.0f, 1.0f, 1.0f}};
  float turn = 0.0f;
  for (const State& s : states) {
    b2Body* ball = world.playerMotor->GetBodyB();
    ball->SetTransform(ball->GetPosition(), turn += 0.9f);
    world.jumpCharge1 = s.first;
    world.jumpCharge2 = s.second;
    world.power = s.power;
    world.aimAngle = 2.4f;
    const Picture p = windowShot();
    const WindowPoint c = windowPointOf(world.playerScreenX, world.playerScreenY, renderSize(), screenSize());
    saveCrop(p, s.name, {c.x - 60, p.height - 1 - c.y - 60, 120, 120});
  }
}

}  // namespace

#pragma once
// A live GameScreen in a real window, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_screen.h"
#include "ui/widgets.h"
#include "world/game_world.h"

namespace testclock {
inline double now = 1000.0;
inline double read() { return now; }
}  // namespace testclock

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testclock::now = 1000.0;
    screen = new GameScreen();
    screen->incRef();
    screen->clock = testclock::read;
  }
  void TearDown() override {
    screen->decRef();
    screen = nullptr;
  }

  // One whole redraw as the toolkit does it, `step` seconds after the last.
  void frame(double step = 1.0 / 60.0) {
    testclock::now += step;
    screen->drawAll();
  }
  void frames(int n, double step = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) frame(step);
  }

  // The spawners fall silent and the loose objects go, as a blast leaves them: nothing
  // thrown at random can knock the ball while a test watches where it goes.
  void silenceSpawners() {
    for (b2Body* body = screen->world->physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext())
      if (BodyTag* tag = bodyTag(body); tag && (tag->kind == ObjectKind::Spawner || tag->kind == ObjectKind::Loose))
        tag->removed = true;
  }

  // The game's picture alone (no widgets on top), read back from the window's
  // back buffer: rows from the bottom, RGB.
  std::vector<unsigned char> picture(double step = 1.0 / 60.0) {
    testclock::now += step;
    glfwMakeContextCurrent(screen->glfwWindow());
    screen->drawContents();
    glFinish();
    const nanogui::Vector2i size = screen->size();
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x()) * size.y() * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x(), size.y(), GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  GameScreen* screen = nullptr;
};

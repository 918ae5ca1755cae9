#pragma once
// Pictures of the whole window, the game's picture and what the toolkit draws over it,
// at a standing clock; and the same picture with a drawing of the test's own over it.
#include <nanovg.h>

#include <functional>

#include "app/guide_frame.h"
#include "tests/window/render_helpers.h"
#include "ui/core/guide_layout.h"
#include "ui/guide_paint.h"

class GuidanceTest : public RenderTest {
 protected:
  // The first run, from its start to exactly game time `t`.
  void playFirstRunTo(double t) {
    introPending = true;
    screen->introOffset = 0.0f;
    frames(3);
    advanceTo(t);
  }
  // A later run, which starts where the introduction ends, at exactly game time `t`.
  void playLaterRunTo(double t) {
    introPending = false;
    frames(3);
    advanceTo(t);
  }
  void advanceTo(double t) {
    if (gameTime() < t - 0.45) fastForward([&] { return gameTime() < t - 0.25; }, 0.2);
    while (gameTime() < t - 0.25) frame(0.2);
    frame(t - gameTime());
  }
  double gameTime() const { return screen->lastGameTime + screen->introOffset; }

  // The window as the frame shows it; the toolkit draws only a visible screen.
  Picture windowShot() {
    screen->setVisible(true);
    return readBack([&] {
      screen->drawContents();
      screen->drawWidgets();
    });
  }
  // The game's picture alone, drawn again, with `paint` drawn over it as the guidance is.
  Picture gameShotWith(const std::function<void(const GuideCanvas&)>& paint) {
    return readBack([&] {
      screen->drawContents();
      const nanogui::Vector2i size = screen->size();
      glViewport(0, 0, size.x(), size.y());
      NVGcontext* ctx = screen->nvgContext();
      nvgBeginFrame(ctx, static_cast<float>(size.x()), static_cast<float>(size.y()), screen->pixelRatio());
      const GuideView view = guideView(*screen, ctx);
      nvgScale(ctx, view.scale, view.scale);
      paint(view.canvas);
      nvgEndFrame(ctx);
    });
  }
  Picture gameShot() {
    return gameShotWith([](const GuideCanvas&) {});
  }

  // The picture, in the guidance's layout pixels.
  GuideRect pictureArea() const { return guideView(*screen, nullptr).picture; }

  // Pixels of `rect` (window pixels from the top-left) whose colour differs between two pictures.
  static int differingPixels(const Picture& a, const Picture& b, const GuideRect& rect) {
    int count = 0;
    forEachPixel(a, rect, [&](int x, int y) { count += !(a.at(x, y) == b.at(x, y)); });
    return count;
  }
  // Visits the pixels of `rect` as (x, row from the bottom).
  static void forEachPixel(const Picture& p, const GuideRect& rect, const std::function<void(int, int)>& visit) {
    for (int top = static_cast<int>(rect.y); top < static_cast<int>(rect.bottom()); ++top)
      for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.right()); ++x)
        if (p.contains(x, p.height - 1 - top)) visit(x, p.height - 1 - top);
  }

  // Puts the ball (and its axle) still at a render point.
  void putBallAtRender(float rx, float ry) {
    GameWorld& world = *screen->world;
    const float levelX = (rx - horizontalOffset(world)) / world.scaleX;
    const float levelY = ry / world.scaleY - world.scroll;
    putBallAtLevel(levelX, levelY);
  }
  // Puts the ball still where the picture shows it at (x, y), in the guidance's pixels.
  void putBallAtPicturePoint(float x, float y) {
    const GuideRect picture = pictureArea();
    putBallAtRender((1.0f - (x - picture.x) / picture.width) * screen->world->renderWidth,
                    (y - picture.y) / picture.height * screen->world->renderHeight);
  }
  void putBallAtLevel(float levelX, float levelY) {
    GameWorld& world = *screen->world;
    const b2Vec2 place = world.metresPerPixel * b2Vec2(levelX, levelY);
    for (b2Body* body : {world.playerMotor->GetBodyB(), world.playerMotor->GetBodyA()}) {
      body->SetTransform(place, 0.0f);
      body->SetLinearVelocity(b2Vec2_zero);
      body->SetAngularVelocity(0.0f);
    }
  }
  // A blast that fired where the ball is now: its wave at `blast`, the next one charged to
  // `power`, the aim at `aimAngle`.
  void blastAtBall(float power, float blast, float aimAngle) {
    GameWorld& world = *screen->world;
    world.blastX = world.playerX * world.pixelsPerMetre;
    world.blastY = world.playerY * world.pixelsPerMetre + world.scroll;
    world.power = power;
    world.blast = blast;
    world.aimAngle = aimAngle;
  }
  float ballLevelX() const { return screen->world->pixelsPerMetre * screen->world->playerMotor->GetBodyB()->GetWorldCenter().x; }

 private:
  Picture readBack(const std::function<void()>& draw) {
    refreshEntries();
    glfwMakeContextCurrent(screen->glfwWindow());
    draw();
    glFinish();
    return readBackWindow(*screen);
  }
};

// The ball rolling on a flat block moves the same distance from picture to picture
// whatever the frame rate against the step rate, because each picture shows the world
// between its last two steps. Read from the pictures themselves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tests/window/render_helpers.h"

namespace {

struct PaceCase {
  const char* name;
  double fps;
  int target;
};

class SmoothMotionTest : public RenderTest, public ::testing::WithParamInterface<PaceCase> {
 protected:
  // A later run (live from its start) with the ball alone on a long flat block, on black.
  void SetUp() override {
    RenderTest::SetUp();
    introPending = false;
    frame();
    qualityLevel->setSelectedIndex(0);
    fpsAutodetect->setChecked(false);
    targetFps->setValue(GetParam().target);
    GameWorld& world = *screen->world;
    b2Body* const ball = world.playerMotor->GetBodyB();
    for (b2Body* body : objectBodies(world, [](const BodyTag& t) { return t.kind != ObjectKind::Player; }))
      destroyObject(world, body);
    const b2Vec2 start = world.metresPerPixel * b2Vec2(960.0f, 600.0f);
    for (b2Body* body : {ball, world.playerMotor->GetBodyA()}) {
      body->SetTransform(start, 0.0f);
      body->SetLinearVelocity(b2Vec2_zero);
    }
    addFlatBlock(world, start.y + 45.0f * world.metresPerPixel);
    screen->keyboardEvent(GLFW_KEY_D, 0, GLFW_PRESS, 0);
  }

  // A block with no tag: the ball rolls on it, nothing draws it.
  static void addFlatBlock(GameWorld& world, float top) {
    b2BodyDef def;
    def.position.Set(8.5f, top + 0.25f);
    b2Body* const block = world.physicsWorld->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(10.0f, 0.25f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.8f;
    block->CreateFixture(&fixture);
  }

  // The aim pointer straight down, under the half of the ball that is read.
  void aimDown() {
    screen->cursorRenderPos = {screen->world->renderWidth - screen->world->playerScreenX, 0.0f};
  }

  // The ball's centre across the window, to a small fraction of a pixel: the weighted
  // columns of its upper half, where everything it shows is lit and its edge and glow
  // are the same all round.
  double ballCentreX(const Picture& p) const {
    const WindowPoint c = windowPointOf(screen->world->playerScreenX, screen->world->playerScreenY,
                                        renderSize(), screenSize());
    double weights = 0.0;
    double sum = 0.0;
    for (int y = c.y + 5; y <= c.y + 60; ++y) {
      for (int x = c.x - 75; x <= c.x + 75; ++x) {
        const Rgb colour = p.at(x, y);
        const double w = std::min(1.0, std::max({colour.r, colour.g, colour.b}) / 64.0);
        weights += w;
        sum += w * x;
      }
    }
    return sum / weights;
  }

  // The largest departure of the picture-to-picture movement from its mean, as a share of the mean.
  double movementSpread(int pictures) {
    const double period = 1.0 / GetParam().fps;
    std::vector<double> xs;
    for (int i = 0; i < pictures; ++i) {
      aimDown();
      Picture p;
      p.pixels = picture(period);
      p.width = screen->size().x();
      p.height = screen->size().y();
      xs.push_back(ballCentreX(p));
    }
    std::vector<double> moves;
    for (size_t i = 1; i < xs.size(); ++i) moves.push_back(xs[i] - xs[i - 1]);
    double mean = 0.0;
    for (const double m : moves) mean += m;
    mean /= static_cast<double>(moves.size());
    double worst = 0.0;
    for (const double m : moves) worst = std::max(worst, std::fabs(m - mean));
    lastMean = mean;
    return worst / mean;
  }

  // Frames nobody reads, drawn small, until the ball has rolled `seconds` of game time.
  void roll(double seconds) {
    const double until = testclock::now + seconds;
    fastForward(
        [&] {
          aimDown();
          return testclock::now < until;
        },
        1.0 / GetParam().fps);
  }

  double lastMean = 0.0;
};

TEST_P(SmoothMotionTest, TheRollingBallMovesEvenlyFromPictureToPicture) {
  const PaceCase& pace = GetParam();
  // Half a second of pictures: a judder shows within a few of them, at each of these paces.
  const int pictures = static_cast<int>(pace.fps / 2.0) + 1;
  roll(0.8);  // up to its rolling speed
  const double smooth = movementSpread(pictures);
  const double smoothMean = lastMean;
  screen->smoothMotion.enabled = false;
  const double stepped = movementSpread(pictures);
  std::printf("%s: %.2f px a picture, spread %.1f %% drawn between steps, %.1f %% drawn at the last step\n",
              pace.name, smoothMean, 100.0 * smooth, 100.0 * stepped);
  EXPECT_FALSE(playerLost);
  EXPECT_GT(smoothMean, 1.0) << "the ball rolls";
  EXPECT_LT(smooth, 0.10) << pictures << " pictures";
  EXPECT_GT(stepped, 0.15) << "the last step alone judders, or this test could not tell";
}

INSTANTIATE_TEST_SUITE_P(Motion, SmoothMotionTest,
                         ::testing::Values(PaceCase{"TwentyFiveForSixty", 25.0, 60},
                                           PaceCase{"FortyFiveForSixty", 45.0, 60},
                                           PaceCase{"HundredFor123", 100.0, 123}),
                         [](const ::testing::TestParamInfo<PaceCase>& paramInfo) { return paramInfo.param.name; });

}  // namespace

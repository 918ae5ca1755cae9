// The game keeps its speed whatever the frame rate: the physics steps at the target
// rate and each frame runs as many steps as the game time that passed holds.
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"
#include "world/simulation_step.h"

namespace {

struct PaceCase {
  const char* name;
  bool autodetect;
  double fpsAtStart;     // frames per second through the run's first measuring windows
  double fpsMeasured;    // and through the seconds measured after the ramp
  int expectedTarget;
};

constexpr PaceCase kPaces[] = {
    {"FastStartThenThirty", true, 120.0, 30.0, 120},
    {"SixtyThroughout", true, 60.0, 60.0, 60},
    {"FixedSixtyAt240", false, 240.0, 240.0, 60},
    {"AThousand", true, 1000.0, 1000.0, 1000},
};

// Long enough at the start's rate for autodetection to have measured it.
constexpr double kStartRateUntil = 26.5;
// The ramp's end, and the game time measured after it.
constexpr double kRampEnd = 30.0;
constexpr double kMeasuredSeconds = 2.0;

// A screen whose run starts where play starts, at 25 s, drawn as cheaply as it goes:
// what is measured here is the game clock, not the drawing.
class PacedScreenTest : public ScreenTest {
 protected:
  void startRun(double fps, bool autodetect = true) {
    introPending = false;
    frame(1.0 / fps);
    screen->setSize({320, 180});
    resolutionScale->setSelectedIndex(0);
    qualityLevel->setSelectedIndex(0);
    fpsAutodetect->setChecked(autodetect);
    if (!autodetect) targetFps->setValue(60);
    ballX = screen->world->playerMotor->GetBodyB()->GetPosition().x;
  }

  double gameTime() const {
    return testclock::now - screen->runStartTime - screen->stallTime + screen->introOffset;
  }

  // Keeps the ball in the lower half of the view, so it neither falls out of it nor pulls
  // the view up after it: the scroll is the base speed alone.
  void holdBall() {
    GameWorld& world = *screen->world;
    const float height = world.scroll + 150.0f;
    const b2Vec2 place(ballX, levelToMetres(world, levelYAtHeight(height, static_cast<float>(world.levelHeight))));
    for (b2Body* body : {world.playerMotor->GetBodyB(), world.playerMotor->GetBodyA()}) {
      body->SetTransform(place, 0.0f);
      body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
      body->SetAngularVelocity(0.0f);
    }
  }

  void paceFrame(double fps) {
    frame(1.0 / fps);
    holdBall();
  }

  void runUntil(double until, double fps) {
    while (gameTime() < until) paceFrame(fps);
  }

  float ballX = 0.0f;
};

class PaceTest : public PacedScreenTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, ViewScrollsEightLevelPixelsPerSecondAtAnyFrameRate) {
  const PaceCase& pace = GetParam();
  startRun(pace.fpsAtStart, pace.autodetect);
  runUntil(kStartRateUntil, pace.fpsAtStart);
  // The rest of the ramp at a slow rate: the target only ever rises, and the ramp is
  // not what is measured.
  runUntil(kRampEnd, 30.0);
  const double startTime = gameTime();
  const float startScroll = screen->world->scroll;
  runUntil(kRampEnd + kMeasuredSeconds, pace.fpsMeasured);
  const double seconds = gameTime() - startTime;
  const double scrolled = screen->world->scroll - startScroll;

  // The steps lag the frames' game time by less than a step at either end; the float
  // scroll adds a little rounding over the steps.
  const double dt = frameTimeStep(*screen->world, static_cast<float>(targetFps->value()));
  const double tolerance = 8.0 * 2.0 * dt + 0.01;
  std::printf("%s: %.4f level pixels in %.4f s of game time (expected %.4f +- %.4f), target %d\n", pace.name,
              scrolled, seconds, 8.0 * seconds, tolerance, targetFps->value());
  EXPECT_FALSE(playerLost);
  EXPECT_NEAR(scrolled, 8.0 * seconds, tolerance);
  EXPECT_EQ(targetFps->value(), pace.expectedTarget) << "the target follows the fastest rate measured";
}

INSTANTIATE_TEST_SUITE_P(RealTime, PaceTest, ::testing::ValuesIn(kPaces),
                         [](const ::testing::TestParamInfo<PaceCase>& paramInfo) { return paramInfo.param.name; });


// What the player does comes out the same in game time at any frame rate.
class InputPaceTest : public PacedScreenTest, public ::testing::WithParamInterface<double> {
 protected:
  // The step that fires a window runs within one step of its opening.
  double stepTolerance() const { return 1.0 / 60.0 + 1e-3; }
  // What is seen only at frames is seen up to a frame and a step late.
  double frameTolerance() const { return 1.0 / GetParam() + stepTolerance(); }

  // Runs frames until `done` holds; returns the game time of that frame.
  template <typename Done>
  double runUntilSeen(Done done) {
    while (!done() && gameTime() < 60.0) paceFrame(GetParam());
    return gameTime();
  }
};

TEST_P(InputPaceTest, JumpSpendsOneChargeThatRefillsInOneSecond) {
  const double fps = GetParam();
  startRun(fps);
  GameWorld& world = *screen->world;
  runUntilSeen([&] { return world.jumpCharge2 == world.jumpChargeMax; });
  ASSERT_EQ(world.jumpCharge2, world.jumpChargeMax) << "both charges full by game time " << gameTime();
  screen->keyboardEvent(GLFW_KEY_SPACE, 0, GLFW_PRESS, 0);
  const double pressed = gameTime();
  const double spent = runUntilSeen([&] { return !world.jumpRequested; });
  EXPECT_LE(spent - pressed, frameTolerance()) << "the request reaches the next step";
  EXPECT_EQ(world.jumpCharge1, world.jumpChargeMax) << "one jump spends one charge";
  EXPECT_LT(world.jumpCharge2, 0.1f);
  const double refilled = runUntilSeen([&] { return world.jumpCharge2 == world.jumpChargeMax; });
  EXPECT_NEAR(refilled - pressed, 1.0, frameTolerance());
}

TEST_P(InputPaceTest, ClickBetweenTwoFramesFiresOneBlastAfterAFifthOfASecond) {
  const double fps = GetParam();
  startRun(fps);
  runUntil(25.5, fps);
  GameWorld& world = *screen->world;
  // Pressed and let go before any frame sees the button held.
  input::click(*screen, {160, 120});
  const double clicked = gameTime();
  // The wave starts in the step that fires.
  const double fired = runUntilSeen([&] { return world.blast > 0.0f; });
  EXPECT_NEAR(fired - clicked, 0.2, frameTolerance());
  const double spent = runUntilSeen([&] { return !world.chargeLocked; });
  EXPECT_NEAR(spent - fired, 1.0, frameTolerance());
  runUntil(spent + 0.5, fps);
  EXPECT_EQ(world.power, 0.0f) << "one click, one cycle";
}

TEST_P(InputPaceTest, SpawnersFireOncePerWindowAtTheWindowsOpening) {
  const double fps = GetParam();
  startRun(fps);
  GameWorld& world = *screen->world;
  // Fixed phases, and only spawners the walk visits from the start.
  std::map<BodyTag*, std::vector<double>> notes;
  float phase = 0.35f;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    BodyTag* const tag = bodyTag(body);
    if (tag == nullptr || tag->kind != ObjectKind::Spawner) continue;
    if (world.pixelsPerMetre * body->GetWorldCenter().y < -world.levelHeight * 0.4f) continue;
    tag->phase = phase;
    tag->lastSpawnTime = 0.0f;
    phase += 0.9f;
    notes[tag];
  }
  ASSERT_GE(notes.size(), 3u);

  // Two windows of each spawner, the first open at the start for some.
  while (gameTime() < 30.0) {
    paceFrame(fps);
    for (auto& [tag, times] : notes)
      if (tag->lastSpawnTime != 0.0f && (times.empty() || times.back() != tag->lastSpawnTime))
        times.push_back(tag->lastSpawnTime);
  }

  const double end = gameTime();
  for (const auto& [tag, times] : notes) {
    // Windows open where phase + t passes 2 (mod 4); a run that starts inside one notes it at once.
    std::vector<double> openings;
    if (std::fmod(tag->phase + 25.0, 4.0) > 2.0) openings.push_back(25.0);
    for (double t = 25.0 + std::fmod(6.0 - std::fmod(tag->phase + 25.0, 4.0), 4.0); t < end; t += 4.0)
      if (openings.empty() || t - openings.back() > 2.0) openings.push_back(t);
    ASSERT_GE(openings.size(), 2u) << "phase " << tag->phase << ": a second window is what shows once per window";
    ASSERT_EQ(times.size(), openings.size()) << "phase " << tag->phase << ", fired at " << ::testing::PrintToString(times)
                                             << ", windows open at " << ::testing::PrintToString(openings);
    for (size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], openings[i], stepTolerance()) << "phase " << tag->phase << " window " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(RealTime, InputPaceTest, ::testing::Values(30.0, 60.0, 240.0),
                         [](const ::testing::TestParamInfo<double>& paramInfo) {
                           return "At" + std::to_string(static_cast<int>(paramInfo.param)) + "Fps";
                         });

}  // namespace

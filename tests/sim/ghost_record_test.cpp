// The ghost's recording, its replay between steps, which run becomes the ghost, and that
// recording and replaying leave the world exactly as it would be without them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tests/sim/sim_world.h"
#include "world/game_timing.h"
#include "world/ghost_choice.h"
#include "world/ghost_record.h"
#include "world/run_state.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A ball's path in level pixels as a smooth function of the time played, swinging both
// ways: its turns bend it as sharply as a ball's bounces off a platform's edge seldom do.
b2Vec2 pathAt(double t) {
  return b2Vec2(static_cast<float>(600.0 + 200.0 * std::sin(kPi * t)),
                static_cast<float>(400.0 - 150.0 * std::sin(kPi * t + 1.0)));
}

// The ball put on the path at each step of `seconds` of play at `stepRate`, recorded.
GhostRun recordPath(GameWorld& world, float stepRate, double seconds) {
  GhostRun run;
  b2Body* ball = world.playerMotor->GetBodyB();
  const float dt = 1.0f / stepRate;
  for (int i = 0; i * static_cast<double>(dt) <= seconds; ++i) {
    const double t = introLength + i * static_cast<double>(dt);
    ball->SetTransform(world.metresPerPixel * pathAt(timePlayed(t)), static_cast<float>(0.5 * timePlayed(t)));
    recordGhostStep(run, world, t, false);
  }
  return run;
}

class GhostRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    clearRunOutcome();
    world = makeGameWorld();
  }
  void TearDown() override { clearRunOutcome(); }
  WorldPtr world;
};

// Frames at rates that are no multiple of the step rate see the ghost on the ball's path
// between steps.
TEST_F(GhostRecording, ReplayBetweenStepsFollowsThePath) {
  for (const float stepRate : {30.0f, 60.0f, 144.0f, 1000.0f}) {
    const GhostRun run = recordPath(*world, stepRate, 3.0);
    for (const double frameRate : {47.0, 75.0, 100.0, 200.0}) {
      double worst = 0.0;
      double worstAt = 0.0;
      for (double t = 0.0; t <= ghostEndTime(run); t += 1.0 / frameRate) {
        const GhostPose pose = ghostPoseAt(run, t);
        const b2Vec2 want = pathAt(t);
        const double miss = std::hypot(pose.x - want.x, pose.y - want.y);
        if (miss > worst) {
          worst = miss;
          worstAt = t;
        }
      }
      EXPECT_LT(worst, 0.5) << stepRate << " steps a second, " << frameRate << " frames a second: " << worst
                            << " px off the path at " << worstAt << " s played";
    }
  }
}

TEST_F(GhostRecording, StepsBeforePlayPausedOrAfterTheEndAreNotKept) {
  GhostRun run;
  recordGhostStep(run, *world, introLength - 0.01, false);
  EXPECT_TRUE(run.samples.empty()) << "the introduction is not played";
  recordGhostStep(run, *world, introLength + 1.0, true);
  EXPECT_TRUE(run.samples.empty()) << "paused";
  recordGhostStep(run, *world, introLength + 2.0, false);
  ASSERT_EQ(run.samples.size(), 1u);
  EXPECT_FLOAT_EQ(run.samples[0].time, 2.0f) << "time played starts as play starts";
  playerLost = true;
  recordGhostStep(run, *world, introLength + 2.1, false);
  EXPECT_EQ(run.samples.size(), 2u) << "the step that lost moved the ball";
  recordGhostStep(run, *world, introLength + 2.2, false);
  EXPECT_EQ(run.samples.size(), 2u) << "an ended run is frozen";
  EXPECT_TRUE(run.ended);
}

TEST_F(GhostRecording, ChargesAndAngleAreKept) {
  GhostRun run;
  world->jumpCharge1 = 0.25f;
  world->jumpCharge2 = 0.0f;
  world->playerMotor->GetBodyB()->SetTransform(b2Vec2(5.0f, 4.0f), 1.25f);
  recordGhostStep(run, *world, introLength, false);
  ASSERT_EQ(run.samples.size(), 1u);
  const GhostSample& s = run.samples[0];
  EXPECT_FLOAT_EQ(s.x, 400.0f);
  EXPECT_FLOAT_EQ(s.y, 320.0f);
  EXPECT_FLOAT_EQ(s.angle, 1.25f);
  EXPECT_FLOAT_EQ(s.charge1, 0.25f);
  EXPECT_FLOAT_EQ(s.charge2, 0.0f);
}

// Half an hour of play is kept, nothing after it; the size a recording reaches is printed.
TEST_F(GhostRecording, LongRunIsBoundedToHalfAnHour) {
  for (const float stepRate : {60.0f, 144.0f, 1000.0f}) {
    const GhostRun run = recordPath(*world, stepRate, kGhostLength + 20.0);
    ASSERT_FALSE(run.samples.empty());
    EXPECT_LE(run.samples.back().time, kGhostLength);
    EXPECT_GT(run.samples.back().time, kGhostLength - 0.05);
    const double perSecond = std::min<double>(stepRate, 1.0 / kGhostSampleGap);
    EXPECT_LE(static_cast<double>(run.samples.size()), kGhostLength * perSecond + 2.0) << stepRate;
    std::printf("half an hour at %.0f steps a second: %zu samples, %.1f MB\n", static_cast<double>(stepRate),
                run.samples.size(), static_cast<double>(ghostBytes(run)) / (1024.0 * 1024.0));
  }
}

// A run that climbs at a steady 100 level pixels a second from a start height of 200.
GhostRun climbingRun(double seconds, float startHeight = 200.0f) {
  GhostRun run;
  const float floorY = 760.0f;
  for (int i = 0; i <= static_cast<int>(seconds * 60.0); ++i) {
    const float t = static_cast<float>(i / 60.0);
    run.samples.push_back({t, 600.0f, floorY - startHeight - 100.0f * t, 0.0f, 1.0f, 0.0f});
  }
  finishGhostRun(run, floorY, {true, 0.0, startHeight, static_cast<float>(100.0 * seconds), false, 0.0});
  return run;
}

TEST(GhostHeights, FirstReachedByClimb) {
  const GhostRun run = climbingRun(4.0);
  const struct {
    float climb;
    bool reached;
    double at;
  } cases[] = {{0.0f, true, 0.0}, {50.0f, true, 0.5}, {123.4f, true, 1.234}, {399.9f, true, 3.999},
               {400.5f, false, 0.0}, {1000.0f, false, 0.0}};
  for (const auto& c : cases) {
    double at = -1.0;
    ASSERT_EQ(firstReachedAt(run, c.climb, at), c.reached) << c.climb;
    if (c.reached) {
      EXPECT_NEAR(at, c.at, 2e-3) << c.climb;
    }
  }
}

TEST(GhostHeights, FallingBackDoesNotReachAgain) {
  GhostRun run;
  // Up 100 in a second, down again, up to 150 by 3 s.
  const float ys[] = {560.0f, 460.0f, 560.0f, 410.0f};
  for (int i = 0; i < 4; ++i) run.samples.push_back({static_cast<float>(i), 0.0f, ys[i], 0.0f, 0.0f, 0.0f});
  finishGhostRun(run, 760.0f, {true, 0.0, 200.0f, 150.0f, false, 0.0});
  double at = 0.0;
  ASSERT_TRUE(firstReachedAt(run, 80.0f, at));
  EXPECT_NEAR(at, 0.8, 1e-4);
  ASSERT_TRUE(firstReachedAt(run, 120.0f, at));
  EXPECT_NEAR(at, 2.8, 1e-4) << "100 was reached at 1 s, 120 only on the second climb";
}

// Heights count as the HUD counts them: from where the ball came to rest on the start
// platform, and only once it has. The spawn point lies metres above it.
TEST(GhostHeights, NothingBeforeTheBallLandsIsAClimb) {
  const float floorY = 760.0f;
  const float rest = 200.0f;
  GhostRun run;
  // Falls 300 from the spawn for a second, with a jump in mid-air at 0.5 s, then climbs
  // 100 a second from the platform for 2 s.
  for (int i = 0; i <= 180; ++i) {
    const float t = static_cast<float>(i / 60.0);
    const float above = t < 1.0f ? 300.0f * (1.0f - t) + (t > 0.5f ? 50.0f : 0.0f) : 100.0f * (t - 1.0f);
    run.samples.push_back({t, 600.0f, floorY - rest - above, 0.0f, 1.0f, 0.0f});
  }
  GhostRun unlanded = run;
  finishGhostRun(run, floorY, {true, 1.0, rest, 200.0f, false, 0.0});
  finishGhostRun(unlanded, floorY, {false, 0.0, rest, 0.0f, false, 0.0});
  const struct {
    const char* what;
    const GhostRun& ghost;
    float climb;
    bool reached;
    double at;
  } cases[] = {
      {"on the platform", run, 0.0f, true, 0.0},
      {"climbed after landing, not on the way down", run, 50.0f, true, 1.5},
      {"the HUD's best", run, 200.0f, true, 3.0},
      {"above the HUD's best, though the spawn was higher", run, 250.0f, false, 0.0},
      {"a run reset before it landed climbed nothing", unlanded, 10.0f, false, 0.0},
  };
  for (const auto& c : cases) {
    double at = -1.0;
    ASSERT_EQ(firstReachedAt(c.ghost, c.climb, at), c.reached) << c.what;
    if (c.reached) {
      EXPECT_NEAR(at, c.at, 2e-3) << c.what;
    }
  }
}

GhostRun finished(bool won, double wonAfter, float climb) {
  GhostRun run;
  run.samples.push_back({0.0f, 0.0f, 560.0f, 0.0f, 1.0f, 0.0f});
  run.samples.push_back({1.0f, 0.0f, 560.0f - climb, 0.0f, 1.0f, 0.0f});
  finishGhostRun(run, 760.0f, {true, 0.0, 200.0f, climb, won, introLength + wonAfter});
  return run;
}

TEST(GhostChoiceOfRun, BestByTheHudsRule) {
  const struct {
    const char* what;
    bool hasBest;
    GhostRun best;
    GhostRun run;
    bool beats;
  } cases[] = {
      {"the first run is the first ghost", false, {}, finished(false, 0.0, 10.0f), true},
      {"higher climb", true, finished(false, 0.0, 300.0f), finished(false, 0.0, 400.0f), true},
      {"lower climb", true, finished(false, 0.0, 300.0f), finished(false, 0.0, 200.0f), false},
      {"same climb keeps the best", true, finished(false, 0.0, 300.0f), finished(false, 0.0, 300.0f), false},
      {"a win beats any climb", true, finished(false, 0.0, 9000.0f), finished(true, 200.0, 100.0f), true},
      {"a climb never beats a win", true, finished(true, 200.0, 100.0f), finished(false, 0.0, 9000.0f), false},
      {"a faster win", true, finished(true, 200.0, 100.0f), finished(true, 150.0, 100.0f), true},
      {"a slower win", true, finished(true, 150.0, 100.0f), finished(true, 200.0, 100.0f), false},
  };
  for (const auto& c : cases) {
    GhostChoice choice;
    choice.hasBest = c.hasBest;
    choice.best = c.best;
    EXPECT_EQ(beatsBest(c.run, choice), c.beats) << c.what;
  }
}

TEST(GhostChoiceOfRun, OfferTakesABetterRunAndEmptiesTheRecording) {
  GhostChoice choice;
  GhostRun empty;  // Reset in the introduction: play never started
  offerRun(choice, empty);
  EXPECT_FALSE(choice.hasBest);

  GhostRun first = finished(true, 150.0, 100.0f);
  offerRun(choice, first);
  ASSERT_TRUE(choice.hasBest);
  EXPECT_TRUE(first.samples.empty());
  GhostRun slower = finished(true, 180.0, 100.0f);
  offerRun(choice, slower);
  EXPECT_FLOAT_EQ(choice.best.wonAfter, 150.0f) << "a slower win leaves the ghost";
  EXPECT_TRUE(slower.samples.empty());
  // Reset pressed again and again: nothing played, nothing offered.
  for (int i = 0; i < 5; ++i) {
    GhostRun none;
    offerRun(choice, none);
  }
  EXPECT_FLOAT_EQ(choice.best.wonAfter, 150.0f);
}

// Everything the world holds of its bodies after a step, in list order.
std::vector<float> worldState(GameWorld& world) {
  std::vector<float> state;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    const b2Vec2 p = body->GetPosition();
    const b2Vec2 v = body->GetLinearVelocity();
    state.insert(state.end(), {p.x, p.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()});
  }
  state.insert(state.end(), {world.scroll, world.jumpCharge1, world.jumpCharge2, world.power,
                             static_cast<float>(world.shapeCount), static_cast<float>(playerWon),
                             static_cast<float>(playerLost)});
  return state;
}

// A scripted run of ten seconds: rolling one way and the other, jumps and a blast.
std::vector<std::vector<float>> scriptedRun(bool withGhost, const GhostRun& ghost) {
  randomEngine.seed(2024);
  clearRunOutcome();
  WorldPtr world = makeGameWorld();
  GhostRun recording;
  std::vector<std::vector<float>> states;
  for (int i = 0; i < 600; ++i) {
    const double t = introLength + i / 60.0;
    world->playerMotor->SetMotorSpeed((i / 90) % 2 == 0 ? 8.0f : -8.0f);
    if (i % 70 == 10) world->jumpRequested = true;
    stepWorld(*world, false, 60.0f, t, 700.0f, 500.0f, i >= 200 && i < 205);
    if (withGhost) {
      recordGhostStep(recording, *world, t, false);
      const GhostPose pose = ghostPoseAt(ghost, timePlayed(t) + 0.004);
      EXPECT_TRUE(std::isfinite(pose.x));
    }
    states.push_back(worldState(*world));
  }
  clearRunOutcome();
  return states;
}

TEST(GhostAndWorld, TheWorldStepsTheSameWithAndWithoutAGhost) {
  const GhostRun ghost = climbingRun(20.0);
  const auto without = scriptedRun(false, ghost);
  const auto with = scriptedRun(true, ghost);
  ASSERT_EQ(with.size(), without.size());
  for (size_t step = 0; step < with.size(); ++step) {
    ASSERT_EQ(with[step].size(), without[step].size()) << "bodies differ at step " << step;
    for (size_t k = 0; k < with[step].size(); ++k)
      ASSERT_EQ(with[step][k], without[step][k]) << "step " << step << ", value " << k;
  }
}

}  // namespace

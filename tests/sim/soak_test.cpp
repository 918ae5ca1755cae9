#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/core/game_clock.h"
#include "level/level_layout.h"
#include "sim_world.h"
#include "world/run_end.h"
#include "world/run_state.h"

namespace {

// Game seconds to play; the sanitizer runs set it longer.
double soakSeconds() {
  const char* const value = std::getenv("SHAFTBALL_SOAK_SECONDS");
  const double seconds = value != nullptr ? std::atof(value) : 0.0;
  return seconds > 0.0 ? seconds : 300.0;
}

// The frame driver's clock: the first run plays the introduction, later runs start at its end.
struct RunClock {
  double runTime = 0.0;
  float introOffset = 0.0f;
  bool introPending = true;

  double gameTime() { return applyIntroOffset(runTime, introPending, introOffset); }
};

// A restless player: rolls back and forth, jumps, blasts and sweeps the cursor.
struct ScriptedInput {
  float motorSpeed;
  bool jump;
  bool buttonDown;
  float cursorX;
  float cursorY;
};

ScriptedInput scriptFor(int64_t frame) {
  const bool rollLeft = (frame / 180) % 2 == 0;
  return ScriptedInput{rollLeft ? 3.0f : -3.0f, frame % 90 == 0, frame % 150 < 2,
                       static_cast<float>(frame % 1366), static_cast<float>((frame * 7) % 768)};
}

int32_t taggedBodyCount(GameWorld& world) {
  int32_t count = 0;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    count += bodyTag(body) != nullptr ? 1 : 0;
  }
  return count;
}

// Lifts the ball back into the view when it is about to fall out of it, so that a run lasts.
void keepBallInView(GameWorld& world) {
  b2Body* const ball = world.playerMotor->GetBodyB();
  const float height = world.levelHeight - world.pixelsPerMetre * ball->GetWorldCenter().y;
  if (height > world.scroll + 60.0f) {
    return;
  }
  const float liftedY = (world.levelHeight - world.scroll - 250.0f) * world.metresPerPixel;
  const float x = ball->GetPosition().x;
  for (b2Body* const body : {ball, world.playerMotor->GetBodyA()}) {
    body->SetTransform(b2Vec2(x, liftedY), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  }
}

struct SoakResult {
  int32_t highest;
  int32_t runs;
  int32_t wins;
  int32_t losses;
  int32_t resetsLeavingObjects;  // resets after which more than the level and the player were left
};

// Each soak starts from the seed the process started with, which a failure names: the same
// SHAFTBALL_SEED plays the same throws again.
SoakResult play(bool keepAlive) {
  randomEngine.seed(randomEngineSeed);
  const int64_t frames = static_cast<int64_t>(soakSeconds() * 60.0);
  const WorldPtr world = makeGameWorld();
  RunClock clock;
  bool resetRequested = false;
  bool winDialogShown = false;
  bool loseDialogShown = false;
  int32_t highest = world->objectCount;
  int32_t runs = 1;
  int32_t wins = 0;
  int32_t losses = 0;
  int32_t resetsLeavingObjects = 0;

  for (int64_t frame = 0; frame < frames; ++frame) {
    if (resetRequested) {
      restartRunEnd(winDialogShown, loseDialogShown);
      clock.runTime = 0.0;
      ++runs;
    }
    const double t = clock.gameTime();
    const RunEndDialogs dialogs = decideRunEndDialogs(winDialogShown, loseDialogShown, t);
    wins += dialogs.openWin ? 1 : 0;
    losses += dialogs.openLose ? 1 : 0;

    const ScriptedInput input = scriptFor(frame);
    if (keepAlive) {
      keepBallInView(*world);
    }
    if (t > 25.0) {
      world->playerMotor->SetMotorSpeed(input.motorSpeed);
    }
    world->jumpRequested = world->jumpRequested || input.jump;
    world->resetPending = resetRequested;
    stepWorld(*world, false, 60.0f, t, input.cursorX, input.cursorY, input.buttonDown);
    if (world->resetPending && world->objectCount != levelObjectCount + 1) {
      ++resetsLeavingObjects;
      ADD_FAILURE() << "run " << runs << " starts with " << world->objectCount << " objects";
    }

    // The player resets as soon as the end-of-run dialog shows.
    resetRequested = dialogs.openWin || dialogs.openLose;
    clock.runTime += 1.0 / 60.0;

    highest = std::max(highest, world->objectCount);
    EXPECT_LE(world->shapeCount, world->objectCount);
    if (frame % 60 == 0) {
      EXPECT_EQ(world->objectCount, taggedBodyCount(*world)) << "frame " << frame;
    }
  }
  return SoakResult{highest, runs, wins, losses, resetsLeavingObjects};
}

void report(const char* name, const SoakResult& result) {
  std::cout << name << ": seed " << randomEngineSeed << ", " << soakSeconds() << " game seconds, " << result.runs << " runs (" << result.wins
            << " won, " << result.losses << " lost), highest objectCount " << result.highest << std::endl;
  testing::Test::RecordProperty("highestObjectCount", result.highest);
}

// Loose objects leave with the band, so the count stays far below the limit of the arrays.
constexpr int32_t objectBound = 1000;

std::string seedTrace() { return "SHAFTBALL_SEED=" + std::to_string(randomEngineSeed) + " plays these throws again"; }

TEST(Soak, ShortRunsResetAtEveryEndKeepTheObjectCountBounded) {
  SCOPED_TRACE(seedTrace());
  const SoakResult result = play(/*keepAlive*/ false);
  report("soak, reset at every end", result);
  EXPECT_LT(result.highest, objectBound);
  EXPECT_GT(result.runs, 1);
  // Left where it is, the ball falls out of the climbing view: runs end lost, and each
  // new one starts from the level and the player alone, whatever the last one spawned.
  EXPECT_GT(result.losses, 0);
  EXPECT_EQ(result.resetsLeavingObjects, 0);
}

TEST(Soak, LongRunsClimbingTheShaftKeepTheObjectCountBounded) {
  SCOPED_TRACE(seedTrace());
  const SoakResult result = play(/*keepAlive*/ true);
  report("soak, ball kept in view", result);
  EXPECT_LT(result.highest, objectBound);
  EXPECT_GT(result.highest, levelObjectCount + 1);
}

}  // namespace

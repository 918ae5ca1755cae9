// Cost of stepWorld per frame against the raw physics step it contains.
//
// Design. stepWorld is exactly prepareStep, advancePhysics and finishStep in that order, and
// advancePhysics is nothing but b2World::Step(dt, 6, 3) while the run goes on. So every frame
// below runs those three parts itself, timing b2World::Step on its own (the floor) and the whole
// frame (the step). Both figures therefore come from the same world state in the same frame of
// the same run, and the frame does precisely what stepWorld would have done.
//
// The play: randomEngine gets a fixed seed, the world is built as the game builds it, and the
// run starts at game time 25, as every run after the first does, so that all 120 s are live:
// spawners throw, the view climbs, the blast and the jumps act. A scripted player rolls, jumps
// and blasts. An idle or clumsy player loses within seconds, so whenever the ball is about to
// fall out of the view the bench lifts it back into the lower part of the view (outside the
// timed region); the run then goes on for the full 120 s as it would for a player who climbs.
// Should the run end anyway (a goal touched) it is reset like the frame driver does, and that
// frame's reset is part of the step's time.
//
// Two more figures help to read the ratio: the cost of one clock reading (the step figure holds
// two more of them than the physics figure), and the cost of merely walking Box2D's body list
// once, timed after the step so that it cannot warm the step's data. Any per-body pass pays it.
//
// The last line is "step/physics ratio: R", R = median step time / median physics time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "world/game_world.h"
#include "world/simulation_step.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double liveSeconds = 120.0;
constexpr float fps = 60.0f;
constexpr uint32_t seed = 20240613u;

struct FrameTimes {
  double physics;   // microseconds in b2World::Step
  double step;      // microseconds in the whole frame's step
  double listWalk;  // microseconds to walk the body list alone, after the step
  int32_t objects;
};

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (const double v : values) {
    sum += v;
  }
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

b2Body* playerBall(GameWorld& world) {
  return world.playerMotor != nullptr ? world.playerMotor->GetBodyB() : nullptr;
}

// Puts the ball back into the lower part of the view when it is about to fall out of it.
bool keepPlayerInView(GameWorld& world) {
  b2Body* const ball = playerBall(world);
  if (ball == nullptr) {
    return false;
  }
  const float height = centreAboveFloor(world, *ball);
  if (height > world.scroll + 60.0f) {
    return false;
  }
  const float liftedY =
      levelToMetres(world, levelYAtHeight(world.scroll + 250.0f, static_cast<float>(world.levelHeight)));
  const float x = ball->GetPosition().x;
  for (b2Body* const body : {ball, world.playerMotor->GetBodyA()}) {
    body->SetTransform(b2Vec2(x, liftedY), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  }
  return true;
}

struct Input {
  float motorSpeed;
  bool jump;
  bool buttonDown;
};

// Rolls one way for 3 s and back, jumps every 1.5 s, blasts every 5 s.
Input scriptFor(int64_t frame) {
  return Input{(frame / 180) % 2 == 0 ? 3.0f : -3.0f, frame % 90 == 0, frame % 300 < 2};
}

// Keeps the bare walk from being optimised away.
volatile uintptr_t listSink = 0;

// Touches what any per-body pass must touch: the list link, the centre and the user data.
uintptr_t walkBodyList(b2World& physics) {
  uintptr_t seen = 0;
  for (b2Body* body = physics.GetBodyList(); body != nullptr; body = body->GetNext()) {
    seen += body->GetUserData().pointer + (body->GetWorldCenter().x > 0.0f ? 1 : 0);
  }
  return seen;
}

double clockReadingMicroseconds() {
  std::vector<double> readings;
  for (int32_t i = 0; i < 10000; ++i) {
    const Clock::time_point a = Clock::now();
    const Clock::time_point b = Clock::now();
    readings.push_back(microseconds(b - a));
  }
  return median(readings);
}

}  // namespace

int main() {
  randomEngine.seed(seed);
  WorldPtr world;
  createWorld(world);

  const float dt = frameTimeStep(*world, fps);
  const size_t liveFrames = static_cast<size_t>(liveSeconds * fps);
  std::vector<FrameTimes> times;
  times.reserve(liveFrames);
  int32_t lifts = 0;
  int32_t resets = 0;
  bool resetRequested = false;
  double runTime = 0.0;

  for (int64_t frame = 0; times.size() < liveFrames; ++frame) {
    if (resetRequested) {
      playerWon = false;
      playerLost = false;
      runTime = 0.0;
      ++resets;
    }
    const double t = 25.0 + runTime;
    lifts += keepPlayerInView(*world) ? 1 : 0;
    const Input input = scriptFor(frame);
    world->playerMotor->SetMotorSpeed(input.motorSpeed);
    world->jumpRequested = world->jumpRequested || input.jump;
    world->resetPending = resetRequested;

    const Clock::time_point start = Clock::now();
    prepareStep(*world, t);
    const bool running = isRunning(false);
    const Clock::time_point physicsStart = Clock::now();
    if (running) {
      world->physicsWorld->Step(dt, world->velocityIterations, world->positionIterations);
    }
    const Clock::time_point physicsEnd = Clock::now();
    finishStep(*world, false, dt, t, 683.0f, 600.0f, input.buttonDown);
    const Clock::time_point end = Clock::now();
    listSink = walkBodyList(*world->physicsWorld);
    const Clock::time_point listEnd = Clock::now();

    if (running) {
      times.push_back({microseconds(physicsEnd - physicsStart), microseconds(end - start),
                       microseconds(listEnd - end), world->objectCount});
    }
    resetRequested = playerWon || playerLost;
    runTime += 1.0 / fps;
  }

  std::vector<double> physics;
  std::vector<double> step;
  std::vector<double> rest;
  std::vector<double> listWalk;
  int32_t highest = 0;
  double objectSum = 0.0;
  for (const FrameTimes& f : times) {
    physics.push_back(f.physics);
    step.push_back(f.step);
    rest.push_back(f.step - f.physics);
    listWalk.push_back(f.listWalk);
    highest = std::max(highest, f.objects);
    objectSum += f.objects;
  }
  const double physicsMedian = median(physics);
  const double stepMedian = median(step);
  std::printf("frames timed: %zu (60 fps, %.0f s of live play), resets: %d, ball lifts: %d\n", times.size(),
              liveSeconds, resets, lifts);
  std::printf("objects: mean %.1f, highest %d, at the end %d\n",
              objectSum / static_cast<double>(times.size()), highest, world->objectCount);
  std::printf("b2World::Step   median %8.2f us  mean %8.2f us\n", physicsMedian, mean(physics));
  std::printf("stepWorld       median %8.2f us  mean %8.2f us\n", stepMedian, mean(step));
  std::printf("rest of step    median %8.2f us  mean %8.2f us\n", median(rest), mean(rest));
  std::printf("body list walk  median %8.2f us  mean %8.2f us  (alone, after the step)\n", median(listWalk),
              mean(listWalk));
  std::printf("clock reading   median %8.3f us\n", clockReadingMicroseconds());
  std::printf("step/physics ratio: %.3f\n", stepMedian / physicsMedian);
  return 0;
}

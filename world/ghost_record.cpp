/*
 * Samples the ball after the run's steps, then answers from those samples: a pose at a time, or
 * the time a height was first reached. recordGhostStep appends in strictly rising time, which the
 * binary search in ghostPoseAt relies on. finishGhostRun has to follow the last sample and precede
 * firstReachedAt, which reads the table and best climb it fills.
 */
#include "world/ghost_record.h"

#include <algorithm>
#include <cmath>

#include "world/game_world.h"
#include "world/run_state.h"

namespace {

float mix(float a, float b, float fraction) { return a + (b - a) * fraction; }

// The step's dt is a float: a step at exactly the gap must still be kept.
constexpr double kGapSlack = 1e-6;

}  // namespace

void recordGhostStep(GhostRun& run, const GameWorld& world, double gameTime, bool paused) {
  const double played = timePlayed(gameTime);
  if (paused || run.ended || !playStarted(gameTime) || played > kGhostLength || world.playerMotor == nullptr) return;
  // A step too soon after the last sample is not stored, yet a win or loss on it still ends the
  // run.
  if (!run.samples.empty() && played - run.samples.back().playedSeconds < kGhostSampleGap - kGapSlack) {
    run.ended = playerWon || playerLost;
    return;
  }
  // createPlayer makes the ball the joint's body B; body A is the axle.
  const b2Body* ball = world.playerMotor->GetBodyB();
  const b2Vec2 level = metresToLevel(world, ball->GetWorldCenter());
  run.samples.push_back({static_cast<float>(played), level.x, level.y, ball->GetAngle(),
                         world.jumpCharge1 / world.jumpChargeMax, world.jumpCharge2 / world.jumpChargeMax});
  // The step that won or lost moved the ball for the last time.
  run.ended = playerWon || playerLost;
}

void finishGhostRun(GhostRun& run, float floorY, const GhostRunEnd& end) {
  run.won = end.won;
  run.wonAfterPlayedSeconds = end.won ? static_cast<float>(timePlayed(end.winGameTime)) : 0.0f;
  run.bestClimb = end.landed ? end.bestClimb : 0.0f;
  run.firstReached.clear();
  // Heights are climbed where the path between two samples crosses them.
  float previousClimb = 0.0f;
  float previousTime = 0.0f;
  for (const GhostSample& s : run.samples) {
    // Before the ball landed on the start platform nothing is a climb, as on the HUD.
    const bool landed = end.landed && s.playedSeconds >= end.landedPlayedSeconds;
    const float climb = landed ? climbFrom(end.startHeight, heightAboveFloor(s.y, floorY)) : 0.0f;
    // The table's size is the next whole height to reach, so a fall and second climb add nothing.
    // Going from 2.5 to 4.5 adds heights 3 and 4, at 0.25 and 0.75 of the way between the two
    // samples.
    for (float h = static_cast<float>(run.firstReached.size()); h <= climb; h += 1.0f) {
      const float share = climb > previousClimb ? std::clamp((h - previousClimb) / (climb - previousClimb), 0.0f, 1.0f)
                                                : 1.0f;
      run.firstReached.push_back(mix(previousTime, s.playedSeconds, share));
    }
    previousClimb = climb;
    previousTime = s.playedSeconds;
  }
}

GhostPose ghostPoseAt(const GhostRun& run, double t) {
  const std::vector<GhostSample>& s = run.samples;
  if (s.empty()) return {0.0f, 0.0f, 0.0f};
  const auto later = std::upper_bound(s.begin(), s.end(), t,
                                      [](double time, const GhostSample& sample) { return time < sample.playedSeconds; });
  if (later == s.begin()) return {s.front().x, s.front().y, s.front().angle};
  if (later == s.end()) return {s.back().x, s.back().y, s.back().angle};
  const GhostSample& a = *(later - 1);
  const GhostSample& b = *later;
  // Sample a is at or before t and b strictly after it, so the divisor is above zero.
  const float fraction = static_cast<float>((t - a.playedSeconds) / (b.playedSeconds - a.playedSeconds));
  // Box2D angles add up over full turns instead of wrapping, so a plain mix is enough.
  return {mix(a.x, b.x, fraction), mix(a.y, b.y, fraction), mix(a.angle, b.angle, fraction)};
}

double ghostEndTime(const GhostRun& run) { return run.samples.empty() ? 0.0 : run.samples.back().playedSeconds; }

bool firstReachedAt(const GhostRun& run, float climb, double& time) {
  if (run.firstReached.empty() || climb > run.bestClimb) return false;
  const float index = std::max(0.0f, climb);
  // The best climb comes from the caller and may lie above the highest table entry; the last entry
  // then answers. Otherwise a climb of 3.4 takes 0.4 of the way from entry 3 to entry 4.
  const size_t below = std::min(static_cast<size_t>(index), run.firstReached.size() - 1);
  const size_t above = std::min(below + 1, run.firstReached.size() - 1);
  const float share = index - static_cast<float>(below);
  time = mix(run.firstReached[below], run.firstReached[above], above == below ? 0.0f : share);
  return true;
}

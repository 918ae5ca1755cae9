#include "ui/core/hud_record.h"

#include <algorithm>
#include <cmath>

#include "world/game_timing.h"
#include "world/world_units.h"

namespace {

// How far the ball may still move while it settles where it landed, in level pixels.
constexpr float kSettleReach = 2.0f;

}  // namespace

void noteRunFrame(SittingRecord& record, const RunFrame& frame) {
  if (frame.newRun) {
    record.runLanded = false;
    record.runLandedAt = 0.0;
    record.runSettling = false;
    record.runStartHeight = frame.ballHeight;
    record.runHeight = 0.0f;
    record.runBestHeight = 0.0f;
    record.runEnded = false;
    record.runWon = false;
  }
  record.gameTime = frame.gameTime;
  record.runHadIntroduction = frame.runHadIntroduction;
  // An ended run is frozen: the ball lies where the run left it, whatever the view does.
  if (!record.runEnded) {
    if (!record.runLanded && frame.ballAtRest) {
      record.runLanded = true;
      record.runLandedAt = timePlayed(frame.gameTime);
      record.runSettling = true;
      record.runStartHeight = frame.ballHeight;
    }
    // Landed, the ball still sinks a little into the platform and is lifted out of it over
    // the next steps: its height at rest is where it settles.
    record.runSettling = record.runSettling && frame.ballAtRest &&
                         std::fabs(frame.ballHeight - record.runStartHeight) < kSettleReach;
    if (record.runSettling) record.runStartHeight = std::max(record.runStartHeight, frame.ballHeight);
    record.runHeight = ballClimb(record, frame.ballHeight);
    record.runBestHeight = std::max(record.runBestHeight, record.runHeight);
  }
  if ((frame.lost || frame.won) && !record.runEnded) {
    record.runEnded = true;
    record.runWon = frame.won;
    record.runEndTime = frame.won ? static_cast<double>(frame.winTime) : frame.gameTime;
  }
  if (record.runLanded && (!record.hasBestHeight || record.runBestHeight > record.bestHeight)) {
    record.hasBestHeight = true;
    record.bestHeight = record.runBestHeight;
  }
  const float played = static_cast<float>(timePlayed(frame.winTime));
  if (frame.won && (!record.hasBestWin || played < record.bestWinTime)) {
    record.hasBestWin = true;
    record.bestWinTime = played;
  }
}

float climbed(const SittingRecord& record, float height) { return climbFrom(record.runStartHeight, height); }

float ballClimb(const SittingRecord& record, float height) { return record.runLanded ? climbed(record, height) : 0.0f; }

double runTimePlayed(const SittingRecord& record) {
  return timePlayed(record.runEnded ? record.runEndTime : record.gameTime);
}

bool runTimeShown(const SittingRecord& record) { return record.runEnded || playStarted(record.gameTime); }

int shownRunSeconds(const SittingRecord& record) { return static_cast<int>(runTimePlayed(record)); }

float heightInMetres(float levelPixels) { return levelPixels / levelPixelsPerMetre; }

float meterShare(float climbedHeight, float goalClimb) {
  if (!(goalClimb > 0.0f)) return 0.0f;
  return std::clamp(climbedHeight / goalClimb, 0.0f, 1.0f);
}

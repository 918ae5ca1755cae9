/*
 * Folds each frame's figures into one SittingRecord and derives the shown time, height and meter
 * share from it. The run's fields start over on a new run, while the best height and best win
 * carry on across runs. A new run's first frame must reach noteRunFrame, as it sets the height
 * that climbed subtracts.
 */
#include "ui/core/guidance_figures.h"

#include <algorithm>
#include <cmath>

#include "world/game_timing.h"
#include "world/world_units.h"

IntroOverlay introOverlayAt(double gameTime, bool runHadIntroduction) {
  IntroOverlay overlay;
  if (!runHadIntroduction) return overlay;
  if (gameTime < introLength) {
    overlay.phase = IntroPhase::GetReady;
    // Rounded up, so 2.3 seconds left reads 3 and the count stays at 1 until play starts.
    overlay.secondsLeft = static_cast<int>(std::ceil(introLength - gameTime));
  } else if (gameTime < introLength + kGoLength) {
    overlay.phase = IntroPhase::Go;
    overlay.fade = static_cast<float>(1.0 - (gameTime - introLength) / kGoLength);
  }
  return overlay;
}

void noteRunFrame(SittingRecord& record, const RunFrame& frame) {
  if (frame.newRun) {
    record.runStartHeight = frame.ballHeight;
    record.runBestHeight = 0.0f;
    record.runEnded = false;
  }
  record.gameTime = frame.gameTime;
  record.runHadIntroduction = frame.runHadIntroduction;
  // An ended run is frozen: the ball lies where the run left it, whatever the view does.
  if (!record.runEnded) {
    record.runHeight = climbed(record, frame.ballHeight);
    record.runBestHeight = std::max(record.runBestHeight, record.runHeight);
  }
  // Comes after the height update, so the ending frame's own height still counts. Only the first
  // such frame sets the end time; later ones leave it alone.
  if ((frame.lost || frame.won) && !record.runEnded) {
    record.runEnded = true;
    record.runEndTime = frame.won ? static_cast<double>(frame.winTime) : frame.gameTime;
  }
  if (!record.hasBestHeight || record.runBestHeight > record.bestHeight) {
    record.hasBestHeight = true;
    record.bestHeight = record.runBestHeight;
  }
  if (frame.won && (!record.hasBestWin || frame.winTime < record.bestWinTime)) {
    record.hasBestWin = true;
    record.bestWinTime = frame.winTime;
  }
}

float climbed(const SittingRecord& record, float height) { return std::max(0.0f, height - record.runStartHeight); }

bool runTimeShown(const SittingRecord& record) { return record.runEnded || record.gameTime >= introLength; }

int shownRunSeconds(const SittingRecord& record) {
  return static_cast<int>(record.runEnded ? record.runEndTime : record.gameTime);
}

float heightInMetres(float levelPixels) { return levelPixels / levelPixelsPerMetre; }

float meterShare(float climbedHeight, float goalClimb) {
  if (!(goalClimb > 0.0f)) return 0.0f;
  return std::clamp(climbedHeight / goalClimb, 0.0f, 1.0f);
}

// At 0.1 of the view's height the warning is 0.5; a centre below the edge gives a negative share,
// held at 1.
float bottomWarning(float fromBottom) { return std::clamp(1.0f - fromBottom / kWarningReach, 0.0f, 1.0f); }

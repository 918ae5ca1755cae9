/*
 * Keeps the ghost's recording, choice and split in one GhostRace and draws the chosen run over the
 * picture. Steps feed the recording and stamp their game time; a run that ends is closed and
 * offered to the choice. Drawing reads only the choice's best run, at the game time the caller
 * gives in the GhostFrame.
 */
#include "app/ghost_race.h"

#include <algorithm>
#include <cmath>

#include "ui/ghost_paint.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/run_state.h"
#include "world/step_history.h"

// A fraction of 1 gives the last step's own time and 0 one whole step earlier: with the last step
// at 10.00 s, steps of 0.02 s and a fraction of 0.25, the result is 9.985 s.
double drawnGameTime(const GhostRace& race, const EntriesToDraw& drawn, double stepSeconds) {
  return race.lastStepGameTime - (1.0 - static_cast<double>(drawn.fraction)) * stepSeconds;
}

void noteGhostStep(GhostRace& race, const GameWorld& world, double stepTime, bool paused) {
  recordGhostStep(race.recording, world, stepTime, paused);
  race.lastStepGameTime = stepTime;
}

void offerGhostRun(GhostRace& race, const SittingRecord& record, bool winCounted, float levelHeight) {
  const GhostRunEnd end{record.runLanded, record.runLandedPlayedSeconds, record.runStartHeight, record.runBestHeight,
                        winCounted, winTime};
  // The recording gets its end before it is offered, so the choice is handed a finished run.
  finishGhostRun(race.recording, levelHeight, end);
  offerRun(race.choice, race.recording);
}

void noteGhostSplit(GhostRace& race, bool newRun, const SittingRecord& record, double gameTime) {
  noteSplitClimb(race.split, newRun, record.runBestHeight, timePlayed(gameTime));
}

// hasBest also guards drawGhost, which reads choice.best without a further test.
bool ghostShown(const GhostRace& race) { return ghostEnabled->checked() && race.choice.hasBest; }

void drawGhost(const GuideCanvas& canvas, const GuideRect& picture, const GhostRace& race,
               const SittingRecord& record, const GameWorld& world, const GhostFrame& frame) {
  if (!ghostShown(race)) return;
  const double drawnTime = frame.drawnGameTime;
  // Nothing before play starts; an ended run holds the ghost where its own end found it.
  if (!playStarted(drawnTime)) return;
  double played = timePlayed(drawnTime);
  if (record.runEnded) played = std::min(played, timePlayed(record.runEndGameTime));

  const GhostRun& ghost = race.choice.best;
  const GhostPose pose = ghostPoseAt(ghost, played);
  // Placed with the scroll the frame was drawn with, so the ghost lines up with the picture even
  // if the world has scrolled on.
  const GhostSpot spot = ghostSpot(world, frame.drawnScroll, picture, pose.x, pose.y);
  const double endedAt = ghostEndTime(ghost);
  const bool ended = played > endedAt;
  const BallOnPicture& ball = frame.ball;
  if (spot.aboveView) {
    if (!ended) drawGhostAboveMarker(canvas, picture, aboveMarkerX(spot.x, ball.arrowShown, ball.arrowX, picture));
    return;
  }
  // Below the picture or beside it nothing of the ghost shows: nothing is drawn.
  if (spot.y - spot.radius > picture.bottom() || spot.x + spot.radius < picture.x ||
      spot.x - spot.radius > picture.right())
    return;
  float alpha = kGhostAlpha * endFade(played, endedAt);
  // The fade's reach is kBallReach scaled by the drawn radius over kGhostRadius, so it keeps its
  // proportion to the ghost at each picture size.
  if (ball.known)
    alpha *= nearBallFade(std::hypot(spot.x - ball.x, spot.y - ball.y), spot.radius,
                          kBallReach / kGhostRadius * spot.radius);
  drawGhostBall(canvas, spot, pose.angle, alpha);
  if (ended) drawGhostEndMark(canvas, spot);
}

#include "app/ghost_race.h"

#include <algorithm>
#include <cmath>

#include "app/core/step_fraction.h"
#include "app/game_screen.h"
#include "ui/ghost_paint.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/run_state.h"

namespace {

// Game time of the world as this frame drew it: a fraction of a step past the step
// before the last, as the ball is drawn; the last step itself where it is drawn as it stands.
double drawnGameTime(const GameScreen& screen) {
  const SmoothMotion& motion = screen.smoothMotion;
  const bool mixed = screen.drawnEntries.entries != screen.world->shapes;
  const float fraction = mixed ? stepFraction(screen.stepClock, motion.dt, screen.paused) : 1.0f;
  return screen.ghostRace.lastStepTime - (1.0 - static_cast<double>(fraction)) * motion.dt;
}

}  // namespace

void noteGhostStep(GameScreen& screen, double stepTime) {
  recordGhostStep(screen.ghostRace.recording, *screen.world, stepTime, screen.paused);
  screen.ghostRace.lastStepTime = stepTime;
}

void offerGhostRun(GameScreen& screen) {
  GhostRace& race = screen.ghostRace;
  const SittingRecord& record = screen.sitting;
  // The run as the HUD counted it: its zero and best height, and a win once its dialog
  // has taken the time.
  const GhostRunEnd end{record.runLanded, record.runLandedAt, record.runStartHeight, record.runBestHeight,
                        playerWon && screen.winDialogShown, winTime};
  finishGhostRun(race.recording, static_cast<float>(screen.world->levelHeight), end);
  offerRun(race.choice, race.recording);
}

void noteGhostSplit(GameScreen& screen, double gameTime) {
  noteSplitClimb(screen.ghostRace.split, screen.resetRequested, screen.sitting.runBestHeight, timePlayed(gameTime));
}

bool ghostShown(const GameScreen& screen) { return ghostEnabled->checked() && screen.ghostRace.choice.hasBest; }

void drawGhost(const GameScreen& screen, const GuideCanvas& canvas, const GuideRect& picture,
               const BallOnPicture& ball) {
  if (!ghostShown(screen)) return;
  const SittingRecord& record = screen.sitting;
  const double drawnTime = drawnGameTime(screen);
  // Nothing before play starts; an ended run holds the ghost where its own end found it.
  if (!playStarted(drawnTime)) return;
  double played = timePlayed(drawnTime);
  if (record.runEnded) played = std::min(played, timePlayed(record.runEndTime));

  const GhostRun& ghost = screen.ghostRace.choice.best;
  const GhostPose pose = ghostPoseAt(ghost, played);
  const GhostSpot spot = ghostSpot(*screen.world, screen.drawnEntries.scroll, picture, pose.x, pose.y);
  const double endedAt = ghostEndTime(ghost);
  const bool ended = played > endedAt;
  if (spot.aboveView) {
    if (!ended) drawGhostAboveMarker(canvas, picture, aboveMarkerX(spot.x, ball.arrowShown, ball.arrowX, picture));
    return;
  }
  // Below the picture or beside it nothing of the ghost shows: nothing is drawn.
  if (spot.y - spot.radius > picture.bottom() || spot.x + spot.radius < picture.x ||
      spot.x - spot.radius > picture.right())
    return;
  float alpha = kGhostAlpha * endFade(played, endedAt);
  if (ball.known)
    alpha *= nearBallFade(std::hypot(spot.x - ball.x, spot.y - ball.y), spot.radius,
                          kBallReach / kGhostRadius * spot.radius);
  drawGhostBall(canvas, spot, pose.angle, alpha);
  if (ended) drawGhostEndMark(canvas, spot);
}

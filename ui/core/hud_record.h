#pragma once
// The run's figures and the sitting's best ones, worked out from plain figures for the
// HUD. No toolkit and no GL; heights are level pixels above the floor line.
#include "world/run_figures.h"

// The time played (see run_figures.h) is 0 at "Go!" and in every later run from its
// first frame. The win dialog's time counts the game time before play as well.

// The run's figures and the best of this sitting, kept only while the program runs.
// Heights are climbed from where the ball first comes to rest after the spawn, on the
// start platform (it drops straight onto it): it is placed in the air above it, and neither that drop nor a jump
// made before it lands is a climb.
struct SittingRecord {
  double gameTime = 0.0;  // of the last frame noted
  bool runHadIntroduction = true;
  bool runLanded = false;  // the ball has come down on the start platform this run
  bool runSettling = false;  // and lies there still, the solver lifting it out of it
  float runStartHeight = 0.0f;  // where it landed, above the floor line
  double runLandedAt = 0.0;  // time played as it landed
  float runHeight = 0.0f;  // climbed from there, in the last frame noted
  float runBestHeight = 0.0f;
  bool runEnded = false;
  bool runWon = false;
  double runEndTime = 0.0;  // game time of the win or of the frame the loss was seen
  bool hasBestHeight = false;
  float bestHeight = 0.0f;
  bool hasBestWin = false;
  float bestWinTime = 0.0f;  // time played, not the win dialog's game time
};

// What one frame says about the run.
struct RunFrame {
  bool newRun;  // the frame restarted the run
  bool runHadIntroduction;
  double gameTime;
  float ballHeight;  // above the floor line
  bool ballAtRest;  // the ball lies on something and no longer falls
  bool lost;
  bool won;
  float winTime;
};

void noteRunFrame(SittingRecord& record, const RunFrame& frame);

// A height above the floor line as climbed in this run, never below 0.
float climbed(const SittingRecord& record, float height);
// The ball's climb at `height`: none until it has landed on the start platform.
float ballClimb(const SittingRecord& record, float height);

// The run's time played; an ended run keeps the time it ended at.
double runTimePlayed(const SittingRecord& record);
// The run time shown, whole seconds of time played; none before play starts.
bool runTimeShown(const SittingRecord& record);
int shownRunSeconds(const SittingRecord& record);

// Height in metres, from level pixels.
float heightInMetres(float levelPixels);

// Where a climbed height lies on the shaft's meter: 0 the start, 1 the goal.
float meterShare(float climbedHeight, float goalClimb);

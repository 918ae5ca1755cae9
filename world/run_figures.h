#pragma once
// The run's figures as the player reads them, shared by the HUD, the ghost's recording
// and the split against it: the time played, and heights climbed from the start platform.

// Play has started: the first run's introduction is over; later runs start where it ends.
bool playStarted(double gameTime);

// Time played: game time since play started, 0 as play starts in every run, never below 0.
double timePlayed(double gameTime);

// A height above the floor line as climbed from `startHeight`, where the ball came to
// rest on the start platform; never below 0.
float climbFrom(float startHeight, float height);

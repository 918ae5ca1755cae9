#pragma once

#include <box2d/box2d.h>

#include <cstdint>

struct GameWorld;

// What happened in the world that can be heard. The step appends, the frame hands the list on
// to the sound side and clears it; the simulation itself never reads it.
enum class GameEventKind : int32_t {
  BallImpact,        // the player's ball or a loose ball struck something
  BoxImpact,         // a loose box or triangle struck something
  JumpFirstCharge,   // a jump that spent the first charge
  JumpSecondCharge,  // a jump that spent the second charge
  Throw,             // a spawner threw a loose object
  BlastFired,
  Removal,  // the blast hit a loose object or a spawner
  Win,
  Loss,
};

struct GameEvent {
  GameEventKind kind;
  float x;  // metres, as the physics world
  float y;
  float strength;  // impacts: the normal impulse of the contact in N s; every other kind 1
};

// A frame holds a few steps; impacts may fill only part of the list, so that a heap of falling
// objects never silences a jump, a throw or the end of the run.
constexpr int32_t gameEventLimit = 256;
constexpr int32_t impactEventLimit = 192;

struct GameEvents {
  GameEvent list[gameEventLimit] = {};
  int32_t count = 0;
  bool wonBeforeStep = false;  // playerWon as the step found it, so that a win is told once
};

bool isImpact(GameEventKind kind);
// Appends unless the list (or, for impacts, their share of it) is full.
void appendGameEvent(GameEvents& events, GameEventKind kind, const b2Vec2& position, float strength = 1.0f);
void clearGameEvents(GameEvents& events);

// The player's ball's angular speed in rad/s while it touches anything, else 0: what the rolling
// sound follows.
float playerRollingSpeed(const GameWorld& world);

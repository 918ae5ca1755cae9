#pragma once

#include <box2d/box2d.h>

struct GameWorld;
struct ShapeInstance;

// Advances the game by one frame: a pending reset, the physics, the player's jump and blast,
// the spawners, the scroll, the loss, and one drawing entry per visible object.
void stepWorld(GameWorld& world, bool paused, float fps, double t, float cursorX, float cursorY,
               bool buttonDown);

// stepWorld is exactly prepareStep, advancePhysics and finishStep in this order; they are
// public so that a benchmark can time the physics apart from the rest of the frame's work.
void prepareStep(GameWorld& world, double t);
void advancePhysics(GameWorld& world, bool paused, float dt);
void finishStep(GameWorld& world, bool paused, float dt, double t, float cursorX, float cursorY,
                bool buttonDown);

// The physics advances by the target frame time, capped, never by the measured one.
float frameTimeStep(const GameWorld& world, float fps);
// Neither paused nor ended.
bool isRunning(bool paused);
// Running and past the introduction.
bool isLive(bool paused, double t);
// Raises the scrolling speed from nothing at 25 s to full speed at 30 s.
double scrollRamp(double t);
// Destroys every object and places the level and the player again; the borders stay.
void resetRun(GameWorld& world);
// Turns a filled entry's level position into render pixels and sets its sizes.
void sizeShapeInstance(ShapeInstance& instance);

#pragma once

#include <box2d/box2d.h>

#include <cstdint>

struct GameWorld;
struct BodyTag;

// Turns one placement (picture coordinates from the left and bottom edges) into one object.
// Returns the object's body (the ball for the player), or nullptr when nothing was made:
// at the object limit, or for a loose object or spawner with an unknown shape.
b2Body* createObject(GameWorld& world, float x, float y, int32_t shape, int32_t kind, bool launch,
                     bool launchPositiveX);

// The point (px, py) turned about (cx, cy) by the angle in radians.
b2Vec2 rotatePoint(float cx, float cy, float px, float py, float angle);

// Throws a freshly made loose object sideways, faster for a higher phase.
void launchLoose(b2Body& body, const BodyTag& tag);

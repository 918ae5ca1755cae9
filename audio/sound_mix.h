#pragma once
// Where a sound sits: its place in the view gives its stereo pan and a little of its level.
struct GameWorld;

// A point as the player sees it: x from the picture's left edge (0) to its right (1), y from its
// top (0) to its bottom (1). Outside the view the values run past 0 and 1.
struct ViewPoint {
  float x;
  float y;
};

// pan from -1 (left) to 1 (right); gain the share of the sound's level left after the placing.
struct Placement {
  float pan;
  float gain;
};

// A point of the physics world, in metres, in the view as the world's last step left it.
ViewPoint viewPointOf(const GameWorld& world, float x, float y);
Placement placeInView(const ViewPoint& point);
// Where a source with this pan stands, relative to the listener: on a circle ahead of it.
void panPosition(float pan, float position[3]);

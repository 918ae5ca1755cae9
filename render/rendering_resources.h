#pragma once
// Making and releasing what the passes share.
#include "render/renderer.h"

// Creates the targets, loads the programs and gives each the full-screen quad and
// `screenSize` as its resolution.
void initRenderingResources(Renderer& render, const nanogui::Vector2i& screenSize);

// Releases the copy program first, then the other six from the last made to the first.
void releaseRenderingResources(Renderer& render);

#pragma once
// The words the game's own code draws over the picture, as the player reads them: each text
// with the box it stands in, in window pixels from the top-left. The window tests are linked
// with the vector context's nvgText wrapped (see CMakeLists.txt), so that every text the
// game's code draws passes through here on its way to the screen; the toolkit's widgets draw
// theirs from inside its own library and are not seen.
#include <functional>
#include <string>
#include <vector>

#include "ui/core/guide_layout.h"

struct DrawnWords {
  std::string text;
  GuideRect box;
};

// Every text drawn while `draw` runs, in the order drawn.
std::vector<DrawnWords> wordsDrawnBy(const std::function<void()>& draw);

// Whether `text` holds `part`, letters of either case alike.
bool holdsWords(const std::string& text, const std::string& part);

/*
 * Keeps a list of the texts drawn during one callback: the wrapper adds to it while a flag is up,
 * and passes every call on to the real nvgText either way.
 */
#include "tests/window/drawn_words.h"

#include <nanovg.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

bool recording = false;
std::vector<DrawnWords> recorded;

}  // namespace

extern "C" {

// With --wrap, the linker binds this name to the library's own nvgText.
float __real_nvgText(NVGcontext* ctx, float x, float y, const char* string, const char* end);

// The linker sends the game's calls of nvgText here (-Wl,--wrap=nvgText).
float __wrap_nvgText(NVGcontext* ctx, float x, float y, const char* string, const char* end) {
  if (recording) {
    float bounds[4] = {};
    nvgTextBounds(ctx, x, y, string, end, bounds);
    // The bounds are left, top, right, bottom, so 10 and 50 across give a width of 40.
    recorded.push_back({end != nullptr ? std::string(string, end) : std::string(string),
                        {bounds[0], bounds[1], bounds[2] - bounds[0], bounds[3] - bounds[1]}});
  }
  return __real_nvgText(ctx, x, y, string, end);
}

}  // extern "C"

std::vector<DrawnWords> wordsDrawnBy(const std::function<void()>& draw) {
  // Also resets the vector the previous call moved from.
  recorded.clear();
  recording = true;
  draw();
  recording = false;
  return std::move(recorded);
}

bool holdsWords(const std::string& text, const std::string& part) {
  const auto lower = [](std::string s) {
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

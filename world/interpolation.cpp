#include "world/interpolation.h"

#include <algorithm>
#include <cmath>

namespace {

// No object of the game moves this many of its own squares in one step; a body
// that seems to has only been given a freed one's address.
constexpr float kLargestStepInSquares = 4.0f;

float mix(float a, float b, float fraction) { return a + (b - a) * fraction; }

bool sameObject(const ShapeInstance& a, const ShapeInstance& b) {
  if (a.kindBase != b.kindBase || a.subKind != b.subKind || a.shape != b.shape) return false;
  // Entries of another render size are in other pixels.
  if (a.scaleY != b.scaleY || a.offsetX != b.offsetX) return false;
  const float reach = kLargestStepInSquares * b.boundHeight;
  return std::fabs(a.x - b.x) <= reach && std::fabs(a.y - b.y) <= reach;
}

void sortEarlierByBody(const DrawnStep& earlier, MixedEntries& out) {
  const int32_t count = static_cast<int32_t>(earlier.entries.size());
  out.earlierByBody.resize(count);
  for (int32_t i = 0; i < count; ++i) out.earlierByBody[i] = {earlier.bodies[i], i};
  std::sort(out.earlierByBody.begin(), out.earlierByBody.end());
  out.earlierMatched.assign(count, false);
}

// Index of the earlier entry made from `body`, or -1.
int32_t earlierIndexOf(const MixedEntries& out, uintptr_t body) {
  const auto found = std::lower_bound(out.earlierByBody.begin(), out.earlierByBody.end(),
                                      std::make_pair(body, int32_t{-1}));
  if (found == out.earlierByBody.end() || found->first != body) return -1;
  return found->second;
}

}  // namespace

void mixSteps(const DrawnStep& earlier, const DrawnStep& later, float fraction, MixedEntries& out) {
  sortEarlierByBody(earlier, out);
  out.entries.clear();
  out.scroll = mix(earlier.scroll, later.scroll, fraction);

  for (size_t i = 0; i < later.entries.size(); ++i) {
    ShapeInstance entry = later.entries[i];
    const int32_t e = earlierIndexOf(out, later.bodies[i]);
    if (e >= 0 && sameObject(earlier.entries[e], entry)) {
      const ShapeInstance& before = earlier.entries[e];
      out.earlierMatched[e] = true;
      entry.x = mix(before.x, entry.x, fraction);
      entry.y = mix(before.y, entry.y, fraction);
      entry.angle = mix(before.angle, entry.angle, fraction);
    }
    out.entries.push_back(entry);
  }
  for (size_t e = 0; e < earlier.entries.size(); ++e)
    if (!out.earlierMatched[e]) out.entries.push_back(earlier.entries[e]);
}

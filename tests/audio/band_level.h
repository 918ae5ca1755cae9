#pragma once
// How loud a stretch of samples is, over all frequencies or within a band of them.
#include <cmath>
#include <cstddef>
#include <vector>

// RMS of samples[from, to).
inline double rmsOf(const std::vector<float>& samples, size_t from, size_t to) {
  double energy = 0.0;
  for (size_t i = from; i < to; ++i) energy += static_cast<double>(samples[i]) * samples[i];
  return to > from ? std::sqrt(energy / static_cast<double>(to - from)) : 0.0;
}

// The samples through a band-pass of two second-order sections (a high-pass at lowHz, then a
// low-pass at highHz, each run twice), at `rate` samples a second.
inline std::vector<float> bandOf(const std::vector<float>& samples, double rate, double lowHz, double highHz) {
  const auto section = [&](std::vector<float>& x, double hz, bool highPass) {
    const double w = 6.283185307179586 * hz / rate;
    const double alpha = std::sin(w) / (2.0 * 0.7071);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b0 = (highPass ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
    const double b1 = (highPass ? -(1.0 + c) : (1.0 - c)) / a0;
    const double a1 = -2.0 * c / a0;
    const double a2 = (1.0 - alpha) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (float& sample : x) {
      const double y = b0 * sample + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = sample;
      y2 = y1;
      y1 = y;
      sample = static_cast<float>(y);
    }
  };
  std::vector<float> out = samples;
  for (int pass = 0; pass < 2; ++pass) {
    section(out, lowHz, true);
    section(out, highHz, false);
  }
  return out;
}

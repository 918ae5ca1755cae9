#include "audio/music_synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double rate = musicSampleRate;

// Each part's loudest sample: the balance of the parts, the music's level in the mix aside.
float partPeak(MusicPart part) {
  switch (part) {
    case MusicPart::Calm:
      return 0.9f;
    case MusicPart::LeadIn:
      return 0.2f;  // soft under the introduction's count
    default:
      return 0.6f;
  }
}

double pitchHz(int32_t pitch) {
  return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

double triangle(double phase) {
  const double cycle = phase - std::floor(phase);
  return 1.0 - 4.0 * std::fabs(cycle - 0.5);
}

// A half cosine from 0 to 1, without a corner at either end.
double rise(double fraction) {
  return fraction >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(0.5 * twoPi * fraction);
}

// Two one-pole low-passes in a row: little is left above the cutoff.
struct LowPass {
  double pull;
  double first = 0.0;
  double second = 0.0;
  explicit LowPass(double cutoffHz) : pull(1.0 - std::exp(-twoPi * cutoffHz / rate)) {}
  double operator()(double x) {
    first += pull * (x - first);
    second += pull * (first - second);
    return second;
  }
};

// How each instrument shapes its level: it rises over `attack`, falls toward `sustain` with
// time constant `decay`, and after the note's end dies away with time constant `release`.
struct Shape {
  double attack;
  double decay;  // 0 holds the level
  double sustain;
  double release;
  double echo;  // share sent to the echo
};

Shape shapeOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Pad:
      return {0.45, 0.0, 1.0, 0.7, 0.0};
    case Instrument::Bass:
      return {0.012, 0.5, 0.6, 0.1, 0.0};
    case Instrument::Lead:
      return {0.05, 1.2, 0.75, 0.22, 0.35};
    case Instrument::Pluck:
      return {0.003, 0.2, 0.0, 0.06, 0.3};
    case Instrument::Kick:
      return {0.002, 0.14, 0.0, 0.05, 0.0};
    case Instrument::Hat:
      return {0.001, 0.03, 0.0, 0.02, 0.0};
    case Instrument::Pulse:
      return {0.008, 0.16, 0.0, 0.05, 0.0};
    case Instrument::Tremolo:
      return {0.2, 0.0, 1.0, 0.3, 0.2};
    default:  // Bell
      return {0.002, 1.1, 0.0, 0.8, 0.4};
  }
}

double level(const Shape& shape, double t, double heldSeconds) {
  double gain = t < shape.attack ? rise(t / shape.attack) : 1.0;
  if (t >= shape.attack && shape.decay > 0.0) {
    gain = shape.sustain + (1.0 - shape.sustain) * std::exp(-(t - shape.attack) / shape.decay);
  }
  if (t > heldSeconds) gain *= std::exp(-(t - heldSeconds) / shape.release);
  return gain;
}

// Long enough for the release to fall some 70 dB.
double ringSeconds(const Shape& shape, double heldSeconds) {
  return heldSeconds + 8.0 * shape.release;
}

// What a note's oscillators and filter carry from one sample to the next.
struct Voice {
  double phase = 0.0;
  double detunedUp = 0.0;
  double detunedDown = 0.0;
  double partial = 0.0;
  double upper = 0.0;
  uint32_t noise = 0x2545F491u;
  LowPass filter;
  explicit Voice(double cutoffHz) : filter(cutoffHz) {}
};

double cutoffOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Pad:
      return 900.0;
    case Instrument::Pulse:
      return 320.0;
    case Instrument::Tremolo:
      return 2600.0;
    case Instrument::Pluck:
      return 2800.0;
    case Instrument::Hat:
      return 5000.0;
    default:
      return 8000.0;
  }
}

// One sample of the instrument's oscillators at `t` seconds into the note.
double sampleOf(Instrument instrument, Voice& voice, double hz, double t) {
  const double step = hz / rate;
  switch (instrument) {
    case Instrument::Pad: {
      // Three triangles a few cents apart: a slow, wide beat.
      const double value = triangle(voice.phase) + triangle(voice.detunedUp) + triangle(voice.detunedDown);
      voice.phase += step;
      voice.detunedUp += step * 1.0035;
      voice.detunedDown += step * 0.9965;
      return voice.filter(value / 3.0);
    }
    case Instrument::Bass: {
      const double value = std::sin(twoPi * voice.phase) + 0.25 * std::sin(2.0 * twoPi * voice.phase);
      voice.phase += step;
      return value;
    }
    case Instrument::Lead: {
      // The vibrato comes in once the note has sounded a while.
      const double depth = 0.004 * rise(std::clamp((t - 0.25) / 0.3, 0.0, 1.0));
      const double value = std::sin(twoPi * voice.phase);
      voice.phase += step * (1.0 + depth * std::sin(twoPi * 5.0 * t));
      return value;
    }
    case Instrument::Pluck: {
      const double value = triangle(voice.phase) + 0.3 * std::sin(2.0 * twoPi * voice.phase);
      voice.phase += step;
      return voice.filter(value);
    }
    case Instrument::Kick: {
      // A thump that falls from 120 Hz to 48 Hz within its first tenth of a second.
      const double now = 48.0 + 72.0 * std::exp(-t / 0.035);
      voice.phase += now / rate;
      return std::sin(twoPi * voice.phase);
    }
    case Instrument::Hat: {
      voice.noise = voice.noise * 1664525u + 1013904223u;
      const double white = static_cast<double>(voice.noise >> 8) / 8388608.0 - 1.0;
      // What the low-pass leaves out: the noise's top.
      return 0.6 * (white - voice.filter(white));
    }
    case Instrument::Pulse: {
      const double value = std::tanh(3.0 * std::sin(twoPi * voice.phase));
      voice.phase += step;
      return voice.filter(value) * 1.2;
    }
    case Instrument::Tremolo: {
      // Trembling four times a beat.
      const double tremble = 0.55 + 0.45 * std::cos(twoPi * (musicTempoBpm / 60.0 * 4.0) * t);
      const double value = triangle(voice.phase) + triangle(voice.detunedUp);
      voice.phase += step;
      voice.detunedUp += step * 1.004;
      return voice.filter(value * 0.5) * tremble;
    }
    default: {
      // A bell: its partials above the fundamental are not whole multiples, and die sooner.
      const double value = std::sin(twoPi * voice.phase) + 0.35 * std::exp(-t / 0.4) * std::sin(twoPi * voice.partial) +
                           0.18 * std::exp(-t / 0.15) * std::sin(twoPi * voice.upper);
      voice.phase += step;
      voice.partial += step * 2.76;
      voice.upper += step * 5.4;
      return value;
    }
  }
}

// Adds the note to `dry`, and what it sends to the echo to `wet`; a loop's indexes go round.
void addNote(const MusicNote& note, bool loops, std::vector<float>& dry, std::vector<float>& wet) {
  const Shape shape = shapeOf(note.instrument);
  const double beat = musicBeatSeconds();
  const double held = note.beats * beat;
  const int64_t start = std::llround(note.beat * beat * rate);
  const int64_t count = std::llround(ringSeconds(shape, held) * rate);
  const int64_t size = static_cast<int64_t>(dry.size());
  const double hz = pitchHz(note.pitch);
  Voice voice(cutoffOf(note.instrument));
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = start + i;
    if (at >= size) {
      if (!loops) break;
      at %= size;
    }
    const double t = static_cast<double>(i) / rate;
    const double value = note.level * level(shape, t, held) * sampleOf(note.instrument, voice, hz, t);
    dry[static_cast<size_t>(at)] += static_cast<float>(value);
    wet[static_cast<size_t>(at)] += static_cast<float>(value * shape.echo);
  }
}

// A dotted eighth's echo, fed back on itself; round a loop it is run three times so that what
// comes back over the seam is what would come back had it played before.
void addEcho(bool loops, const std::vector<float>& wet, std::vector<float>& dry) {
  const size_t size = wet.size();
  const size_t delay = static_cast<size_t>(std::llround(0.75 * musicBeatSeconds() * rate));
  if (delay >= size) return;
  constexpr float feedback = 0.35f;
  std::vector<float> echo(size, 0.0f);
  const int32_t rounds = loops ? 3 : 1;
  for (int32_t round = 0; round < rounds; ++round) {
    for (size_t i = 0; i < size; ++i) {
      if (i < delay && !loops) continue;
      const size_t from = (i + size - delay) % size;
      echo[i] = wet[from] + feedback * echo[from];
    }
  }
  for (size_t i = 0; i < size; ++i) dry[i] += echo[i];
}

}  // namespace

int32_t musicBeatSamples() {
  return static_cast<int32_t>(std::lround(musicBeatSeconds() * rate));
}

int32_t musicPartSamples(MusicPart part) {
  return static_cast<int32_t>(std::lround(musicPartBeats(part) * musicBeatSamples()));
}

std::vector<float> renderMusicPart(MusicPart part, const std::atomic<bool>* stop) {
  const bool loops = musicPartLoops(part);
  std::vector<float> dry(static_cast<size_t>(musicPartSamples(part)), 0.0f);
  std::vector<float> wet(dry.size(), 0.0f);
  for (const MusicNote& note : musicPartNotes(part)) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return {};
    addNote(note, loops, dry, wet);
  }
  addEcho(loops, wet, dry);
  if (!loops) {
    // A phrase ends in silence, whatever still rings.
    const size_t fade = std::min(dry.size(), static_cast<size_t>(0.25 * rate));
    for (size_t i = 0; i < fade; ++i) dry[dry.size() - 1 - i] *= static_cast<float>(rise(static_cast<double>(i) / fade));
  }
  return dry;
}

std::vector<int16_t> musicPcm(MusicPart part, const std::vector<float>& samples) {
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  const float scale = loudest > 0.0f ? partPeak(part) * 32767.0f / loudest : 0.0f;
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(samples[i] * scale));
  return pcm;
}

#include "audio/music_score.h"

namespace {

using I = Instrument;

// The chord of each bar: the bass's root and the pad's four voices, kept close together so
// that each chord moves to the next by steps. D major throughout; the last bar leads home.
struct Chord {
  int32_t bass;
  int32_t voices[4];
};

const Chord chords[musicBars] = {
    {38, {54, 57, 61, 64}},  // D maj9
    {47, {54, 57, 59, 62}},  // B minor 7
    {43, {55, 59, 62, 66}},  // G maj7
    {45, {55, 57, 62, 64}},  // A 7 sus4
    {42, {57, 61, 64, 66}},  // F# minor 7
    {47, {57, 59, 62, 66}},  // B minor 7
    {40, {55, 59, 62, 66}},  // E minor 9
    {45, {55, 57, 61, 64}},  // A 7
    {43, {54, 59, 62, 66}},  // G maj7
    {42, {57, 61, 64, 69}},  // F# minor 7
    {40, {55, 59, 62, 67}},  // E minor 7
    {47, {57, 59, 62, 66}},  // B minor 7
    {43, {57, 59, 62, 66}},  // G maj9
    {40, {55, 59, 62, 64}},  // E minor 7
    {45, {55, 57, 62, 64}},  // A 7 sus4
    {45, {55, 57, 61, 64}},  // A 7
};

// The melody, bar by bar: a question in the first four bars, its answer a fifth higher in the
// next four, a turn through the subdominant, and a last phrase that climbs and comes home.
struct MelodyNote {
  int32_t bar;
  float beat;
  float beats;
  int32_t pitch;
};

const MelodyNote melody[] = {
    {0, 0.0f, 1.5f, 66}, {0, 1.5f, 0.5f, 69}, {0, 2.0f, 2.0f, 76},
    {1, 0.0f, 1.5f, 74}, {1, 1.5f, 0.5f, 73}, {1, 2.0f, 1.0f, 71}, {1, 3.0f, 1.0f, 69},
    {2, 0.0f, 3.0f, 71}, {2, 3.0f, 1.0f, 74},
    {3, 0.0f, 1.0f, 76}, {3, 1.0f, 1.0f, 74}, {3, 2.0f, 2.0f, 73},
    {4, 0.0f, 1.5f, 73}, {4, 1.5f, 0.5f, 76}, {4, 2.0f, 2.0f, 81},
    {5, 0.0f, 1.5f, 78}, {5, 1.5f, 0.5f, 76}, {5, 2.0f, 1.0f, 74}, {5, 3.0f, 1.0f, 71},
    {6, 0.0f, 1.0f, 78}, {6, 1.0f, 1.0f, 79}, {6, 2.0f, 2.0f, 76},
    {7, 0.0f, 1.5f, 76}, {7, 1.5f, 0.5f, 73}, {7, 2.0f, 2.0f, 69},
    {8, 0.0f, 1.0f, 71}, {8, 1.0f, 1.0f, 74}, {8, 2.0f, 1.5f, 78}, {8, 3.5f, 0.5f, 76},
    {9, 0.0f, 1.0f, 76}, {9, 1.0f, 1.0f, 73}, {9, 2.0f, 2.0f, 69},
    {10, 0.0f, 1.0f, 67}, {10, 1.0f, 1.0f, 71}, {10, 2.0f, 1.5f, 74}, {10, 3.5f, 0.5f, 76},
    {11, 0.0f, 3.0f, 78},
    {12, 0.0f, 1.5f, 81}, {12, 1.5f, 0.5f, 78}, {12, 2.0f, 1.0f, 74}, {12, 3.0f, 1.0f, 71},
    {13, 0.0f, 1.5f, 74}, {13, 1.5f, 0.5f, 76}, {13, 2.0f, 2.0f, 71},
    {14, 0.0f, 1.0f, 69}, {14, 1.0f, 1.0f, 74}, {14, 2.0f, 1.5f, 76}, {14, 3.5f, 0.5f, 78},
    {15, 0.0f, 2.0f, 76}, {15, 2.0f, 1.0f, 73}, {15, 3.0f, 1.0f, 69},
};

// The climb's arpeggios: indexes into the chord's voices an octave up, 4 an octave above the
// first; two shapes, taken in turn bar by bar, so that they rise and fall.
const int32_t arpeggioRising[8] = {0, 1, 2, 3, 4, 3, 2, 1};
const int32_t arpeggioLeaping[8] = {0, 2, 4, 2, 1, 3, 4, 3};

int32_t voiceAbove(const Chord& chord, int32_t index) {
  return index < 4 ? chord.voices[index] + 12 : chord.voices[0] + 24;
}

float barStart(int32_t bar) {
  return static_cast<float>(bar * musicBeatsPerBar);
}

void calmNotes(std::vector<MusicNote>& notes) {
  for (int32_t bar = 0; bar < musicBars; ++bar) {
    const Chord& chord = chords[bar];
    const float start = barStart(bar);
    for (const int32_t voice : chord.voices) notes.push_back({I::Pad, start, 4.0f, voice, 0.5f});
    // Root on the downbeat, its fifth under the bar's last beat and a half.
    notes.push_back({I::Bass, start, 2.5f, chord.bass, 0.9f});
    notes.push_back({I::Bass, start + 2.5f, 1.5f, chord.bass + 7, 0.7f});
  }
  for (const MelodyNote& note : melody) {
    notes.push_back({I::Lead, barStart(note.bar) + note.beat, note.beats, note.pitch, 0.75f});
  }
}

void climbNotes(std::vector<MusicNote>& notes) {
  for (int32_t bar = 0; bar < musicBars; ++bar) {
    const Chord& chord = chords[bar];
    const float start = barStart(bar);
    const int32_t* shape = bar % 2 == 0 ? arpeggioRising : arpeggioLeaping;
    for (int32_t eighth = 0; eighth < 8; ++eighth) {
      const float level = eighth % 2 == 0 ? 0.7f : 0.5f;
      notes.push_back({I::Pluck, start + 0.5f * eighth, 0.5f, voiceAbove(chord, shape[eighth]), level});
    }
    for (int32_t beat = 0; beat < musicBeatsPerBar; ++beat) {
      if (beat % 2 == 0) notes.push_back({I::Kick, start + beat, 0.5f, 0, 0.8f});
      notes.push_back({I::Hat, start + beat + 0.5f, 0.25f, 0, 0.4f});
    }
  }
}

void dangerNotes(std::vector<MusicNote>& notes) {
  for (int32_t bar = 0; bar < musicBars; ++bar) {
    const Chord& chord = chords[bar];
    const float start = barStart(bar);
    // A heartbeat: the root an octave under the bass, strong and weak in each beat.
    for (int32_t eighth = 0; eighth < 8; ++eighth) {
      notes.push_back({I::Pulse, start + 0.5f * eighth, 0.5f, chord.bass - 12, eighth % 2 == 0 ? 1.0f : 0.55f});
    }
    // The chord's top voice two octaves up, trembling through the bar.
    notes.push_back({I::Tremolo, start, 4.0f, chord.voices[3] + 24, 1.0f});
  }
}

// A chime up the major pentatonic to the high tonic: it fits over every chord of the loop.
void newBestNotes(std::vector<MusicNote>& notes) {
  const int32_t rising[] = {74, 78, 81, 83};
  for (int32_t i = 0; i < 4; ++i) notes.push_back({I::Bell, 0.5f * i, 0.5f, rising[i], 0.7f + 0.05f * i});
  notes.push_back({I::Bell, 2.0f, 3.0f, 86, 1.0f});
  notes.push_back({I::Bell, 2.0f, 3.0f, 81, 0.5f});
  notes.push_back({I::Bell, 3.0f, 2.0f, 90, 0.45f});
}

// The dominant gathering, voice by voice, low and soft under the count's ticks; it fades by
// its last beat, where the loop's first chord takes over.
void leadInNotes(std::vector<MusicNote>& notes) {
  notes.push_back({I::Pad, 0.0f, 5.0f, 45, 0.6f});
  notes.push_back({I::Pad, 1.5f, 3.5f, 52, 0.5f});
  notes.push_back({I::Pad, 3.0f, 2.0f, 55, 0.45f});
  notes.push_back({I::Pad, 4.0f, 1.0f, 62, 0.4f});
  notes.push_back({I::Bass, 4.0f, 1.0f, 33, 0.5f});
}

}  // namespace

double musicBeatSeconds() {
  return 60.0 / musicTempoBpm;
}

double musicLoopSeconds() {
  return musicLoopBeats * musicBeatSeconds();
}

bool musicPartLoops(MusicPart part) {
  return static_cast<int32_t>(part) < musicLoopCount;
}

float musicPartBeats(MusicPart part) {
  switch (part) {
    case MusicPart::NewBest:
      return 10.0f;
    case MusicPart::LeadIn:
      return 6.0f;
    default:
      return static_cast<float>(musicLoopBeats);
  }
}

std::vector<MusicNote> musicPartNotes(MusicPart part) {
  std::vector<MusicNote> notes;
  switch (part) {
    case MusicPart::Calm:
      calmNotes(notes);
      break;
    case MusicPart::Climb:
      climbNotes(notes);
      break;
    case MusicPart::Danger:
      dangerNotes(notes);
      break;
    case MusicPart::NewBest:
      newBestNotes(notes);
      break;
    default:
      leadInNotes(notes);
      break;
  }
  return notes;
}

const char* musicPartName(MusicPart part) {
  static const char* const names[musicPartCount] = {"calm", "climb", "danger", "new best", "lead-in"};
  return names[static_cast<int32_t>(part)];
}

std::vector<int32_t> musicChord(int32_t bar) {
  const Chord& chord = chords[bar];
  return {chord.bass, chord.voices[0], chord.voices[1], chord.voices[2], chord.voices[3]};
}

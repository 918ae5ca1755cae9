#pragma once
// The game's music as a score: one key (D major), one tempo, sixteen bars of chords that the
// calm, climb and danger parts go round together, a phrase for a new best and a lead-in for
// the introduction's last seconds. Pitches are MIDI numbers (69 is A at 440 Hz); times are in
// beats from the part's start. Everything here is written for this game.
#include <cstdint>
#include <vector>

constexpr int32_t musicTempoBpm = 96;
constexpr int32_t musicBeatsPerBar = 4;
constexpr int32_t musicBars = 16;
constexpr int32_t musicLoopBeats = musicBeatsPerBar * musicBars;

double musicBeatSeconds();
double musicLoopSeconds();

// The sound a note is played with; each has its own oscillators, envelope and filter.
enum class Instrument : int32_t {
  Pad,      // slow, warm chords
  Bass,     // round low notes
  Lead,     // the melody: a soft sine with a late vibrato
  Pluck,    // the climb's arpeggios
  Kick,     // a soft low thump on the beat
  Hat,      // a short tick of high noise
  Pulse,    // the danger's throbbing low note
  Tremolo,  // the danger's trembling high strings
  Bell,     // the new best's chime
};

struct MusicNote {
  Instrument instrument;
  float beat;   // start, in beats from the part's start
  float beats;  // held for
  int32_t pitch;
  float level;  // 0 to 1 within its part
};

enum class MusicPart : int32_t {
  Calm,    // from "Go!" on: chords, bass and melody
  Climb,   // while the run climbs: arpeggios and a light beat
  Danger,  // while the ball is in the bottom band: a throbbing bass and trembling strings
  NewBest,  // once, as the run first climbs past the sitting's best
  LeadIn,   // the introduction's last seconds, ending on "Go!"
  Count,
};

constexpr int32_t musicPartCount = static_cast<int32_t>(MusicPart::Count);
// The first parts go round together, sample for sample; the others are played once.
constexpr int32_t musicLoopCount = 3;

bool musicPartLoops(MusicPart part);
// Beats the part lasts: a loop's length, or a phrase's with room for its last note to ring.
float musicPartBeats(MusicPart part);
std::vector<MusicNote> musicPartNotes(MusicPart part);
const char* musicPartName(MusicPart part);
// The pitches of the chord under bar `bar` (0 to 15), its root first.
std::vector<int32_t> musicChord(int32_t bar);

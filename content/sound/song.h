#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio.h"
#include "instrument.h"

// A small sequencer. A song is a row of sections (intro, verse, chorus, ...) played in the order of
// its form; each section has a length in bars and a chord per bar. Each part (an instrument or a
// drum) has a pattern per section, repeated to fill it, written one token per sixteenth step:
//
//   notes:   "a3 - . c4+e4! | g3?"  a note or chord ('+'), '!' accented, '?' soft; '-' holds; '.' rests
//   drums:   "x..x X.g."            x a hit, X accented, g a ghost note, o half loud, '.' rest
//
// '|' and spaces only help the eye. The bass, chord and arpeggio helpers write patterns that follow
// the section's chords. A looping song's tails (releases, echoes, reverb) run on into its start, so
// the loop point cannot be heard.
namespace vantrix::content {

struct PartMix {
  double gain = 1;
  double pan = 0;     // -1 left .. 1 right
  double reverb = 0;  // send levels
  double echo = 0;
  bool wide = false;  // two slightly different copies, left and right
  double duck = 0;    // how far the part dips under each kick, 0..1
};

class Song {
 public:
  Song(std::string title, double bpm);

  // A section `id` of `bars` bars. `chords` gives one chord per bar ("Am F C G"), repeated to fill;
  // "Am,G" shares a bar. Chords: root, then m 7 m7 maj7 dim dim7 aug sus2 sus4 5 add9 madd9 m9 6 m6
  // 7sus4 7b9, and an optional "/bass".
  void section(char id, int bars, std::string_view chords = {});
  // The order the sections play in, such as "IAABAC".
  void form(std::string_view order);

  void instrument(const std::string& part, const Patch& patch, const PartMix& mix);
  void drum(const std::string& part, const DrumSound& sound, const PartMix& mix);

  // Patterns for each section named in `sections` ("AB" gives both the same).
  void notes(const std::string& part, std::string_view sections, std::string_view pattern);
  void hits(const std::string& part, std::string_view sections, std::string_view pattern);
  // A bass line over the chords: r root (R accented), o octave up, f fifth, t third, s seventh,
  // d fifth below, n a semitone below the next bar's root; '-' holds, '.' rests. Roots in `octave`.
  void bass(const std::string& part, std::string_view sections, std::string_view rhythm, int octave);
  // The chords struck on 'x' ('X' accented), voiced close around the MIDI note `centre`.
  void chords(const std::string& part, std::string_view sections, std::string_view rhythm, int centre);
  // Chord tones by index from the lowest around `centre` (0..9, past the chord's size an octave up).
  void arpeggio(const std::string& part, std::string_view sections, std::string_view pattern, int centre);

  // Song-wide sound.
  bool loops = true;     // a loop for the mixer; otherwise a one-shot that rings out
  double swing = 0;      // the off sixteenths come this fraction of a step late
  double echoSteps = 3;  // echo delay in steps
  double echoFeedback = 0.35;
  double reverbRoom = 0.75;  // 0..1
  double reverbDamp = 0.4;   // 0..1
  double loudnessDb = -17;   // overall RMS the master aims for

  const std::string& title() const { return title_; }
  double stepSeconds() const { return 15.0 / bpm_; }
  int totalSteps() const;

  struct Chord {
    int root = 0;  // pitch class
    int bass = 0;
    std::vector<int> intervals;
  };
  struct Step {
    enum class Kind { Rest, Hold, Strike } kind = Kind::Rest;
    std::vector<int> midi;
    double velocity = 0.8;
  };
  struct Part {
    bool isDrum = false;
    Patch patch;
    DrumSound sound;
    PartMix mix;
    std::map<char, std::vector<Step>> patterns;
  };
  struct Section {
    int bars = 0;
    std::vector<Chord> chordPerStep;
  };

  const std::vector<std::string>& partOrder() const { return partOrder_; }
  const Part& part(const std::string& name) const { return parts_.at(name); }
  const std::string& formOrder() const { return form_; }
  const Section& sectionOf(char id) const;

 private:
  Part& partFor(const std::string& name);
  void setPattern(const std::string& part, std::string_view sections, const std::vector<Step>& steps);
  std::vector<Step> fromChords(char section, std::string_view rhythm,
                               const std::function<std::vector<int>(const Chord&, char, int step)>& pick);

  std::string title_;
  double bpm_;
  std::map<char, Section> sections_;
  std::string form_;
  std::map<std::string, Part> parts_;
  std::vector<std::string> partOrder_;
};

// A drum pattern of `bars` bars with one hit on its first step: a crash or a gong that opens a section.
std::string onFirstStep(int bars, char mark = 'X');

// Renders the song to stereo at the master's loudness, peaks below kMusicCeiling.
inline constexpr double kMusicCeiling = 0.84;  // -1.5 dBFS: room for the encoder's overshoot
Audio renderSong(const Song& song);

}  // namespace vantrix::content

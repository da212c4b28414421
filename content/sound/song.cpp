/*
 * Turns the text notation songs are written in into per-step chords and per-part step patterns.
 * section() expands a chord string to one Chord per sixteenth step, and form() checks its order
 * against the defined sections. instrument() and drum() register parts, while notes(), hits(),
 * bass(), chords() and arpeggio() turn text into Steps. setPattern() then repeats those Steps to
 * each section's length. So a section must exist before form() or a pattern names it, and a part
 * must be registered before its patterns. Patterns are expanded when set, so redefining a section
 * later does not update them. Bad input throws invalid_argument quoting the token.
 */
#include "song.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vantrix::content {
namespace {

// Steps in a bar. Section lengths in steps are bars times this, so a 4-bar section is 64 steps.
constexpr int kStepsPerBar = 16;

// Empty pieces from leading, trailing or repeated separators are skipped, so "a  b " gives
// {"a","b"} and an empty text gives none. When no separator is left, find's npos is clamped to the
// text size and the loop ends.
std::vector<std::string_view> tokens(std::string_view text, char separator = ' ') {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

std::invalid_argument badToken(std::string_view what, std::string_view token) {
  return std::invalid_argument(std::string(what) + " \"" + std::string(token) + "\"");
}

// "c", "f#", "bb" at the front of `text`: the pitch class, and how many characters it took.
std::pair<int, std::size_t> pitchClass(std::string_view text) {
  // Indexed by letter minus 'a'. Only one accidental is read, and a lowercase 'b' after the letter
  // is a flat, so "bb" is 11-1 = 10. The +12 and %12 wrap the edges: "cb" gives 11 and "b#" gives
  // 0.
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (text.empty()) throw badToken("empty note", text);
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (letter < 'a' || letter > 'g') throw badToken("not a note", text);
  int pc = kNatural[letter - 'a'];
  std::size_t used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    pc += text[1] == '#' ? 1 : -1;
    used = 2;
  }
  return {(pc + 12) % 12, used};
}

// "c4" is MIDI 60, "a4" 69.
int midiNote(std::string_view text) {
  const auto [pc, used] = pitchClass(text);
  if (used >= text.size() || !std::isdigit(static_cast<unsigned char>(text[used]))) {
    throw badToken("note without octave", text);
  }
  // Only one octave digit is read: "c4" is 0+12*5 = 60 and "a4" is 9+60 = 69. Anything after the
  // digit is ignored.
  return pc + 12 * (text[used] - '0' + 1);
}

Song::Chord parseChord(std::string_view text) {
  // Intervals in semitones above the root. 14 is the ninth an octave up, which voiced() folds
  // back. A bare root such as "C" matches the entry with no suffix, {0,4,7}.
  static const std::map<std::string_view, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}}, {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},       {"5", {0, 7}},          {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},
      {"7sus4", {0, 5, 7, 10}}, {"7b9", {0, 4, 7, 10, 13}}};
  // "Am7/G" gives body "Am7", root 9, intervals {0,3,7,10} and bass 7. Without a slash the bass is
  // the root.
  const std::size_t slash = text.find('/');
  const std::string_view body = text.substr(0, slash);
  const auto [root, used] = pitchClass(body);
  const auto quality = kQualities.find(body.substr(used));
  if (quality == kQualities.end()) throw badToken("unknown chord", text);
  Song::Chord chord{root, root, quality->second};
  if (slash != std::string_view::npos) chord.bass = pitchClass(text.substr(slash + 1)).first;
  return chord;
}

// The chord's tones placed within the octave from `centre` - 6, lowest first.
std::vector<int> voiced(const Song::Chord& chord, int centre) {
  std::vector<int> notes;
  // Each tone goes into centre-6..centre+5, and the double modulo keeps negative remainders in
  // range. For Am around 60, low is 54, so A→57, C→60 and E→64. The slash bass is not used here.
  const int low = centre - 6;
  for (int interval : chord.intervals) {
    const int pc = (chord.root + interval) % 12;
    notes.push_back(low + ((pc - low) % 12 + 12) % 12);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

Song::Step rest() { return {}; }
Song::Step hold() { return {Song::Step::Kind::Hold, {}, 0}; }
Song::Step strike(std::vector<int> midi, double velocity) {
  return {Song::Step::Kind::Strike, std::move(midi), velocity};
}

// '!' gives 1.0, '?' gives 0.5, and no mark gives the default 0.8.
double velocityFor(char mark) { return mark == '!' ? 1.0 : mark == '?' ? 0.5 : 0.8; }

Song::Step parseNoteStep(std::string_view token) {
  if (token == ".") return rest();
  if (token == "-") return hold();
  // A single trailing mark covers every note of a chord, so "c4+e4!" strikes both at 1.0. tokens()
  // never hands over an empty token.
  double velocity = 0.8;
  if (token.back() == '!' || token.back() == '?') {
    velocity = velocityFor(token.back());
    token.remove_suffix(1);
  }
  std::vector<int> midi;
  for (std::string_view note : tokens(token, '+')) midi.push_back(midiNote(note));
  return strike(std::move(midi), velocity);
}

// Pattern characters without the '|' and spaces that only help the eye.
std::string compact(std::string_view pattern) {
  // Only spaces and '|' go, so every other character must be a mark the caller knows.
  std::string out;
  for (char c : pattern) {
    if (c != ' ' && c != '|') out += c;
  }
  return out;
}

}  // namespace

// Gives bars*16 characters: for 2 bars, the mark and 31 dots, a single hit every 32 steps.
std::string onFirstStep(int bars, char mark) {
  return mark + std::string(static_cast<std::size_t>(bars * kStepsPerBar - 1), '.');
}

Song::Song(std::string title, double bpm) : title_(std::move(title)), bpm_(bpm) {}

// Bar chords cycle, so "Am F" over 4 bars is Am F Am F, and no chords means C. A bar's shares
// split its 16 steps by step*n/16. "Am,G" gives steps 0-7 Am and 8-15 G. Three shares split 0-5,
// 6-10 and 11-15.
void Song::section(char id, int bars, std::string_view chords) {
  Section s;
  s.bars = bars;
  std::vector<std::string_view> perBar = tokens(chords);
  if (perBar.empty()) perBar.push_back("C");
  for (int bar = 0; bar < bars; ++bar) {
    const std::vector<std::string_view> shares =
        tokens(perBar[static_cast<std::size_t>(bar) % perBar.size()], ',');
    for (int step = 0; step < kStepsPerBar; ++step) {
      s.chordPerStep.push_back(parseChord(
          shares[static_cast<std::size_t>(step * static_cast<int>(shares.size()) / kStepsPerBar)]));
    }
  }
  // Redefining an id replaces it. Patterns already expanded for it keep their old length.
  sections_[id] = std::move(s);
}

// Every id is checked before anything is stored, so a bad order keeps the previous form. Repeats
// are allowed.
void Song::form(std::string_view order) {
  for (char id : order) {
    if (!sections_.contains(id)) throw std::invalid_argument(title_ + ": no section " + std::string(1, id));
  }
  form_ = order;
}

const Song::Section& Song::sectionOf(char id) const { return sections_.at(id); }

// Counts repeats: form "AAB" with A of 4 bars and B of 2 gives (4+4+2)*16 = 160 steps.
int Song::totalSteps() const {
  int steps = 0;
  for (char id : form_) steps += sectionOf(id).bars * kStepsPerBar;
  return steps;
}

Song::Part& Song::partFor(const std::string& name) {
  const auto found = parts_.find(name);
  if (found == parts_.end()) throw std::invalid_argument(title_ + ": no part " + name);
  return found->second;
}

// Registering a name again replaces the part, drops its patterns and appends the name to partOrder
// once more.
void Song::instrument(const std::string& part, const Patch& patch, const PartMix& mix) {
  parts_[part] = Part{false, patch, {}, mix, {}};
  partOrder_.push_back(part);
}

void Song::drum(const std::string& part, const DrumSound& sound, const PartMix& mix) {
  parts_[part] = Part{true, {}, sound, mix, {}};
  partOrder_.push_back(part);
}

// The pattern must divide each section evenly. A 16-step pattern fills a 64-step section four
// times, and 12 steps throws. An unknown section id throws out_of_range from map::at. Setting a
// section again replaces its pattern.
void Song::setPattern(const std::string& part, std::string_view sections, const std::vector<Step>& steps) {
  Part& p = partFor(part);
  if (steps.empty()) throw std::invalid_argument(title_ + ": empty pattern for " + part);
  for (char id : sections) {
    const int length = sectionOf(id).bars * kStepsPerBar;
    if (length % static_cast<int>(steps.size()) != 0) {
      throw std::invalid_argument(title_ + ": " + part + "'s pattern of " + std::to_string(steps.size()) +
                                  " steps does not fill section " + std::string(1, id));
    }
    std::vector<Step>& filled = p.patterns[id];
    filled.clear();
    for (int i = 0; i < length; ++i) filled.push_back(steps[static_cast<std::size_t>(i) % steps.size()]);
  }
}

// Splits on spaces only, so '|' is dropped only when it stands alone between spaces.
void Song::notes(const std::string& part, std::string_view sections, std::string_view pattern) {
  std::vector<Step> steps;
  for (std::string_view token : tokens(pattern)) {
    if (token != "|") steps.push_back(parseNoteStep(token));
  }
  setPattern(part, sections, steps);
}

// One step per character. Drum strikes carry the placeholder note 0, with X at 1.0, x at 0.8, o at
// 0.6 and g at 0.4.
void Song::hits(const std::string& part, std::string_view sections, std::string_view pattern) {
  std::vector<Step> steps;
  for (char c : compact(pattern)) {
    switch (c) {
      case '.':
        steps.push_back(rest());
        break;
      case 'x':
        steps.push_back(strike({0}, 0.8));
        break;
      case 'X':
        steps.push_back(strike({0}, 1.0));
        break;
      case 'o':
        steps.push_back(strike({0}, 0.6));
        break;
      case 'g':
        steps.push_back(strike({0}, 0.4));
        break;
      default:
        throw badToken("unknown drum step", std::string_view(&c, 1));
    }
  }
  setPattern(part, sections, steps);
}

// The rhythm cycles over the whole section, one mark per step, paired with that step's chord, so a
// 16-mark rhythm repeats every bar. The result always has the section's full length, which
// setPattern accepts.
std::vector<Song::Step> Song::fromChords(
    char section, std::string_view rhythm,
    const std::function<std::vector<int>(const Chord&, char, int)>& pick) {
  const std::string marks = compact(rhythm);
  const Section& s = sectionOf(section);
  std::vector<Step> steps;
  for (std::size_t i = 0; i < s.chordPerStep.size(); ++i) {
    const char mark = marks[i % marks.size()];
    if (mark == '.') {
      steps.push_back(rest());
    } else if (mark == '-') {
      steps.push_back(hold());
    } else {
      // Only uppercase marks accent, so arpeggio digits always strike at 0.8.
      const double velocity = std::isupper(static_cast<unsigned char>(mark)) ? 1.0 : 0.8;
      steps.push_back(strike(pick(s.chordPerStep[i], mark, static_cast<int>(i)), velocity));
    }
  }
  return steps;
}

void Song::bass(const std::string& part, std::string_view sections, std::string_view rhythm, int octave) {
  for (char id : sections) {
    const Section& s = sectionOf(id);
    const auto pick = [&](const Chord& chord, char mark, int step) -> std::vector<int> {
      // Uses the chord's bass, so slash chords move the line. An E bass in octave 2 is 12*3+4 =
      // 40.
      const int root = 12 * (octave + 1) + chord.bass;
      const auto has = [&](int interval) {
        return std::find(chord.intervals.begin(), chord.intervals.end(), interval) != chord.intervals.end();
      };
      switch (std::tolower(static_cast<unsigned char>(mark))) {
        case 'r':
          return {root};
        case 'o':
          return {root + 12};
        case 'f':
          // Diminished chords take the flat fifth. Sus chords get the major third from 't'. A
          // triad has no seventh, so 's' gives root+12.
          return {root + (has(6) ? 6 : 7)};
        case 't':
          return {root + (has(3) ? 3 : 4)};
        case 's':
          return {root + (has(10) ? 10 : has(11) ? 11 : 12)};
        case 'd':
          return {root - 5};
        case 'n': {
          // Looks at the first step of the next bar, wrapping from the last bar to the section's
          // first. A C bass there in octave 2 gives 12*3+0-1 = 35.
          const std::size_t next = (static_cast<std::size_t>(step) / kStepsPerBar + 1) * kStepsPerBar;
          const Chord& following = s.chordPerStep[next % s.chordPerStep.size()];
          return {12 * (octave + 1) + following.bass - 1};
        }
        default:
          throw badToken("unknown bass step", std::string_view(&mark, 1));
      }
    };
    // Set per section, because pick reads this section's chords.
    setPattern(part, std::string(1, id), fromChords(id, rhythm, pick));
  }
}

// The mark is ignored for pitch: anything but '.' or '-' strikes the full voicing.
void Song::chords(const std::string& part, std::string_view sections, std::string_view rhythm, int centre) {
  for (char id : sections) {
    setPattern(part, std::string(1, id),
               fromChords(id, rhythm, [&](const Chord& chord, char, int) { return voiced(chord, centre); }));
  }
}

void Song::arpeggio(const std::string& part, std::string_view sections, std::string_view pattern,
                    int centre) {
  for (char id : sections) {
    const auto pick = [&](const Chord& chord, char mark, int) -> std::vector<int> {
      if (!std::isdigit(static_cast<unsigned char>(mark)))
        throw badToken("unknown arpeggio step", std::string_view(&mark, 1));
      const std::vector<int> tones = voiced(chord, centre);
      const auto index = static_cast<std::size_t>(mark - '0');
      // Past the chord's size the index wraps an octave up. For Am around 60, giving {57,60,64},
      // '3' gives 69 and '4' gives 72.
      return {tones[index % tones.size()] + 12 * static_cast<int>(index / tones.size())};
    };
    setPattern(part, std::string(1, id), fromChords(id, pattern, pick));
  }
}

}  // namespace vantrix::content

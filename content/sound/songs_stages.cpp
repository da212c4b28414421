/*
 * Writes the three stage songs, each with a room, an echo timed in steps, and a form of intro,
 * verses and a closing section. Parts are declared with their patches and mix sends, then filled
 * section by section with arpeggios, chords, bass, melody and hits. Wherever a part lacks a
 * pattern for a section, it rests there. In the foundry and boss songs, parts with a duck amount
 * dip after each strike of the part named "kick".
 */
#include "patches.h"
#include "songs.h"

namespace vantrix::content {

// With feedback 0.45 and a room of 0.9, this is the wettest of the stage songs; the echo delay is
// three steps.
Song cavernSong() {
  Song s("Crystal Caverns", 112);
  s.echoSteps = 3;
  s.echoFeedback = 0.45;
  s.reverbRoom = 0.9;
  s.section('I', 4, "Em Em Cmaj7 Cmaj7");
  s.section('A', 8, "Em Cmaj7 Am B7");
  s.section('B', 8, "Cmaj7 D Bm Em Cmaj7 D B7 B7");
  s.section('C', 4, "Am Cmaj7 Am B7");
  s.form("IABAC");
  // The crystals sit right of centre at pan 0.3. They send 0.3 × 0.45 of their mono sum to the
  // reverb and 0.3 × 0.4 to the echo.
  s.instrument("crystals", patches::bell(), {.gain = 0.3, .pan = 0.3, .reverb = 0.45, .echo = 0.4});
  s.instrument("pad", patches::glass(), {.gain = 0.4, .reverb = 0.5, .wide = true});
  s.instrument("bass", patches::subBass(), {.gain = 0.45});
  s.instrument("lead", patches::softLead(), {.gain = 0.6, .pan = -0.15, .reverb = 0.4, .echo = 0.2});
  // No part here has a duck amount, so the kick only plays; it also sends a little of itself to
  // the room.
  s.drum("kick", {Drum::Kick, 0.9, 1.2, 0.5}, {.gain = 0.85, .reverb = 0.1});
  s.drum("snare", {Drum::Snare, 0.9, 1.4, 0.8}, {.gain = 0.7, .reverb = 0.55});
  s.drum("shaker", {Drum::Shaker, 1.0, 1.2}, {.gain = 0.4, .pan = -0.35, .reverb = 0.2});
  s.drum("drips", {Drum::Zap, 2.2, 0.7}, {.gain = 0.4, .pan = 0.5, .reverb = 0.6, .echo = 0.4});
  s.drum("tom", {Drum::Tom, 0.7, 1.5}, {.gain = 0.5, .pan = 0.2, .reverb = 0.5});

  s.arpeggio("crystals", "IABC", "0.2.1.3.2.4.3.1.", 71);
  s.chords("pad", "IABC", "x---------------", 64);
  // Three bass patterns cover I, A with B, and C, so the bass plays in every section of the form.
  s.bass("bass", "I", "r---------------", 2);
  s.bass("bass", "AB", "r-----r-r-----f-", 2);
  s.bass("bass", "C", "r-------r-------", 2);
  // The lead has patterns only for A and B, so it is silent through the intro and C.
  s.notes("lead", "A",
          "e5 - - - - - - - b4 - - - g4 - b4 - | c5 - - - - - - - b4 - - - g4 - - - | "
          "a4 - - - c5 - - - e5 - - - d5 - c5 - | b4 - - - - - - - - - - - d#5 - - - | "
          "e5 - - - - - - - g5 - - - f#5 - e5 - | g5 - - - - - - - e5 - - - c5 - - - | "
          "a4 - - - - - c5 - b4 - - - a4 - - - | b4 - - - - - a4 - f#4 - - - - - - -");
  s.notes("lead", "B",
          "g5 - - - - - - - e5 - - - g5 - - - | f#5 - - - - - - - a5 - - - f#5 - d5 - | "
          "d5 - - - - - - - f#5 - - - b5 - - - | g5 - - - - - - - - - - - - - - - | "
          "e5 - - - - - g5 - c6 - - - b5 - g5 - | a5 - - - - - - - f#5 - - - d5 - - - | "
          "d#5 - - - - - - - f#5 - - - a5 - - - | b5 - - - - - - - - - - - . . . .");
  s.hits("kick", "AB", "x......x..x.....");
  s.hits("kick", "C", "x.......x.......");
  s.hits("snare", "AB", "........x.......");
  s.hits("shaker", "IABC", "..x...x...x...xg");
  s.hits("drips", "IABC", ".......x........ ........x....... ..x............. .....x.......x..");
  s.hits("tom", "I", "x............... ................ x.......x....... x...x...x...x.x.");
  // These four bars of toms cover the four-bar C section and build to a run of hits at its end.
  s.hits("tom", "C", "x.......x.......  x.......x....... x.......x....... x...x...x.x.xxxx");
  return s;
}

// The form IABAC runs 36 bars. The two-step echo is the shortest of these songs, tight against the
// beat.
Song foundrySong() {
  Song s("Orbital Foundry", 132);
  s.echoSteps = 2;
  s.echoFeedback = 0.3;
  s.reverbRoom = 0.55;
  s.reverbDamp = 0.6;
  s.loudnessDb = -16;
  s.section('I', 4, "Cm");
  s.section('A', 8, "Cm Cm Ab Bb");
  s.section('B', 8, "Fm Ab Cm G Fm Ab Cm G");
  s.section('C', 8, "Ab Bb Cm Cm");
  s.form("IABAC");
  // With duck 0.35 the bass drops to about 0.65 at each kick. By 120 ms later it is back near
  // 0.87.
  s.instrument("bass", patches::growlBass(), {.gain = 0.7, .duck = 0.35});
  s.instrument("machine", patches::pluck(), {.gain = 0.45, .pan = 0.4, .reverb = 0.1, .echo = 0.3});
  s.instrument("stabs", patches::brass(), {.gain = 0.45, .pan = -0.3, .reverb = 0.25});
  s.instrument("lead", patches::squareLead(), {.gain = 0.55, .pan = 0.1, .reverb = 0.25, .echo = 0.15});
  s.drum("kick", {Drum::Kick, 1.0, 1.0, 1.3}, {.gain = 1.0});
  s.drum("snare", {Drum::Snare, 1.1, 0.9, 1.2}, {.gain = 0.5, .reverb = 0.2});
  s.drum("anvil", {Drum::Anvil, 0.75}, {.gain = 0.28, .pan = -0.4, .reverb = 0.3});
  s.drum("hat", {Drum::ClosedHat, 0.9, 1.0, 0.8}, {.gain = 0.5, .pan = 0.35});
  s.drum("open", {Drum::OpenHat, 0.9}, {.gain = 0.35, .pan = 0.35});
  s.drum("steam", {Drum::Steam, 1.0, 1.5}, {.gain = 0.45, .pan = 0.5, .reverb = 0.3});

  s.bass("bass", "IAC", "R.r.R.rrR.r.R.ro", 2);
  s.bass("bass", "B", "R.rrR.rrR.rrR.fo", 2);
  s.arpeggio("machine", "IABC", "0102 0102 0102 0132", 67);
  // The stabs play only in B; every other section rests them.
  s.chords("stabs", "B", "X..x..x.........", 64);
  s.notes("lead", "A",
          "c5 - - c5 - - eb5 - - - g5 - - - f5 - | eb5 - - - - - d5 - c5 - - - - - - - | "
          "c5 - - c5 - - eb5 - - - ab5 - - - g5 - | f5 - - - - - - - d5 - - - bb4 - - - | "
          "c5 - - c5 - - eb5 - - - g5 - - - bb5 - | g5 - - - - - f5 - eb5 - - - d5 - - - | "
          "eb5 - - - - - c5 - - - ab4 - - - c5 - | d5 - - - - - - - - - - - . . . .");
  s.notes("lead", "C",
          "ab5 - - - g5 - - - eb5 - - - c5 - - - | bb5 - - - ab5 - - - f5 - - - d5 - - - | "
          "g5 - - - - - - - eb5 - - - g5 - c6 - | c6 - - - - - - - - - - - . . . .");
  // The kick hits on every beat of every section, so the bass duck pumps steadily through the
  // whole loop.
  s.hits("kick", "IABC", "x...x...x...x...");
  s.hits("snare", "ABC", "....X.......X...");
  s.hits("anvil", "IABC", "..x.......x..x.. ..x.......x....x");
  s.hits("hat", "ABC", "xxgxxxgxxxgxxxgx");
  s.hits("open", "IABC", "..x...x...x...x.");
  // The steam pattern is four bars, with just two hits in it.
  s.hits("steam", "IABC", "x............... ................ ........x....... ................");
  return s;
}

// The form IABACE runs 40 bars, and E's four bars lead back into the intro.
Song bossSong() {
  Song s("Boss", 150);
  s.echoSteps = 3;
  s.echoFeedback = 0.25;
  s.reverbRoom = 0.6;
  s.loudnessDb = -16;
  s.section('I', 4, "Bm Bm G F#");
  s.section('A', 8, "Bm C Bm C Bm C G F#");
  s.section('B', 8, "G A Bm Bm G A F# F#");
  s.section('C', 8, "Bm Bm C C Bm Bm G F#");
  s.section('E', 4, "F# F# G F#");
  s.form("IABACE");
  // Bass and pad both duck under the kick, at 0.25 and 0.3.
  s.instrument("bass", patches::growlBass(), {.gain = 0.7, .duck = 0.25});
  s.instrument("pad", patches::choir(), {.gain = 0.35, .reverb = 0.4, .wide = true, .duck = 0.3});
  s.instrument("stabs", patches::brass(), {.gain = 0.5, .pan = -0.25, .reverb = 0.25});
  s.instrument("lead", patches::sawLead(), {.gain = 0.6, .pan = 0.15, .reverb = 0.25, .echo = 0.15});
  s.instrument("alarm", patches::squareLead(), {.gain = 0.3, .pan = 0.4, .reverb = 0.3, .echo = 0.3});
  s.drum("kick", {Drum::Kick, 1.05, 0.9, 1.2}, {.gain = 1.0});
  s.drum("snare", {Drum::Snare, 1.0, 1.0, 1.2}, {.gain = 0.55, .reverb = 0.25});
  s.drum("hat", {Drum::ClosedHat, 1.0, 0.8}, {.gain = 0.5, .pan = 0.3});
  s.drum("tom", {Drum::Tom, 0.9}, {.gain = 0.55, .pan = -0.2, .reverb = 0.3});
  s.drum("crash", {Drum::Crash}, {.gain = 0.4, .pan = -0.3, .reverb = 0.2});

  // One bass pattern serves all five sections.
  s.bass("bass", "IABCE", "R.oR.oR.oR.oR.or", 1);
  s.chords("pad", "IABCE", "x---------------", 62);
  s.chords("stabs", "AC", "X.....x.....x...", 66);
  // The alarm plays only in the intro and E.
  s.notes("alarm", "IE", "b5 - - - - - - - a#5 - - - - - - - ");
  s.notes("lead", "A",
          "b4 - - - f#5 - - - d5 - - - c#5 - d5 - | e5 - - - - - - - c5 - - - e5 - g5 - | "
          "f#5 - - - - - d5 - b4 - - - d5 - f#5 - | g5 - - - - - - - e5 - - - c5 - - - | "
          "b5 - - - a5 - - - f#5 - - - d5 - f#5 - | g5 - - - e5 - - - c5 - - - e5 - g5 - | "
          "b5 - - - - - a5 - g5 - - - d5 - - - | c#5 - - - - - - - a#4 - - - c#5 - f#5 -");
  s.notes("lead", "B",
          "d5 - - - g5 - - - b5 - - - a5 - g5 - | a5 - - - - - - - e5 - - - c#5 - - - | "
          "d5 - - - f#5 - - - b5 - - - - - - - | a5 - - - f#5 - - - d5 - - - f#5 - - - | "
          "g5 - - - - - b5 - d6 - - - b5 - g5 - | e6 - - - - - c#6 - a5 - - - e5 - - - | "
          "f#5 - - - - - - - a#5 - - - c#6 - - - | f#6 - - - - - - - - - - - . . . .");
  s.hits("kick", "ABC", "x.x...x.x.x...x.");
  s.hits("kick", "IE", "x...x...x...x...");
  s.hits("snare", "ABC", "....X.......X...");
  // In both the intro and E, the first two bars are all rests, the third bar has two backbeats and
  // the fourth bar fills.
  s.hits("snare", "IE", "................ ................ ....x.......x... x.x.x.x.xxxxXXXX");
  s.hits("hat", "ABC", "xgxgxgxgxgxgxgxg");
  s.hits("tom", "C", "................ ................ ................ x..x..x.x.x.xxxx");
  s.hits("crash", "ABC", onFirstStep(8));
  return s;
}

}  // namespace vantrix::content

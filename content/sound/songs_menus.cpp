/*
 * Writes the songs for the title, the menus, the lobby and the two short stingers. They use the
 * same section, form, part and pattern calls as the stage songs. Three of them loop: their tails
 * fold back onto their starts, and the room and echo are first run over the loop's last seconds.
 * Game over and stage clear turn looping off, so they get up to three seconds of ring-out. That
 * ring-out is trimmed once the sound falls 60 dB below its peak, and ends with a fade of a
 * twentieth of a second.
 */
#include "patches.h"
#include "songs.h"

namespace vantrix::content {

// The form IABAC runs 32 bars. No part here has a duck amount, so the kick curve is built but
// never applied.
Song titleSong() {
  Song s("Vantrix", 120);
  s.section('I', 4, "Dm Bb F C");
  s.section('A', 8, "Dm Bb F C Dm Bb Gm A");
  s.section('B', 8, "Bb F C Dm Bb F Gm A");
  s.section('C', 4, "Gm Bb C A");
  s.form("IABAC");
  // The pad is wide, so its stereo image comes from the patch itself rather than from pan. Its
  // reverb send is 0.45 × 0.35 of its mono sum.
  s.instrument("pad", patches::strings(), {.gain = 0.45, .reverb = 0.35, .wide = true});
  s.instrument("arp", patches::pluck(), {.gain = 0.5, .pan = 0.35, .reverb = 0.2, .echo = 0.25});
  s.instrument("bass", patches::pluckBass(), {.gain = 0.8});
  s.instrument("lead", patches::brass(), {.gain = 0.8, .pan = -0.1, .reverb = 0.3, .echo = 0.12});
  s.drum("kick", {Drum::Kick}, {.gain = 0.9});
  s.drum("snare", {Drum::Snare, 0.95, 1.2}, {.gain = 0.55, .reverb = 0.3});
  s.drum("hat", {Drum::ClosedHat}, {.gain = 0.5, .pan = 0.3});
  s.drum("tom", {Drum::Tom, 0.8, 1.3}, {.gain = 0.6, .pan = -0.2, .reverb = 0.35});
  s.drum("crash", {Drum::Crash}, {.gain = 0.4, .pan = -0.3, .reverb = 0.2});

  s.chords("pad", "IABC", "x---------------", 62);
  s.arpeggio("arp", "IABC", "0121 3121 0121 3121", 64);
  // The bass gets separate patterns for I, for A and B together, and for C. A section with none of
  // these would leave it resting there.
  s.bass("bass", "I", "r---------------", 2);
  s.bass("bass", "AB", "R.r.r.r.R.r.f.o.", 2);
  s.bass("bass", "C", "r-------r---o---", 2);
  s.notes("lead", "A",
          "d4 - - - - - a4 - d5 - - - e5 - f5 - | f5 - - - - - - - - - - - d5 - - - | "
          "c5 - - - - - a4 - f4 - - - a4 - c5 - | e5 - - - - - - - - - - - g4 - c5 - | "
          "d5 - - - - - a5 - a5 - g5 - f5 - e5 - | f5 - - - - - d5 - - - bb4 - d5 - f5 - | "
          "g5 - - - - - f5 - e5 - - - d5 - - - | c#5 - - - - - - - e5 - - - - - - -");
  s.notes("lead", "B",
          "f5 - - - - - - - d5 - - - f5 - - - | a5 - - - - - g5 - f5 - - - c5 - - - | "
          "e5 - - - - - - - g5 - - - - - e5 - | f5 - - - e5 - d5 - - - - - a4 - - - | "
          "bb4 - - - d5 - f5 - bb5 - - - - - a5 - | a5 - - - - - f5 - c5 - - - f5 - a5 - | "
          "g5 - - - - - - - bb5 - - - a5 - g5 - | a5 - - - - - - - - - - - e5 - c#5 -");
  // The intro kick hits once per bar, while A and B use a four-bar pattern.
  s.hits("kick", "I", "x...............");
  s.hits("kick", "AB", "x.....x.x....... x.....x.x....... x.....x.x....... x.....x.x...x...");
  s.hits("kick", "C", "x.......x.......");
  s.hits("snare", "AB", "....x.......x... ....x.......x... ....x.......x... ....x...x.g.XgXX");
  s.hits("hat", "AB", "x.x.x.x.x.x.x.x.");
  s.hits("tom", "I", "x.......x....... x.......x....... x.......x...x... x...x...x.x.xxXX");
  s.hits("tom", "C", "....x.......x.x. ....x.......x.x. ....x.......x.x. x...x...x.x.xxXX");
  // The crash argument follows section length: eight for the eight-bar A and B, four for the
  // four-bar C.
  s.hits("crash", "AB", onFirstStep(8));
  s.hits("crash", "C", onFirstStep(4));
  return s;
}

// No intro: the 16-bar form AB loops straight from B's end back to A.
Song menuSong() {
  Song s("Menu", 92);
  // Odd steps come 0.1 of a step late, a light lilt under the keys and shaker.
  s.swing = 0.1;
  // The loudness target sets the RMS the master scales the whole song to, before peaks above 0.6
  // are bent.
  s.loudnessDb = -19;
  s.section('A', 8, "Fmaj7 Em7 Dm7 Cmaj7");
  s.section('B', 8, "Dm7 G Em7 Am7 Dm7 Em7 Fmaj7 G");
  s.form("AB");
  s.instrument("keys", patches::electricPiano(), {.gain = 0.5, .pan = -0.15, .reverb = 0.3});
  s.instrument("bass", patches::subBass(), {.gain = 0.45});
  s.instrument("bell", patches::bell(), {.gain = 0.55, .pan = 0.3, .reverb = 0.4, .echo = 0.3});
  s.instrument("lead", patches::softLead(), {.gain = 0.5, .pan = 0.1, .reverb = 0.35, .echo = 0.15});
  s.drum("kick", {Drum::Kick, 0.95, 0.8, 0.3}, {.gain = 0.7});
  s.drum("rim", {Drum::Rim}, {.gain = 0.35, .pan = -0.2, .reverb = 0.25});
  s.drum("shaker", {Drum::Shaker}, {.gain = 0.45, .pan = 0.35});

  s.chords("keys", "AB", "x-----x---x-----", 60);
  s.bass("bass", "AB", "r-----r-.-f-----", 2);
  // The bell has a pattern only in A and the lead only in B, so the two trade the melody and never
  // overlap.
  s.notes("bell", "A",
          "a5 - - - - - - - e5 - - - - - - - | g5 - - - - - - - d5 - - - - - b4 - | "
          "f5 - - - - - - - c5 - - - - - a4 - | e5 - - - - - - - - - - - g4 - - -");
  s.notes("lead", "B",
          "f5 - - - - - e5 - d5 - - - a4 - - - | b4 - - - - - - - d5 - - - g5 - - - | "
          "g5 - - - - - e5 - - - b4 - - - - - | c5 - - - - - - - e5 - - - a5 - - - | "
          "a5 - - - - - f5 - - - d5 - - - c5 - | b4 - - - - - - - g4 - - - b4 - d5 - | "
          "e5 - - - - - - - c5 - - - a4 - c5 - | d5 - - - - - - - - - - - . . . .");
  s.hits("kick", "AB", "x.........x.....");
  s.hits("rim", "AB", "....x.......x...");
  s.hits("shaker", "AB", "g.x.g.x.g.x.g.x.");
  return s;
}

// The form AABA plays A's patterns twice in a row, and the 32-bar loop ends on A.
Song chatSong() {
  Song s("Chat", 100);
  // A swing of 0.16 moves each odd step to 1.16 steps past its even neighbour, the strongest swing
  // of these songs.
  s.swing = 0.16;
  s.loudnessDb = -18;
  s.section('A', 8, "Am7 D7 Am7 D7 Am7 D7 Fmaj7 E7");
  s.section('B', 8, "Fmaj7 G Em7 Am7 Dm7 G Cmaj7 E7");
  s.form("AABA");
  s.instrument("bass", patches::pluckBass(), {.gain = 0.75});
  s.instrument("keys", patches::electricPiano(), {.gain = 0.45, .pan = -0.25, .reverb = 0.25});
  s.instrument("lead", patches::squareLead(), {.gain = 0.6, .pan = 0.15, .reverb = 0.25, .echo = 0.2});
  s.instrument("answer", patches::softLead(), {.gain = 0.45, .pan = 0.25, .reverb = 0.3, .echo = 0.2});
  s.drum("kick", {Drum::Kick, 1.0, 0.9}, {.gain = 0.8});
  s.drum("snare", {Drum::Snare, 1.05, 0.8}, {.gain = 0.45, .reverb = 0.15});
  s.drum("hat", {Drum::ClosedHat, 1.1}, {.gain = 0.5, .pan = 0.3});
  s.drum("open", {Drum::OpenHat}, {.gain = 0.35, .pan = 0.3});

  s.bass("bass", "AB", "R..r.o.rR..r.f.o", 2);
  s.chords("keys", "AB", "..x...x...x..x..", 62);
  // The fourth bar opens with eight rests, which silence the answer before its pickup into the
  // next A.
  s.notes("answer", "A",
          "e5 - - g5 - - a5 - - - g5 - e5 - - - | f#5 - - - - - d5 - - - c5 - a4 - - - | "
          "c5 - - - - - a4 - - - g4 - a4 - - - | . . . . . . . . f#4 - a4 - c5 - d5 -");
  s.notes("lead", "B",
          "a4 - c5 - e5 - - - g5 - - - e5 - - - | d5 - - - b4 - - - g4 - - - b4 - d5 - | "
          "e5 - - - - - g5 - - - e5 - d5 - b4 - | c5 - - - - - - - a4 - - - . . . . | "
          "f5 - - - a5 - - - c6 - - - a5 - f5 - | g5 - - - - - - - d5 - - - b4 - - - | "
          "e5 - - - g5 - - - b5 - - - g5 - e5 - | g#5 - - - - - - - e5 - - - d5 - b4 -");
  s.hits("kick", "AB", "x.....x...x.....");
  s.hits("snare", "AB", "....x.......x..g");
  s.hits("hat", "AB", "xgxgxgx.xgxgxgx.");
  s.hits("open", "AB", ".......x.......x");
  return s;
}

// Looping is off, so the render adds three seconds of room for the tail after the last step. It
// cuts the sound where it falls 60 dB below its peak, then fades the final fiftieth of a second.
Song gameOverSong() {
  Song s("GameOver", 76);
  s.loops = false;
  // A single three-bar section is the whole song: 48 steps.
  s.section('A', 3, "Am F,E Am");
  s.form("A");
  s.instrument("pad", patches::strings(), {.gain = 0.5, .reverb = 0.45, .wide = true});
  s.instrument("bass", patches::subBass(), {.gain = 0.4});
  s.instrument("lead", patches::softLead(), {.gain = 0.7, .reverb = 0.4, .echo = 0.15});
  // The gong sends 0.5 × 0.4 of its mono sum to the reverb, and without a loop that ring is kept
  // until it dies away.
  s.drum("gong", {Drum::Gong, 0.8}, {.gain = 0.5, .reverb = 0.4});
  s.chords("pad", "A", "x-------x-------", 60);
  s.bass("bass", "A", "r-------r-------", 2);
  s.notes("lead", "A",
          "e5 - - - - - d5 - c5 - - - b4 - - - | a4 - - - - - - - c5 - b4 - g#4 - - - | "
          "a4 - - - - - - - - - - - - - - -");
  s.hits("gong", "A", onFirstStep(3));
  return s;
}

// This is also a one-shot. It stops once its ring has fallen 60 dB below the peak, so the last
// crash and snare decide how long it runs.
Song levelEndSong() {
  Song s("FinNivel", 132);
  s.loops = false;
  s.section('A', 3, "C F,G C");
  s.form("A");
  s.instrument("pad", patches::strings(), {.gain = 0.45, .reverb = 0.35, .wide = true});
  s.instrument("bass", patches::pluckBass(), {.gain = 0.7});
  s.instrument("lead", patches::brass(), {.gain = 0.85, .reverb = 0.3});
  s.drum("kick", {Drum::Kick}, {.gain = 0.8});
  s.drum("snare", {Drum::Snare}, {.gain = 0.5, .reverb = 0.25});
  s.drum("crash", {Drum::Crash}, {.gain = 0.35, .reverb = 0.2});
  s.chords("pad", "A", "x-------x-------", 64);
  s.bass("bass", "A", "r---r---r---r---", 2);
  s.notes("lead", "A",
          "g4 - c5 - e5 - g5 - - - e5 - g5 - - - | a5 - - - c6 - - - b5 - - - d6 - - - | "
          "c6! - - - - - - - - - - - - - - -");
  // Like the snare and crash lines, this pattern spans all three bars, with the last bar holding
  // one accented hit.
  s.hits("kick", "A", "x.......x....... x.......x....... X...............");
  s.hits("snare", "A", "g...o...o...x.x. x.x.x.x.xxxxXXXX X...............");
  s.hits("crash", "A", "................ ................ X...............");
  return s;
}

}  // namespace vantrix::content

/*
 * Writes the four campaign stage songs. Each function first sets the song's room, echo, swing and
 * loudness, then declares its sections and a form that orders them, then adds parts with their mix
 * settings, and last fills each part's sections with note, chord, arpeggio, bass or hit patterns.
 * The renderer walks the form section by section. Wherever a part has no pattern for a section, it
 * rests for that section's bars at sixteen steps a bar. Any part with a duck amount dips after
 * each strike of the part named "kick", so that exact name matters.
 */
#include "patches.h"
#include "songs.h"

namespace vantrix::content {

// The form IABAC runs 2 + 8 + 8 + 8 + 4 = 30 bars, and the loop's end folds back over its start.
Song hiveSong() {
  Song s("Hive", 108);
  // Swing delays every odd step by 0.08 of a step, so step 1 lands at 1.08 steps while step 2
  // stays at 2.
  s.swing = 0.08;
  // The echo's delay is three steps long, so it follows the tempo; the feedback sets how much of
  // each repeat comes back again.
  s.echoSteps = 3;
  s.echoFeedback = 0.4;
  s.reverbRoom = 0.7;
  s.reverbDamp = 0.7;
  s.section('I', 2, "Gm");
  s.section('A', 8, "Gm Ab Gm Ab Gm Ab Fm Gm");
  s.section('B', 8, "Eb Fm Ab Gm");
  s.section('C', 4, "Cm Ab Gm Gm");
  s.form("IABAC");
  // The bass is multiplied by 1 - 0.2 × the kick curve. Right after a kick it drops to about 0.8,
  // and it climbs back as the curve falls by e⁻¹ every 120 ms.
  s.instrument("bass", patches::acidBass(), {.gain = 0.7, .duck = 0.2});
  // A wide part is rendered into separate left and right buffers; other parts are mono and feed
  // both sides the same signal.
  s.instrument("pad", patches::choir(), {.gain = 0.3, .reverb = 0.5, .wide = true});
  s.instrument("voice", patches::softLead(), {.gain = 0.6, .pan = -0.2, .reverb = 0.45, .echo = 0.25});
  // Pan 0.4 gives a pan angle of 0.35π. The left side gets cos × √2 × 0.4 ≈ 0.26 and the right
  // side gets sin × √2 × 0.4 ≈ 0.50. The reverb and echo sends also scale with gain, so this part
  // sends 0.4 × 0.45 to the echo.
  s.instrument("spores", patches::bell(), {.gain = 0.4, .pan = 0.4, .reverb = 0.4, .echo = 0.45});
  // This is the part the duck curve is built from; renaming it would leave the bass without its
  // dip.
  s.drum("kick", {Drum::Kick, 0.85, 1.1, 0.6}, {.gain = 0.9});
  s.drum("clap", {Drum::Clap, 0.9, 1.2}, {.gain = 0.6, .reverb = 0.35});
  s.drum("bubbles", {Drum::Zap, 0.8, 1.3}, {.gain = 0.3, .pan = 0.35, .reverb = 0.3});
  s.drum("rim", {Drum::Rim, 0.7, 1.5}, {.gain = 0.3, .pan = -0.35, .reverb = 0.2});
  s.drum("shaker", {Drum::Shaker, 1.0, 0.8}, {.gain = 0.4, .pan = 0.2});

  // The bass ties notes together so they slide: the nest's squelch.
  s.notes("bass", "IAC",
          "g2 . g3 g2 . g2 bb2 - g2 . g3 . f3 g3 - . | g2 . g3 g2 . g2 ab2 - g2 . d3 . c3 d3 - .");
  // Glides need a single note and a patch with glide. A note slides from the previous pitch only
  // when no rest stands between them, so each "." here breaks the slide.
  s.notes("bass", "B",
          "eb3 . eb2 eb3 . eb3 f3 - g3 . bb2 . eb3 - . . | f2 . f3 f2 . f2 ab2 - c3 . f3 . eb3 f3 - . | "
          "ab2 . ab3 ab2 . ab2 c3 - eb3 . ab2 . g2 ab2 - . | g2 . g3 g2 . g2 bb2 - d3 . g3 . f3 d3 - .");
  // Because this pattern covers only A, B and C, the pad rests through the two intro bars.
  s.chords("pad", "ABC", "x---------------", 62);
  // The voice has a pattern only for A, so it is silent in B and C. All eight bars end in held or
  // rested steps, so nothing is cut off at the section change.
  s.notes("voice", "A",
          "g4 - - - ab4 - - - g4 - - - d5 - - - | c5 - - - - - - - eb5 - - - c5 - ab4 - | "
          "bb4 - - - - - - - g4 - - - - - - - | ab4 - - - c5 - - - eb5 - - - g5 - - - | "
          "f5 - - - - - d5 - - - bb4 - - - d5 - | eb5 - - - - - - - c5 - - - ab4 - - - | "
          "c5 - - - - - ab4 - - - f4 - - - ab4 - | g4 - - - - - - - - - - - . . . .");
  s.arpeggio("spores", "B", "0..2..1.3..2..4.", 72);
  s.hits("kick", "IABC", "x..x..x...x..x..");
  s.hits("clap", "ABC", "....x.......x...");
  s.hits("bubbles", "IABC", "..x..g....x.g..x .x...x..g...x...");
  s.hits("rim", "ABC", ".x..x..x.x..x..x");
  s.hits("shaker", "IABC", "gxgxgxgxgxgxgxgx");
  return s;
}

// The form IABACB runs 44 bars, and B closes the loop before the intro comes around again.
Song stormSong() {
  Song s("Storm", 160);
  s.echoSteps = 3;
  s.echoFeedback = 0.3;
  // The master scales the whole song to this RMS level, bends peaks above 0.6 with tanh, then
  // scales everything under the ceiling if any peak is still over it.
  s.loudnessDb = -16;
  s.section('I', 4, "Dm");
  s.section('A', 8, "Dm Bb C Am");
  s.section('B', 8, "Bb C Dm Dm Bb C A A");
  s.section('C', 8, "Gm Gm Bb A");
  s.form("IABACB");
  s.instrument("bass", patches::pluckBass(), {.gain = 0.8, .duck = 0.3});
  // With duck 0.55 the strings dip to about 0.45 right after each kick, more than any other part
  // in this song.
  s.instrument("chords", patches::strings(), {.gain = 0.4, .reverb = 0.3, .wide = true, .duck = 0.55});
  s.instrument("lead", patches::sawLead(), {.gain = 0.6, .pan = -0.1, .reverb = 0.25, .echo = 0.2});
  s.instrument("arp", patches::pluck(), {.gain = 0.5, .pan = 0.4, .reverb = 0.15, .echo = 0.3});
  s.drum("kick", {Drum::Kick, 1.05, 0.9, 1.1}, {.gain = 1.0});
  s.drum("snare", {Drum::Snare, 1.05}, {.gain = 0.5, .reverb = 0.25});
  s.drum("hat", {Drum::ClosedHat, 1.1, 0.8}, {.gain = 0.5, .pan = 0.3});
  s.drum("open", {Drum::OpenHat}, {.gain = 0.35, .pan = -0.3});
  s.drum("thunder", {Drum::Thunder}, {.gain = 1.0, .reverb = 0.5});
  s.drum("crash", {Drum::Crash}, {.gain = 0.25, .pan = 0.3, .reverb = 0.2});

  s.bass("bass", "IABC", "r.r.r.r.r.r.o.r.", 2);
  s.chords("chords", "ABC", "x---------------", 62);
  s.arpeggio("arp", "IC", "0123 4321 0123 4321", 62);
  s.notes("lead", "A",
          "a4 - d5 - f5 - a5 - - - g5 - f5 - e5 - | f5 - - - - - d5 - - - - - bb4 - d5 - | "
          "e5 - g5 - - - c6 - - - bb5 - a5 - g5 - | a5 - - - - - - - e5 - - - c5 - e5 - | "
          "d5 - f5 - a5 - d6 - - - c6 - a5 - f5 - | g5 - - - f5 - d5 - - - f5 - bb5 - - - | "
          "a5 - - - g5 - e5 - - - c5 - e5 - g5 - | a5 - - - - - - - - - - - . . . .");
  s.notes("lead", "B",
          "d6 - - - - - - - f5 - - - bb5 - - - | c6 - - - - - - - - - - - e5 - g5 - | "
          "a5 - - - - - - - f5 - - - d5 - - - | a5 - - - g5 - f5 - e5 - f5 - g5 - - - | "
          "bb5 - - - - - - - d6 - - - - - - - | c6 - - - - - - - e6 - - - - - - - | "
          "c#6 - - - - - - - a5 - - - e5 - - - | c#6 - - - - - - - - - - - . . . .");
  s.hits("kick", "ABC", "x...x...x...x...");
  // Each section has its own pattern, so the intro gets two kicks a bar while A, B and C get four.
  s.hits("kick", "I", "x.......x.......");
  s.hits("snare", "AB", "....x.......x...");
  s.hits("snare", "C", "........x.......");
  // The first three intro bars are all rests, so the snare plays only in the fourth bar, leading
  // into A.
  s.hits("snare", "I", "................ ................ ................ x.x.x.x.xxxxXXXX");
  s.hits("hat", "IABC", "xgxxxgxxxgxxxgxx");
  s.hits("open", "AB", "..x...x...x...x.");
  s.hits("thunder", "IC", onFirstStep(4, 'x'));
  s.hits("crash", "AB", onFirstStep(8));
  return s;
}

// No part is named "kick", so the duck curve stays flat. That does no harm here, since no part has
// a duck amount.
Song ruinsSong() {
  Song s("Ruins", 96);
  s.echoSteps = 4;
  s.echoFeedback = 0.35;
  s.reverbRoom = 0.85;
  s.section('I', 4, "E");
  s.section('A', 8, "E F G F");
  s.section('B', 8, "Am G F E");
  // A comes back after B, so the 28-bar loop ends on A's last bar and folds onto the intro.
  s.form("IABA");
  s.instrument("drone", patches::subBass(), {.gain = 0.4, .reverb = 0.1});
  s.instrument("marimba", patches::marimba(), {.gain = 0.45, .pan = 0.3, .reverb = 0.35, .echo = 0.15});
  s.instrument("reed", patches::reedLead(), {.gain = 0.55, .pan = -0.15, .reverb = 0.45, .echo = 0.2});
  s.instrument("pad", patches::glass(), {.gain = 0.3, .reverb = 0.5, .wide = true});
  s.drum("frame", {Drum::Tom, 0.62, 1.2}, {.gain = 0.7, .reverb = 0.3});
  s.drum("doum", {Drum::Tom, 1.3, 0.6}, {.gain = 0.45, .pan = 0.3, .reverb = 0.25});
  s.drum("tek", {Drum::Rim, 1.2, 1.2}, {.gain = 0.35, .pan = -0.3, .reverb = 0.25});
  s.drum("shaker", {Drum::Shaker, 1.0, 1.5}, {.gain = 0.4, .pan = 0.2});
  s.drum("gong", {Drum::Gong}, {.gain = 0.4, .reverb = 0.5});

  // The drone plays in every section. The reverb send stays small, at 0.4 × 0.1, so the low end
  // stays out of the room.
  s.bass("drone", "IAB", "r-----------f---", 2);
  s.arpeggio("marimba", "IAB", "0..1..2.3..2..1.", 64);
  s.chords("pad", "AB", "x---------------", 64);
  s.notes("reed", "A",
          "e5 - - - f5 - g#5 - - - f5 - e5 - - - | f5 - - - - - e5 - d5 - - - c5 - - - | "
          "b4 - - - d5 - - - g5 - - - f5 - e5 - | f5 - - - - - - - e5 - - - - - - - | "
          "g#5 - - - a5 - b5 - - - a5 - g#5 - f5 - | a5 - - - - - g#5 - f5 - - - e5 - - - | "
          "d5 - - - f5 - - - e5 - d5 - c5 - b4 - | c5 - - - b4 - - - e5 - - - - - - -");
  s.notes("reed", "B",
          "a5 - - - - - - - c6 - - - b5 - a5 - | g5 - - - - - - - b5 - - - a5 - g5 - | "
          "f5 - - - - - a5 - - - g5 - f5 - e5 - | e5 - - - - - - - g#5 - - - b5 - - -");
  s.hits("frame", "IAB", "x..x..x.x..x..x.");
  s.hits("doum", "AB", "...x.....x...x..");
  s.hits("tek", "AB", "..x..x.x..x..x.x");
  s.hits("shaker", "IAB", "g.x.g.x.g.x.g.xg");
  s.hits("gong", "IB", onFirstStep(4));
  return s;
}

// The form IABACE runs 40 bars, ending on the four-bar E section of C# before it loops back to the
// intro.
Song citadelSong() {
  Song s("Citadel", 140);
  s.reverbRoom = 0.8;
  s.echoFeedback = 0.3;
  s.loudnessDb = -16;
  s.section('I', 4, "F#m F#m D C#");
  s.section('A', 8, "F#m D E C#");
  s.section('B', 8, "Bm C#7 F#m D Bm C#7 D C#");
  s.section('C', 8, "D E F#m F#m D E C# C#");
  s.section('E', 4, "C#");
  s.form("IABACE");
  // The choir is wide and ducked. At duck 0.2 it dips to about 0.8 at each kick.
  s.instrument("choir", patches::choir(), {.gain = 0.45, .reverb = 0.5, .wide = true, .duck = 0.2});
  s.instrument("organ", patches::organ(), {.gain = 0.55, .pan = -0.1, .reverb = 0.35, .echo = 0.1});
  s.instrument("bass", patches::growlBass(), {.gain = 0.7, .duck = 0.25});
  s.instrument("brass", patches::brass(), {.gain = 0.45, .pan = 0.3, .reverb = 0.3});
  s.drum("kick", {Drum::Kick, 0.95, 1.1, 1.2}, {.gain = 1.0});
  s.drum("snare", {Drum::Snare, 0.9, 1.3, 1.1}, {.gain = 0.55, .reverb = 0.35});
  s.drum("hat", {Drum::ClosedHat, 0.95}, {.gain = 0.45, .pan = 0.3});
  s.drum("tom", {Drum::Tom, 0.75, 1.3}, {.gain = 0.6, .pan = -0.2, .reverb = 0.35});
  s.drum("crash", {Drum::Crash, 0.9}, {.gain = 0.4, .pan = -0.3, .reverb = 0.25});
  s.drum("gong", {Drum::Gong, 0.9}, {.gain = 0.45, .reverb = 0.5});

  s.chords("choir", "IABCE", "x---------------", 64);
  s.bass("bass", "ABC", "R.o.r.o.R.o.r.o.", 2);
  s.bass("bass", "IE", "R-------r---r-r-", 2);
  s.chords("brass", "BC", "X.....x.....x...", 68);
  s.notes("organ", "A",
          "f#5 - - - - - c#5 - f#5 - - - a5 - - - | a5 - - - - - - - f#5 - - - d5 - - - | "
          "e5 - - - g#5 - - - b5 - - - a5 - g#5 - | e#5 - - - - - - - c#5 - - - g#4 - - - | "
          "f#5 - - - a5 - c#6 - - - - - b5 - a5 - | a5 - - - - - - - f#5 - a5 - d6 - - - | "
          "b5 - - - - - g#5 - e5 - - - g#5 - b5 - | c#6 - - - - - - - - - - - . . . .");
  s.notes("organ", "B",
          "d6 - - - - - - - b5 - - - f#5 - - - | e#5 - - - - - - - g#5 - - - b5 - - - | "
          "a5 - - - - - - - c#6 - - - - - - - | a5 - - - - - f#5 - d5 - - - f#5 - a5 - | "
          "b5 - - - - - d6 - - - c#6 - b5 - a5 - | g#5 - - - - - - - e#5 - - - c#5 - - - | "
          "d5 - - - f#5 - - - a5 - - - d6 - - - | c#6 - - - - - - - - - - - . . . .");
  s.hits("kick", "ABC", "x...x.x.x...x.x.");
  s.hits("kick", "IE", "x.......x.......");
  s.hits("snare", "ABC", "....X.......X...");
  s.hits("hat", "ABC", "x.x.x.x.x.x.x.x.");
  // This tom pattern is four bars long, matching both the intro and E. Its fourth bar is the dense
  // one, just before each section change.
  s.hits("tom", "IE", "x.......x....... x.......x....... x...x...x...x... x.x.x.x.xxxxXXXX");
  s.hits("crash", "ABC", onFirstStep(8));
  s.hits("gong", "I", onFirstStep(4));
  return s;
}

}  // namespace vantrix::content

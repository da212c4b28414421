// The 32 flying enemy types ("Enemy01A".."Enemy32A"): small ships and creatures that face left, the
// way they fly. Frame counts follow what each type does with its frames (see enemy_settings_file.cpp).
#include <cmath>

#include "enemy_art.h"
#include "enemy_catalogue.h"

namespace vantrix::content {
namespace {

using art::barrel;
using art::eye;
using art::thruster;
namespace p = palette;

// Turns frame numbers and angles into radians for the sine-driven motion below.
constexpr double kPi = 3.14159265358979323846;

// The walkers' body, facing right, with legs at a phase of the walk; `aim` lifts the gun (0..2).
void walker(Sketch& s, int phase, int aim, bool faceLeft) {
  // The walker is drawn once for both directions: x() mirrors each horizontal coordinate about the
  // pattern width when faceLeft is set. With a width of 30, x(11) becomes 19.
  const double w = s.width();
  const auto x = [&](double v) { return faceLeft ? w - v : v; };
  // Over phases 0..3 the swing is 0, 4, 0 and -4 pixels. The two legs add it and subtract it, so
  // they stride opposite ways.
  const double swing = std::sin(phase * kPi / 2) * 4;
  s.line({x(11), 19}, {x(8 + swing), 28}, 3, p::kSlate);
  s.line({x(17), 19}, {x(20 - swing), 28}, 3, p::kNavyLight);
  s.polygon({{x(5), 9}, {x(22), 8}, {x(24), 19}, {x(5), 20}}, ramps::kAmber);
  // Mirroring swaps a box's edges, so the left edge is the smaller of the two mirrored ends. At
  // width 30 facing left, x(8)=22 and x(16)=14, so the 8-wide box still covers 14..22.
  s.box(std::min(x(8), x(16)), 11, 8, 4, ramps::kDark);
  s.flatEllipse(x(12), 13, 2, 1.5, p::kCyan);
  // Each step of aim raises the barrel's tip by 3 pixels and its base by 1. At aim 2 the barrel
  // runs from y 9 to y 3.
  barrel(s, {x(20), 11.0 - aim}, {x(27), 9.0 - 3 * aim}, 3);
  if (aim == 2) s.light(x(27), 6, 2, p::kAmberLight);
}

// Each drawEnemyNN gets the sketch and a frame number and varies only what moves. Here only the
// thruster uses the frame.
void drawEnemy01(Sketch& s, int f) {
  s.polygon({{2, 12}, {20, 3}, {28, 8}, {28, 16}, {20, 21}}, ramps::kSteel);
  s.polygon({{8, 12}, {18, 8}, {22, 12}, {18, 16}}, ramps::kAmber);
  thruster(s, 28, 12, 4, f);
}

void drawEnemy02(Sketch& s, int f) {
  s.polygon({{1, 10}, {24, 6}, {31, 8}, {31, 12}, {24, 14}}, ramps::kSteel);
  s.polygon({{18, 7}, {28, 1}, {30, 7}}, ramps::kAmber);
  s.polygon({{18, 13}, {30, 13}, {28, 19}}, ramps::kAmber);
  s.flatEllipse(12, 10, 3, 1.5, p::kCyan);
  thruster(s, 31, 10, 5, f);
}

void drawEnemy03(Sketch& s, int f) {
  s.ellipse(14, 12, 12, 6, ramps::kHull);
  s.ellipse(14, 8, 6, 5, ramps::kTeal);
  // The three lights slide 2 pixels per frame and wrap inside x 5..22. At frame 3 they sit at 11,
  // 17 and 5, since (12 + 6) % 18 is 0.
  for (int i = 0; i < 3; ++i) {
    const double x = 5 + ((i * 6 + f * 2) % 18);
    s.light(x, 13, 1.2, i == 0 ? p::kAmber : p::kCyan);
  }
}

void drawEnemy04(Sketch& s, int f) {
  // Three blades 120 apart turn 30 per frame. With four frames, the step after the last one would
  // reach 120, which looks just like frame 0, so the loop runs without a jump.
  for (int blade = 0; blade < 3; ++blade) {
    const double angle = f * 30 + blade * 120;
    const Point tip = rotated({14, 2}, {14, 14}, angle);
    const Point side = rotated({18, 8}, {14, 14}, angle);
    s.polygon({{14, 14}, tip, side}, ramps::kSteel);
  }
  s.ellipse(14, 14, 6, 6, ramps::kAmber);
  s.flatEllipse(14, 14, 2, 2, p::kVoid);
}

void drawEnemy05(Sketch& s, int f) {
  // The barrel sweeps over 11 frames, from 170 at frame 0 to 10 at frame 10. It points straight up
  // at frame 5, where 170 - 80 = 90. The barrel is drawn before the body so the body hides its
  // base.
  const double angle = (170 - f * 16) * kPi / 180;
  barrel(s, {16, 14}, {16 + 12 * std::cos(angle), 14 - 12 * std::sin(angle)}, 3);
  s.ellipse(16, 16, 9, 7, ramps::kSteel);
  s.box(4, 18, 24, 5, ramps::kHull);
  s.light(16, 14, 1.5, p::kAmber);
}

void drawEnemy06(Sketch& s, int f) {
  // Enemy06 has 14 frames, and each half has 7. Frames 0..6 face right and 7..13 face left. Within
  // a half, steps 0..3 walk and steps 4..6 raise the gun through aims 0, 1 and 2.
  const bool left = f >= 7;
  const int step = left ? f - 7 : f;
  if (step < 4) {
    walker(s, step, 0, left);
  } else {
    walker(s, 0, step - 4, left);
  }
}

void drawEnemy07(Sketch& s, int f) {
  // Over frames 0..3 the wingtips move by 0, 7, 0 and -7 pixels, and the lower tips move half as
  // far.
  const double flap = std::sin(f * kPi / 2) * 7;
  s.polygon({{15, 10}, {2, 3 + flap}, {6, 12}, {2, 18 + flap / 2}}, ramps::kTeal);
  s.polygon({{15, 10}, {28, 3 + flap}, {24, 12}, {28, 18 + flap / 2}}, ramps::kTeal);
  s.ellipse(15, 11, 5, 6, ramps::kHull);
  s.flatEllipse(13, 10, 1.2, 1.2, p::kAmberLight);
  s.flatEllipse(17, 10, 1.2, 1.2, p::kAmberLight);
}

void drawEnemy08(Sketch& s, int f) {
  // Frames 0..3 walk, with each leg's swing offset by its index. In frames 4..7 the legs stand
  // still and the body rises 0, 1, 2 and 2 pixels. The muzzle flash appears only at step 2 of the
  // shooting half, which is frame 6.
  const bool shooting = f >= 4;
  const int step = f % 4;
  const double lift = shooting ? std::min(step, 2) : 0;
  for (int leg = 0; leg < 3; ++leg) {
    const double base = 8 + leg * 7;
    const double swing = shooting ? 0 : std::sin((step + leg) * kPi / 2) * 3;
    s.line({base, 20}, {base - 3 + swing, 28}, 2, p::kSlate);
  }
  s.ellipse(15, 17 - lift, 12, 6, ramps::kAmber);
  s.ellipse(9, 15 - lift, 5, 4, ramps::kHull);
  eye(s, 8, 15 - lift, 2.5, p::kCyan);
  if (shooting) barrel(s, {10, 13 - lift}, {2, 8 - lift * 2}, 3);
  if (step == 2 && shooting) s.light(2, 6 - lift * 2, 2, p::kAmberLight);
}

void drawEnemy09(Sketch& s, int f) {
  // Any frame other than 0 crouches the body 2 pixels and flattens it by 1.
  const double crouch = f ? 2 : 0;
  s.line({8, 16}, {4, 22}, 3, p::kSlate);
  s.line({20, 16}, {24, 22}, 3, p::kSlate);
  s.ellipse(14, 12 + crouch, 10, 7 - crouch / 2, ramps::kTeal);
  s.box(8, 8 + crouch, 12, 3, ramps::kAmber);
  eye(s, 8, 12 + crouch, 2, p::kAmber);
}

void drawEnemy10(Sketch& s, int f) {
  s.box(10, 6, 22, 16, ramps::kHull);
  s.box(2, 11, 10, 6, ramps::kSteel);
  s.box(30, 4, 4, 20, ramps::kSteel);
  // The frame indexes this four-entry array directly, so this type can have at most 4 frames. The
  // glow grows from radius 2 to 3.5 as its colour heats up.
  const Colour charge[] = {p::kTealDeep, p::kTeal, p::kCyan, p::kWhite};
  s.light(4, 14, 2 + f * 0.5, charge[f]);
  s.flatEllipse(21, 14, 4, 4, p::kAmberDeep);
  s.flatEllipse(21, 14, 2, 2, p::kAmber);
}

void drawEnemy11(Sketch& s, int f) {
  s.polygon({{2, 12}, {12, 2}, {22, 12}, {12, 22}}, ramps::kSteel);
  s.polygon({{7, 12}, {12, 7}, {17, 12}, {12, 17}}, f ? ramps::kAmber : ramps::kTeal);
  s.light(12, 12, 1.5, p::kAmberLight);
}

void drawEnemy12(Sketch& s, int f) {
  // Frames 0..3 are an egg with one more crack each frame, and the last of them glows. Frames 4..7
  // are the hatched creature, which raises its wing on odd frames.
  if (f < 4) {
    s.ellipse(14, 16, 10, 11, ramps::kTeal);
    for (int crack = 0; crack < f; ++crack) {
      s.line({8.0 + crack * 4, 8}, {11.0 + crack * 4, 16}, 1, p::kVoid);
    }
    if (f == 3) s.light(14, 14, 3, p::kAmber);
    return;
  }
  const double flap = (f % 2) * 4;
  s.polygon({{14, 14}, {22, 3 + flap}, {26, 12}}, ramps::kIce);
  s.ellipse(12, 15, 9, 6, ramps::kTeal);
  eye(s, 6, 14, 2.5, p::kAmber);
}

void drawEnemy13(Sketch& s, int f) {
  s.ellipse(10, 11, 8, 8, ramps::kHull);
  s.box(7, 1, 6, 3, ramps::kSteel);
  // The light steps between x 10 and 11 while its radius cycles 1.5, 2 and 2.5. So frame 3 returns
  // to the smallest radius.
  s.light(10 + (f % 2), 1, 1.5 + (f % 3) * 0.5, p::kAmber);
  s.line({5, 11}, {15, 11}, 1, p::kAmberDeep);
}

void drawEnemy14(Sketch& s, int f) {
  s.ellipse(14, 12, 12, 7, ramps::kAmber);
  s.polygon({{6, 7}, {14, 3}, {22, 7}}, ramps::kHull);
  s.line({4, 12}, {24, 12}, 1, p::kAmberDeep);
  eye(s, 5, 11, 2, p::kTeal);
  s.flatEllipse(14, 19 + f, 4, 1.5, p::kCyan);
}

void drawEnemy15(Sketch& s, int f) {
  s.polygon({{1, 6}, {6, 3}, {18, 3}, {18, 9}, {6, 9}}, ramps::kSteel);
  s.polygon({{14, 3}, {19, 0.5}, {19, 3}}, ramps::kAmber);
  s.polygon({{14, 9}, {19, 9}, {19, 11.5}}, ramps::kAmber);
  s.flatPolygon({{1, 6}, {5, 3.5}, {5, 8.5}}, p::kAmber);
  thruster(s, 18, 6, 5, f);
}

void drawEnemy16(Sketch& s, int f) {
  s.box(4, 6, 32, 20, ramps::kHull);
  s.polygon({{1, 16}, {6, 6}, {6, 26}}, ramps::kSteel);
  // The doors slide 3 pixels apart per frame. At frame 0 they span 13..19 and 21..27 over the dark
  // bay; at frame 3 they span 4..10 and 30..36. The light is drawn before the doors so that they
  // cover it.
  const double open = f * 3.0;
  s.box(15, 10, 10, 12, ramps::kDark);
  if (f > 0) s.light(20, 16, 1 + f, p::kAmber);
  s.box(13 - open, 9, 6, 14, ramps::kSteel);
  s.box(21 + open, 9, 6, 14, ramps::kSteel);
  thruster(s, 36, 16, 3, f);
}

void drawEnemy17(Sketch& s, int f) {
  s.polygon({{2, 9}, {8, 2}, {17, 5}, {18, 13}, {10, 18}, {4, 15}}, f ? ramps::kSteel : ramps::kHull);
  s.line({7, 7}, {13, 13}, 1, p::kAmber);
}

void drawEnemy18(Sketch& s, int f) {
  s.box(3, 6, 26, 12, ramps::kSteel);
  s.box(5, 17, 22, 5, ramps::kDark);
  for (int wheel = 0; wheel < 4; ++wheel) s.flatEllipse(8 + wheel * 5 + (f % 2), 19.5, 1.5, 1.5, p::kSlate);
  s.box(8, 2, 10, 5, ramps::kAmber);
  s.light(6, 11, 1.5, f ? p::kAmber : p::kCyan);
}

void drawEnemy19(Sketch& s, int f) {
  s.polygon({{1, 11}, {30, 2}, {25, 11}, {30, 20}}, ramps::kSteel);
  s.polygon({{10, 11}, {24, 6}, {24, 16}}, ramps::kAmber);
  s.flatEllipse(13, 11, 2.5, 1.5, p::kCyan);
  thruster(s, 27, 11, 4, f);
}

void drawEnemy20(Sketch& s, int f) {
  // On odd frames the body squashes 1.5 pixels wider and lower, and its spikes shorten. The spikes
  // also turn 11 per frame.
  const double squash = (f % 2) ? 1.5 : 0;
  for (int spike = 0; spike < 8; ++spike) {
    const Point tip = rotated({12, 1.5 + squash}, {12, 12}, spike * 45 + f * 11);
    s.line({12, 12}, tip, 2, p::kAmberLight);
  }
  s.ellipse(12, 12, 8 + squash, 8 - squash, ramps::kAmber);
  eye(s, 9, 11, 2.5, p::kTeal);
}

void drawEnemy21(Sketch& s, int f) {
  s.ellipse(10, 10, 8, 8, ramps::kSteel);
  s.line({2, 10}, {18, 10}, 3, f ? p::kAmber : p::kAmberDeep);
  s.light(10, 10, 1.5, p::kAmberLight);
}

void drawEnemy22(Sketch& s, int f) {
  s.polygon({{2, 10}, {14, 1}, {28, 3}, {18, 10}, {28, 17}, {14, 19}}, ramps::kTeal);
  s.ellipse(12, 10, 5, 4, ramps::kHull);
  s.light(11, 10, 1.5, f ? p::kAmber : p::kAmberLight);
}

void drawEnemy23(Sketch& s, int f) {
  const double wing = f ? 3 : 0;
  s.flatEllipse(14, 6 - wing / 2, 6, 3 + wing / 2, p::kIce);
  s.flatEllipse(18, 7 - wing / 2, 5, 2.5 + wing / 2, p::kCyan);
  s.ellipse(12, 12, 9, 5, ramps::kAmber);
  s.line({8, 15}, {5, 19}, 1, p::kSlate);
  s.line({13, 16}, {12, 19}, 1, p::kSlate);
  eye(s, 5, 11, 2.5, p::kTeal);
}

void drawEnemy24(Sketch& s, int f) {
  const double spring = std::abs(std::sin(f * kPi / 4)) * 6;
  s.line({9, 18 - spring / 2}, {5, 27}, 2, p::kSlate);
  s.line({19, 18 - spring / 2}, {23, 27}, 2, p::kSlate);
  s.ellipse(14, 13 - spring / 2, 10, 7, ramps::kTeal);
  s.box(7, 9 - spring / 2, 14, 3, ramps::kAmber);
  eye(s, 7, 13 - spring / 2, 2.5, p::kAmber);
}

void drawEnemy25(Sketch& s, int f) {
  s.box(8, 10, 12, 17, ramps::kHull);
  s.ellipse(14, 9, 9, 7, ramps::kSteel);
  for (int port = 0; port < 3; ++port) s.light(8.0 + port * 6, 9, 1.3, f ? p::kAmber : p::kAmberDeep);
  s.box(6, 24, 16, 3, ramps::kAmber);
}

void drawEnemy26(Sketch& s, int f) {
  if (f < 4) {
    const double pulse = (f % 2) * 1.5;
    s.ellipse(14, 14, 11 + pulse, 11 - pulse, ramps::kTeal);
    s.ellipse(12, 12, 4, 4, ramps::kAmber);
    return;
  }
  // Frames 0..3 pulse; frames 4..7 split the blob in two. The gap is 0, 2.5, 5 and 7.5, and each
  // half shrinks by half the gap. At frame 7 the halves are centred at 6.5 and 21.5, with radii
  // 6.25 by 7.25.
  const double gap = (f - 4) * 2.5;
  s.ellipse(14 - gap, 14, 10 - gap / 2, 11 - gap / 2, ramps::kTeal);
  s.ellipse(14 + gap, 14, 10 - gap / 2, 11 - gap / 2, ramps::kTeal);
  s.ellipse(12 - gap, 12, 3, 3, ramps::kAmber);
  s.ellipse(16 + gap, 12, 3, 3, ramps::kAmber);
}

void drawEnemy27(Sketch& s, int f) {
  s.flatEllipse(14, 14, 12, 12, p::kNavyLight);
  s.flatEllipse(14, 14, 10, 10, p::kTransparent);
  s.ellipse(14, 14, 6, 6, ramps::kAmber);
  for (int moon = 0; moon < 3; ++moon) {
    // The three moons sit 120 apart and orbit 30 per frame.
    const Point at = rotated({14, 3}, {14, 14}, f * 30 + moon * 120);
    s.ellipse(at.x, at.y, 2.5, 2.5, ramps::kIce);
  }
}

void drawEnemy28(Sketch& s, int f) {
  // The diamond grows through sizes 5, 8.5, 12 and 15.5 over frames 0..3, then holds at 15. From
  // frame 4 its ramp and core light alternate on odd frames.
  const double size = f < 4 ? 5 + f * 3.5 : 15;
  const Ramp& ramp = (f >= 4 && f % 2) ? ramps::kIce : ramps::kTeal;
  s.polygon({{16, 16 - size}, {16 + size, 16}, {16, 16 + size}, {16 - size, 16}}, ramp);
  if (f >= 4) s.light(16, 16, 2 + (f % 2), p::kAmber);
}

void drawEnemy29(Sketch& s, int f) {
  for (int hook = 0; hook < 4; ++hook) {
    const Point tip = rotated({10, 1}, {10, 10}, hook * 90 + 45);
    s.line({10, 10}, tip, 2, p::kSlate);
  }
  s.ellipse(10, 10, 6, 6, ramps::kHull);
  s.light(10, 10, 2, f ? p::kAmber : p::kAmberDeep);
}

void drawEnemy30(Sketch& s, int f) {
  s.polygon({{1, 7}, {7, 2}, {22, 2}, {22, 12}, {7, 12}}, ramps::kAmber);
  s.line({10, 2}, {10, 12}, 1, p::kAmberDeep);
  s.line({15, 2}, {15, 12}, 1, p::kAmberDeep);
  s.polygon({{19, 2}, {25, 0.5}, {25, 13.5}, {19, 12}}, ramps::kSteel);
  thruster(s, 25, 7, 4, f);
}

void drawEnemy31(Sketch& s, int f) {
  s.ellipse(14, 12, 12, 9, ramps::kHull);
  const double glow = 4 + (f % 2);
  s.ellipse(14, 12, glow + 2, glow, ramps::kAmber);
  s.light(14, 12, 2 + (f == 2), p::kAmberLight);
  s.line({3, 12}, {25, 12}, 1, p::kCyan);
}

void drawEnemy32(Sketch& s, int f) {
  const double grab = (f % 2) * 3;
  s.polygon({{2, 6 + grab}, {12, 11}, {4, 10 + grab}}, ramps::kSteel);
  s.polygon({{2, 22 - grab}, {12, 17}, {4, 18 - grab}}, ramps::kSteel);
  s.ellipse(18, 14, 11, 8, ramps::kTeal);
  s.box(20, 11, 8, 6, ramps::kAmber);
  eye(s, 12, 14, 3, p::kAmber);
  // The tail's end moves through y offsets -3, -1, 1 and 3 over the four frames.
  s.line({28, 14}, {31, 14 + (f - 1.5) * 2}, 2, p::kTeal);
}

// One flying type's pattern size in pixels, its frame count and the routine that draws a frame.
// All three are handed together to drawStrip.
struct FlyingArt {
  int width;
  int height;
  int frames;
  void (*draw)(Sketch&, int);
};

// Entry type - 1 belongs to type type. The frame counts must fit what each draw routine does with
// its frame number; for example, drawEnemy10 can take no more than 4 frames.
constexpr FlyingArt kFlying[32] = {
    {30, 24, 2, drawEnemy01},  {36, 20, 2, drawEnemy02},  {28, 20, 4, drawEnemy03}, {28, 28, 4, drawEnemy04},
    {32, 24, 11, drawEnemy05}, {30, 30, 14, drawEnemy06}, {30, 22, 4, drawEnemy07}, {30, 30, 8, drawEnemy08},
    {28, 24, 2, drawEnemy09},  {36, 28, 4, drawEnemy10},  {24, 24, 2, drawEnemy11}, {28, 28, 8, drawEnemy12},
    {20, 20, 4, drawEnemy13},  {28, 24, 2, drawEnemy14},  {26, 12, 2, drawEnemy15}, {40, 32, 4, drawEnemy16},
    {20, 20, 2, drawEnemy17},  {32, 24, 2, drawEnemy18},  {34, 22, 2, drawEnemy19}, {24, 24, 4, drawEnemy20},
    {20, 20, 2, drawEnemy21},  {30, 20, 2, drawEnemy22},  {26, 20, 2, drawEnemy23}, {28, 28, 4, drawEnemy24},
    {28, 28, 2, drawEnemy25},  {28, 28, 8, drawEnemy26},  {28, 28, 4, drawEnemy27}, {32, 32, 8, drawEnemy28},
    {20, 20, 2, drawEnemy29},  {30, 14, 2, drawEnemy30},  {28, 24, 4, drawEnemy31}, {32, 28, 4, drawEnemy32},
};

// Builds the picture name from the type and subtype, so type 6 with subtype 'C' becomes Enemy06C.
std::string enemyName(int type, char subtype) { return art::named("Enemy%02d%c", type, subtype); }

}  // namespace

// The type is 1-based and must be 1..32, since the table is read without a check.
PatternSize flyingEnemySize(int type) { return {kFlying[type - 1].width, kFlying[type - 1].height}; }

std::vector<GeneratedPicture> drawFlyingEnemies(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  // The strips are pushed in type order, so pictures[type - 1] is that type's "A" strip. The
  // ceiling copies are appended after all 32, so they do not shift those indices while the flip
  // loop reads them.
  for (int type = 1; type <= 32; ++type) {
    const FlyingArt& art = kFlying[type - 1];
    pictures.push_back(drawStrip(enemyName(type, 'A'), art.width, art.height, art.frames, art.draw));
  }
  // Walkers on the ceiling (subtype "C") hang upside down.
  for (int type : {6, 8, 24}) pictures.push_back(flippedCopy(pictures[type - 1], enemyName(type, 'C'), true));
  return pictures;
}

}  // namespace vantrix::content

// The 12 bosses ("Boss_01A".."Boss_12A"), their core pictures ("BosCo01A1", ...) and the auxiliary
// pictures of their arms, supports, legs and bodies ("Bos2_03A", ...). Every boss picture carries a
// socket under each core and a muzzle at each laser mouth, at the places its layout gives.
#include <algorithm>
#include <cmath>

#include "enemy_art.h"
#include "enemy_catalogue.h"

namespace vantrix::content {
namespace {

namespace p = palette;
using art::named;

// One layout per boss type, indexed by type minus one: picture width and height, the cores with
// the main one first, and the laser mouths with their tipo from 1 to 3. Types 8, 9, 11 and 12 have
// no cores, and type 12 has no mouths.
const BossLayout kLayouts[12] = {
    {200,
     160,
     {{86, 66}, {60, 20}, {60, 122}},
     {{8, 40, 2},
      {4, 80, 1},
      {8, 120, 2},
      {34, 22, 2},
      {34, 138, 2},
      {20, 80, 3},
      {66, 56, 1},
      {66, 104, 1},
      {80, 40, 2},
      {80, 120, 2}}},
    {220,
     120,
     {{120, 46}, {60, 26}, {60, 76}, {176, 51}},
     {{4, 60, 1},
      {20, 32, 2},
      {20, 88, 2},
      {50, 18, 2},
      {50, 102, 2},
      {92, 12, 3},
      {92, 108, 3},
      {140, 16, 2},
      {140, 104, 2},
      {8, 44, 2}}},
    {180, 140, {{76, 56}, {40, 20}, {40, 102}}, {{4, 70, 1}, {20, 40, 2}, {20, 100, 2}}},
    {160, 120, {{70, 46}, {112, 20}, {112, 82}}, {{4, 60, 1}, {20, 30, 2}, {20, 90, 2}}},
    {180, 150, {{76, 44}, {30, 40}, {132, 40}}, {{4, 50, 2}, {4, 80, 2}, {40, 16, 3}}},
    // The wall's cores sit in its front face between the mouths: a shot stops at the first plate it
    // touches, so a core set back inside the wall could never be hit.
    {120,
     240,
     {{8, 130}, {8, 14}, {8, 178}},
     {{10, 44, 2},
      {10, 84, 2},
      {10, 124, 2},
      {10, 164, 2},
      {10, 204, 2},
      {30, 20, 2},
      {4, 70, 1},
      {4, 170, 1},
      {20, 120, 2},
      {20, 230, 2}}},
    {170, 140, {{80, 56}, {120, 30}, {120, 92}}, {{4, 70, 1}, {30, 30, 2}, {30, 110, 2}}},
    {160, 160, {}, {{4, 80, 2}, {20, 40, 2}, {20, 120, 2}}},
    {200, 140, {}, {{4, 70, 1}, {30, 30, 2}, {30, 110, 2}, {60, 10, 3}}},
    {200,
     110,
     {{110, 40}, {50, 18}, {50, 74}, {166, 46}},
     {{4, 55, 1}, {20, 25, 2}, {20, 85, 2}, {70, 8, 3}, {70, 102, 2}}},
    {160, 200, {}, {{10, 50, 2}, {14, 86, 2}, {40, 30, 1}}},
    {72, 64, {}, {}},
};

// A socket under each core, main-core size for the first and sub-core size for the rest, then a
// 7x6 dark housing at each mouth that starts one pixel left of it and three above.
void sockets(Sketch& s, const BossLayout& layout) {
  for (std::size_t i = 0; i < layout.cores.size(); ++i) {
    const int size = i == 0 ? kMainCoreSize : kSubCoreSize;
    art::socket(s, layout.cores[i].x, layout.cores[i].y, size, size);
  }
  for (const LaserMouth& m : layout.mouths) {
    s.box(m.x - 1, m.y - 3, 7, 6, ramps::kDark);
    // Mouths of tipo 1 get a bright amber lip and the others a deep one; tipo 3 also marks its
    // centre pixel cyan.
    s.line({m.x + 0.0, m.y - 3.0}, {m.x + 5.0, m.y - 3.0}, 1, m.tipo == 1 ? p::kAmber : p::kAmberDeep);
    s.pixel(m.x + 1, m.y, m.tipo == 3 ? p::kCyan : p::kAmberLight);
  }
}

// Armour plates with seams every 24 pixels across their middle, the body most bosses are built of.
void plate(Sketch& s, std::vector<Point> points, const Ramp& ramp = ramps::kHull) {
  // Needs at least one point, since the bounding box starts from the first one.
  s.polygon(points, ramp);
  double left = points[0].x, right = left, top = points[0].y, bottom = top;
  for (const Point& p : points) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  const double middle = (top + bottom) / 2;
  const double reach = (bottom - top) / 4;
  // Seams start 24 pixels in and stop 12 short of the right edge: a plate spanning x 0 to 100 gets
  // seams at 24, 48 and 72, each half the plate's height long and centred on its middle.
  for (double x = left + 24; x < right - 12; x += 24) {
    s.line({x, middle - reach}, {x, middle + reach}, 1, ramp.deep);
    s.pixel(static_cast<int>(x) + 1, static_cast<int>(middle - reach), ramp.light);
  }
}

void drawBoss01(Sketch& s, int f) {
  s.ellipse(110, 80, 88, 76, ramps::kHull);
  s.ellipse(120, 80, 60, 50, ramps::kSteel);
  // With five frames, f = 4 gives close = 36: the top plate's lower edge drops from 44 to 80 and
  // the bottom plate's upper edge rises from 116 to 80, so they meet.
  const double close = f * 9.0;  // frame 0 open, the last shut
  plate(s, {{20, 10 + close}, {120, 4}, {196, 40}, {150, 44 + close}, {60, 44 + close}}, ramps::kSteel);
  plate(s, {{20, 150 - close}, {60, 116 - close}, {150, 116 - close}, {196, 120}, {120, 156}}, ramps::kSteel);
  art::rivets(s, 40, 180, 30, 9);
  art::rivets(s, 40, 180, 130, 9);
}

void drawBoss02(Sketch& s, int f) {
  plate(s, {{2, 60}, {40, 20}, {200, 12}, {218, 40}, {218, 80}, {200, 108}, {40, 100}});
  plate(s, {{30, 40}, {190, 30}, {190, 90}, {30, 80}}, ramps::kSteel);
  s.box(70, 2, 60, 14, ramps::kHull);
  s.box(70, 104, 60, 14, ramps::kHull);
  // The lights alternate amber and cyan and swap colours every frame.
  for (int light = 0; light < 6; ++light)
    s.light(40 + light * 28, 60, 1.5, (light + f) % 2 ? p::kAmber : p::kCyan);
}

void drawBoss03(Sketch& s, int f) {
  s.ellipse(90, 70, 86, 66, ramps::kTeal);
  s.ellipse(96, 70, 56, 46, ramps::kHull);
  for (int gill = 0; gill < 4; ++gill)
    s.line({140.0 + gill * 8, 30}, {140.0 + gill * 8, 110}, 2, f ? p::kTealDeep : p::kNavy);
}

void drawArms03(Sketch& s, int f) {
  // Over four frames the swing is 0, 6, 0, -6, which opens the claws at both ends and then closes
  // them.
  const double swing = (f % 2 ? 6 : 0) * (f < 2 ? 1 : -1);
  s.box(20, 18, 180, 10, ramps::kSteel);
  for (int end : {0, 1}) {
    const double x = end ? 200 : 20;
    const double dir = end ? 1 : -1;
    s.polygon({{x, 10}, {x + dir * 18, 4 + swing}, {x + dir * 14, 20}}, ramps::kAmber);
    s.polygon({{x, 36}, {x + dir * 18, 42 - swing}, {x + dir * 14, 26}}, ramps::kAmber);
  }
  s.light(110, 23, 3, p::kCyan);
}

void drawBoss04(Sketch& s, int f) {
  // Frames 0 to 5 breathe, the body widening as it flattens; frames 6 to 9 part the jaw plates by
  // 5, 10, 15 and 20 pixels and open a dark maw between them.
  const double pulse = f < 6 ? std::sin(f * 3.14159 / 3) * 3 : 0;
  const double maw = f >= 6 ? (f - 5) * 5.0 : 0;
  s.ellipse(84, 60, 76 + pulse, 52 - pulse, ramps::kTeal);
  plate(s, {{4, 60 - maw}, {50, 14}, {90, 22}, {40, 56 - maw}}, ramps::kAmber);
  plate(s, {{4, 60 + maw}, {40, 64 + maw}, {90, 98}, {50, 106}}, ramps::kAmber);
  if (maw > 0) s.flatEllipse(24, 60, 16, maw, p::kVoid);
  for (int spine = 0; spine < 5; ++spine)
    s.polygon({{100.0 + spine * 10, 12}, {106.0 + spine * 10, 0}, {110.0 + spine * 10, 14}}, ramps::kIce);
}

void drawShot04(Sketch& s, int f) {
  s.polygon({{1, 8}, {12, 3}, {15, 8}, {12, 13}}, f ? ramps::kAmber : ramps::kIce);
}

void drawBoss05(Sketch& s, int f) {
  const bool air = f >= 4;
  // Frames 0 to 3 walk with strides of 0, 12, 0 and -12; frames 4 and 5 lift both feet to y 130
  // and pull them back 10.
  const double stride = air ? 0 : std::sin(f * 3.14159 / 2) * 12;
  for (int leg : {0, 1}) {
    const double hip = leg ? 120 : 60;
    const double foot = hip + (leg ? -stride : stride) + (air ? -10 : 0);
    s.line({hip, 100}, {foot, air ? 130.0 : 146.0}, 10, leg ? p::kNavyLight : p::kSlate);
    s.box(foot - 14, air ? 128 : 142, 28, 6, ramps::kAmber);
  }
  s.ellipse(90, 60, 86, 50, ramps::kHull);
  plate(s, {{6, 62}, {40, 20}, {150, 14}, {174, 50}, {150, 100}, {40, 104}}, ramps::kSteel);
}

void drawBoss06(Sketch& s, int f) {
  s.box(8, 2, 110, 236, ramps::kHull);
  // The row shading steps with the frame, and the lit lamps are those whose index matches the
  // frame modulo 3, so frame 3 lights the same lamps as frame 0.
  for (int row = 0; row < 8; ++row)
    s.box(14, 8 + row * 29, 98, 24, (row + f) % 3 ? ramps::kSteel : ramps::kHull);
  for (int lamp = 0; lamp < 8; ++lamp)
    s.light(112, 20 + lamp * 29, 1.5, lamp % 3 == f % 3 ? p::kAmberLight : p::kAmberDeep);
}

void drawBoss07(Sketch& s, int f) {
  s.ellipse(86, 70, 82, 66, ramps::kSteel);
  plate(s, {{10, 70}, {60, 16}, {150, 20}, {166, 70}, {150, 120}, {60, 124}});
  s.light(28, 70, 4, f ? p::kAmber : p::kAmberLight);
}

void drawBoss08(Sketch& s, int f) {
  s.ellipse(80, 80, 70, 70, ramps::kTeal);
  s.ellipse(80, 80, 46, 46, ramps::kHull);
  art::eye(s, 70, 80, 20, f ? p::kAmber : p::kAmberDeep);
}

void drawBoss09(Sketch& s, int f) {
  plate(s, {{4, 70}, {40, 20}, {190, 20}, {196, 120}, {40, 120}});
  s.box(60, 40, 110, 60, ramps::kSteel);
  for (int tower = 0; tower < 3; ++tower) s.box(70 + tower * 36, 4, 16, 20, ramps::kHull);
  s.light(115, 70, 6, f ? p::kAmber : p::kCyan);
}

void drawBoss10(Sketch& s, int f) {
  plate(s, {{2, 55}, {60, 6}, {196, 14}, {196, 96}, {60, 104}});
  plate(s, {{40, 40}, {180, 36}, {180, 74}, {40, 70}}, ramps::kSteel);
  for (int fin : {0, 1})
    s.polygon({{150, fin ? 96.0 : 14.0}, {196, fin ? 108.0 : 2.0}, {190, fin ? 90.0 : 20.0}}, ramps::kAmber);
  art::thruster(s, 196, 55, 3, f);
}

// The giant stands inside its picture: the body fills its upper half and its leg (two sprites of their
// own, drawn behind it) reaches the bottom edge, so a stage places it on the ground like any boss.
void drawBoss11(Sketch& s, int f) {
  s.box(58, 96, 44, 22, ramps::kHull);  // the hip, where the upper leg hangs
  s.ellipse(80, 116, 24, 6, ramps::kSteel);
  s.ellipse(80, 58, 70, 54, ramps::kSteel);
  plate(s, {{20, 24}, {80, 2}, {140, 24}, {150, 88}, {80, 110}, {10, 88}});
  s.box(40, 30, 80, 44, ramps::kDark);  // where the eye opens
  s.light(80, 94, 5, f ? p::kAmber : p::kAmberLight);
}

void drawEye11(Sketch& s, int f) {
  s.ellipse(20, 16, 19, 15, ramps::kSteel);
  // Frame 0 shows a closed lid line; frames 1 to 3 open it by 3.5, 7 and 10.5, with the iris and
  // pupil capped at radii 7 and 3.
  const double open = f * 3.5;
  if (open > 0) {
    s.flatEllipse(20, 16, 15, open, p::kIce);
    s.flatEllipse(16, 16, std::min(open, 7.0), std::min(open, 7.0), p::kAmber);
    s.flatEllipse(15, 16, std::min(open, 3.0), std::min(open, 3.0), p::kVoid);
  } else {
    s.line({5, 16}, {35, 16}, 2, p::kNavyLight);
  }
}

void drawLeg(Sketch& s, int, bool lower) {
  const double w = s.width();
  const double h = s.height();
  // Both legs narrow by 4 pixels on each side toward the bottom; the lower one stops 14 pixels
  // above the bottom to leave room for its amber foot.
  s.polygon({{6, 2}, {w - 6, 2}, {w - 10, h - (lower ? 14 : 2)}, {10, h - (lower ? 14 : 2)}}, ramps::kHull);
  s.ellipse(w / 2, 10, w / 2 - 4, 8, ramps::kSteel);
  if (lower) s.box(2, h - 14, w - 4, 12, ramps::kAmber);
}

void drawBoss12(Sketch& s, int f) {
  s.ellipse(40, 32, 30, 28, ramps::kAmber);
  s.polygon({{2, 30}, {26, 14}, {30, 46}}, ramps::kSteel);
  art::eye(s, 26, 24, 6, f ? p::kTeal : p::kCyan);
  s.polygon({{50, 8}, {70, 2}, {60, 20}}, ramps::kIce);
  s.polygon({{50, 56}, {70, 62}, {60, 44}}, ramps::kIce);
}

void drawSegment(Sketch& s, const Ramp& ramp) {
  // A disc filling the square cell, its radius one less than half the width.
  const double c = s.width() / 2.0;
  s.ellipse(c, c, c - 1, c - 1, ramp);
}

void drawClaw(Sketch& s, int f) {
  const double c = s.width() / 2.0;
  const double grip = f ? 3 : 0;
  s.polygon({{2, 4 + grip}, {c, c - 3}, {c + 2, c}}, ramps::kAmber);
  s.polygon({{2, s.height() - 4 - grip}, {c, c + 3}, {c + 2, c}}, ramps::kAmber);
  s.ellipse(c + 3, c, c - 4, c - 4, ramps::kSteel);
}

using BodyDraw = void (*)(Sketch&, int);
// Both tables are indexed by type minus one and must keep the order of kLayouts; kBodyFrames gives
// the frame count of each body strip.
constexpr BodyDraw kBodies[12] = {drawBoss01, drawBoss02, drawBoss03, drawBoss04, drawBoss05, drawBoss06,
                                  drawBoss07, drawBoss08, drawBoss09, drawBoss10, drawBoss11, drawBoss12};
constexpr int kBodyFrames[12] = {5, 2, 2, 10, 6, 4, 2, 2, 2, 2, 2, 2};

// The main core: frames 0..3 the armoured iris opening, 4..7 the open core taking damage.
void drawMainCore(Sketch& s, int f, Colour glow) {
  const double c = kMainCoreSize / 2.0;
  s.ellipse(c, c, c - 1, c - 1, ramps::kSteel);
  if (f < 4) {
    s.flatEllipse(c, c, 1 + f * 3.0, 1 + f * 3.0, glow);
    for (int blade = 0; blade < 4; ++blade) {
      // The four blades turn 20 degrees per frame, and their inner ends draw back with the growing
      // iris, whose radius is 1, 4, 7 and 10 over frames 0 to 3.
      const Point a = rotated({c, 2}, {c, c}, blade * 90 + f * 20);
      const Point b = rotated({c, c - f * 3.0}, {c, c}, blade * 90 + f * 20 + 60);
      s.line(a, b, 1, p::kNavyLight);
    }
    return;
  }
  // From frame 4 on, damage counts up from 0: the glow turns deep amber at 3, the highlight
  // shrinks by 0.6 per step, and each step adds one more crack, 110 degrees from the last.
  const int damage = f - 4;
  s.flatEllipse(c, c, c - 4, c - 4, damage < 3 ? glow : p::kAmberDeep);
  s.flatEllipse(c - 2, c - 2, 3 - damage * 0.6, 3 - damage * 0.6, p::kWhite);
  for (int crack = 0; crack < damage; ++crack)
    s.line(rotated({c, 5}, {c, c}, crack * 110), {c, c}, 1, p::kVoid);
}

// A sub-core: three stages of damage, then shot down.
void drawSubCore(Sketch& s, int f, Colour glow) {
  const double c = kSubCoreSize / 2.0;
  // The last frame is the shot-down shell; every earlier frame adds one crack per frame index, 140
  // degrees apart.
  if (f == kSubCoreFrames - 1) {
    s.ellipse(c, c, c - 1, c - 1, ramps::kDark);
    s.line({4, 5}, {14, 13}, 1, p::kSlate);
    return;
  }
  s.ellipse(c, c, c - 1, c - 1, ramps::kSteel);
  s.flatEllipse(c, c, c - 3, c - 3, glow);
  s.flatEllipse(c - 1, c - 1, 2, 2, p::kWhite);
  for (int crack = 0; crack < f; ++crack) s.line(rotated({c, 3}, {c, c}, crack * 140), {c, c}, 1, p::kVoid);
}

void addAuxiliaries(std::vector<GeneratedPicture>& pictures) {
  // e.g. aux(2, 3) gives "Bos2_03A".
  const auto aux = [](int i, int type) { return named("Bos%d_%02d%c", i, type, 'A'); };
  pictures.push_back(drawStrip(aux(2, 3), 220, 46, 4, drawArms03));
  pictures.push_back(drawStrip(aux(2, 4), 16, 16, 2, drawShot04));
  pictures.push_back(drawStrip(aux(2, 7), 18, 18, 1, [](Sketch& s, int) { drawSegment(s, ramps::kSteel); }));
  pictures.push_back(drawStrip(aux(3, 7), 28, 28, 2, drawClaw));
  pictures.push_back(drawStrip(aux(2, 8), 14, 14, 1, [](Sketch& s, int) { drawSegment(s, ramps::kTeal); }));
  pictures.push_back(drawStrip(aux(3, 8), 18, 18, 2, [](Sketch& s, int f) {
    drawSegment(s, ramps::kAmber);
    s.light(9, 9, 2, f ? p::kAmberLight : p::kAmber);
  }));
  pictures.push_back(drawStrip(aux(4, 8), 20, 20, 2, drawClaw));
  for (int i : {2, 3}) {
    // Bos2_09A and Bos3_09A differ only in whether the mount sits on top of the support or at its
    // bottom.
    pictures.push_back(drawStrip(aux(i, 9), 40, 32, 2, [i](Sketch& s, int f) {
      s.box(2, 4, 36, 24, ramps::kSteel);
      s.box(14, i == 2 ? 2 : 22, 12, 8, ramps::kHull);
      s.light(20, 16, 3, f ? p::kAmber : p::kAmberLight);
    }));
  }
  pictures.push_back(drawStrip(aux(2, 11), 36, 64, 1, [](Sketch& s, int f) { drawLeg(s, f, false); }));
  pictures.push_back(drawStrip(aux(3, 11), 40, 72, 1, [](Sketch& s, int f) { drawLeg(s, f, true); }));
  pictures.push_back(drawStrip(aux(4, 11), 40, 32, 4, drawEye11));
  pictures.push_back(drawStrip(aux(5, 11), 12, 12, 1, [](Sketch& s, int) { drawSegment(s, ramps::kSteel); }));
  pictures.push_back(drawStrip(aux(6, 11), 28, 28, 2, drawClaw));
  pictures.push_back(drawStrip(aux(2, 12), 44, 44, 1, [](Sketch& s, int) {
    drawSegment(s, ramps::kAmber);
    s.box(8, 19, 28, 6, ramps::kHull);
  }));
  pictures.push_back(drawStrip(aux(3, 12), 32, 32, 1, [](Sketch& s, int) {
    s.polygon({{2, 16}, {28, 4}, {22, 16}, {28, 28}}, ramps::kAmber);
  }));
}

}  // namespace

// type must be 1 to 12, because it is used unchecked as an index.
const BossLayout& bossLayout(int type) { return kLayouts[type - 1]; }

std::vector<GeneratedPicture> drawBosses(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  for (int type = 1; type <= 12; ++type) {
    const BossLayout& layout = kLayouts[type - 1];
    pictures.push_back(drawStrip(named("Boss_%02d%c", type, 'A'), layout.width, layout.height,
                                 kBodyFrames[type - 1], [&](Sketch& s, int f) {
                                   kBodies[type - 1](s, f);
                                   sockets(s, layout);
                                 }));
  }
  for (int type = 1; type <= 12; ++type) {
    const BossLayout& layout = kLayouts[type - 1];
    // Odd types glow amber and even types cyan.
    const Colour glow = type % 2 ? p::kAmber : p::kCyan;
    for (std::size_t core = 0; core < layout.cores.size(); ++core) {
      // Core pictures are numbered from 1, e.g. BosCo01A1 is the main core of boss 1; only the
      // first core uses the main-core strip.
      const std::string name = named("BosCo%02d%c%d", type, 'A', static_cast<int>(core + 1));
      pictures.push_back(core == 0 ? drawStrip(name, kMainCoreSize, kMainCoreSize, kMainCoreFrames,
                                               [glow](Sketch& s, int f) { drawMainCore(s, f, glow); })
                                   : drawStrip(name, kSubCoreSize, kSubCoreSize, kSubCoreFrames,
                                               [glow](Sketch& s, int f) { drawSubCore(s, f, glow); }));
    }
  }
  // The auxiliary pictures come after all bodies and cores.
  addAuxiliaries(pictures);
  return pictures;
}

}  // namespace vantrix::content

// The 19 ground installations ("Base_01A".."Base_19A") and their auxiliary pictures ("Bas2_06A",
// arm pieces, portal glow, serpent body). Installations stand on the ground with their bottom row on
// the scenery; the subtypes that hang from ceilings or face right are flipped copies.
#include <cmath>

#include "enemy_art.h"
#include "enemy_catalogue.h"

namespace vantrix::content {
namespace {

using art::barrel;
using art::eye;
namespace p = palette;

// Used by the shield icon's sine bow and other curves.
constexpr double kPi = 3.14159265358979323846;

// A low armoured footing along the bottom of the picture.
void footing(Sketch& s, double inset = 2, double height = 6) {
  // The footing's bottom edge lands on the picture's last row, which is the row that stands on the
  // scenery.
  s.box(inset, s.height() - height - 1, s.width() - 2 * inset, height, ramps::kHull);
  art::rivets(s, inset + 3, s.width() - inset - 3, s.height() - height + 1, 5);
}

// A hatch whose two steel doors slide 4 px apart per frame. At frame 3 the left door starts at x =
// -3 and is clipped. Frame 0 has no glow, and the glow then grows by 1.5 per frame.
void drawBase01(Sketch& s, int f) {
  footing(s, 1, 10);
  s.box(12, 8, 24, 8, ramps::kDark);
  if (f > 0) s.light(24, 12, 1.5 + f, p::kAmber);
  const double open = f * 4.0;
  s.box(9 - open, 6, 15, 8, ramps::kSteel);
  s.box(24 + open, 6, 15, 8, ramps::kSteel);
  s.line({24 - open, 7}, {24 - open, 13}, 1, p::kAmber);
}

void drawBase02(Sketch& s, int f) {
  s.box(13, 0, 6, 32, ramps::kHull);
  // Frames 0-1 aim the barrel left and 2-3 aim it right. Odd frames brighten the lamp.
  const bool right = f >= 2;
  s.ellipse(16, 16, 11, 10, ramps::kSteel);
  s.box(right ? 18 : 3, 12, 11, 7, ramps::kAmber);
  s.light(right ? 27 : 5, 15.5, 1.5, f % 2 ? p::kAmberLight : p::kAmber);
}

// Frame 2 is the wreck and returns early. Frame 1 opens the jaw 7 tall, with teeth and an inner
// glow 4 tall; frame 0 is a 1-pixel slit. `laser` switches the glow to cyan and adds the steel
// emitter on top.
void mouth(Sketch& s, int f, const Ramp& body, bool laser) {
  if (f == 2) {
    s.polygon({{3, 31}, {10, 18}, {18, 22}, {24, 14}, {36, 31}}, ramps::kDark);
    s.line({12, 24}, {28, 28}, 1, p::kSlate);
    return;
  }
  s.ellipse(20, 26, 18, 14, body);
  const double open = f == 1 ? 7 : 1;
  s.flatEllipse(14, 22, 8, open, p::kVoid);
  if (f == 1) {
    s.flatEllipse(14, 22, 4, open - 3, laser ? p::kCyan : p::kAmber);
    for (int tooth = 0; tooth < 4; ++tooth) s.pixel(9 + tooth * 3, 16, p::kIce);
  }
  eye(s, 26, 15, 3, laser ? p::kCyan : p::kAmber);
  if (laser) s.box(28, 6, 5, 8, ramps::kSteel);
}

void drawBase03(Sketch& s, int f) { mouth(s, f, ramps::kTeal, false); }
void drawBase04(Sketch& s, int f) { mouth(s, f, ramps::kSteel, true); }

// Frame 5 is the burst: a flattened pool with five sparks. Frames 0-4 swell by 1.5 per frame and
// rise by half that, so at frame 4 the radius is 14 and the centre y is 19.
void drawBase05(Sketch& s, int f) {
  if (f == 5) {
    s.ellipse(16, 26, 14, 5, ramps::kTeal);
    for (int bit = 0; bit < 5; ++bit) s.light(5 + bit * 5.5, 18 - (bit % 2) * 4, 1.5, p::kCyan);
    return;
  }
  const double swell = f * 1.5;
  s.ellipse(16, 30 - 8 - swell / 2, 8 + swell, 8 + swell, ramps::kTeal);
  s.ellipse(16, 22 - swell / 2, 3 + f * 0.6, 3 + f * 0.6, ramps::kAmber);
  s.box(6, 26, 20, 5, ramps::kHull);
}

// Frame 0 shows only the rim of the hole. The rise is capped at four steps of 8, so frame 5 stands
// as high as frame 4 (top = 6) but opens its jaw to 6. One rib shows for each level above the
// first.
void drawBase06(Sketch& s, int f) {
  s.ellipse(20, 44, 19, 4, ramps::kHull);
  if (f == 0) return;
  const double rise = std::min(f, 4) * 8.0;
  const double top = 46 - rise - 8;
  s.ellipse(20, top + 8, 13, 10, ramps::kSteel);
  s.flatEllipse(15, top + 6, 3, 3, p::kVoid);
  s.flatEllipse(25, top + 6, 3, 3, p::kVoid);
  s.light(15, top + 6, 1, p::kAmber);
  s.light(25, top + 6, 1, p::kAmber);
  const double jaw = f == 5 ? 6 : 1;
  s.box(12, top + 13, 16, 3 + jaw, ramps::kDark);
  for (int tooth = 0; tooth < 5; ++tooth) s.pixel(13 + tooth * 3, static_cast<int>(top + 13), p::kIce);
  for (int rib = 0; rib < std::min(f, 4) - 1; ++rib)
    s.line({10, top + 21 + rib * 6}, {30, top + 21 + rib * 6}, 2, p::kSlate);
}

void drawDust06(Sketch& s, int f) {
  for (int puff = 0; puff < 5; ++puff) {
    // Each puff's radius cycles through 4..6, shifted by frame so the cloud churns.
    const double r = 4 + ((puff + f) % 3);
    s.ellipse(6 + puff * 9, 10 - (puff % 2) * 2, r, r * 0.7, ramps::kSteel);
  }
}

void drawBase07(Sketch& s, int f) {
  footing(s, 2, 7);
  s.box(6, 10, 20, 16, ramps::kSteel);
  // Frames 0-1 are the closed roof with a blinking lamp. Frames 2-3 are opened, with the glow
  // pulsing between radius 3 and 4.
  if (f < 2) {
    s.polygon({{4, 12}, {16, 4}, {28, 12}}, ramps::kHull);
    s.light(16, 18, 1.5, f ? p::kAmberDeep : p::kAmber);
  } else {
    s.flatEllipse(16, 10, 8, 5, p::kVoid);
    s.light(16, 10, 3 + (f % 2), p::kAmber);
  }
}

void drawBase08(Sketch& s, int f) {
  s.ellipse(24, 20, 21, 17, ramps::kTeal);
  s.ellipse(24, 20, 13, 10, ramps::kHull);
  eye(s, 20, 20, 6, f ? p::kAmber : p::kAmberDeep);
  s.light(24, 4, 2, p::kCyan);
  s.light(24, 36, 2, p::kCyan);
}

// The frame is ignored. The ellipse fills the picture less a one-pixel margin.
void drawSegment(Sketch& s, int, const Ramp& ramp) {
  s.ellipse(s.width() / 2.0, s.height() / 2.0, s.width() / 2.0 - 1, s.height() / 2.0 - 1, ramp);
}

void drawArmTip(Sketch& s, int f) {
  // The horizontal half-width is also used as the vertical centre, and every call here passes a
  // square picture.
  const double c = s.width() / 2.0;
  s.polygon({{1, c}, {c, 2}, {s.width() - 2.0, c}, {c, s.height() - 2.0}}, ramps::kSteel);
  s.light(3, c, 1.5, f ? p::kAmberLight : p::kAmber);
}

void drawBase09(Sketch& s, int f) {
  s.ellipse(12, 12, 10, 10, ramps::kAmber);
  eye(s, 11, 12, 4, f ? p::kTeal : p::kCyan);
}

void drawBase10(Sketch& s, int f) {
  footing(s, 1, 8);
  s.ellipse(24, 18, 16, 12, ramps::kSteel);
  s.box(2, 14, 12, 8, ramps::kHull);
  s.light(6, 18, 2, f ? p::kAmber : p::kAmberLight);
}

void drawBase11(Sketch& s, int f) {
  s.box(2, 2, 44, 29, ramps::kHull);
  s.box(6, 6, 36, 22, ramps::kDark);
  s.light(24, 17, 3, p::kAmber);
  // Frame 0 is shut; every later frame rolls the shutter up further, the last one fully open.
  const double shut = 22 * (1.0 - f / 4.0);
  if (shut > 0) s.box(6, 6, 36, shut, ramps::kSteel);
}

void drawBase12(Sketch& s, int f) {
  footing(s, 4, 8);
  s.box(17, 10, 6, 14, ramps::kSteel);
  // Four frames give tilts of -15, -5, 5 and 15, symmetric about upright, each turning the dish
  // about (20, 10).
  const double tilt = (f - 1.5) * 10;
  const Point a = rotated({4, 8}, {20, 10}, tilt);
  const Point b = rotated({36, 8}, {20, 10}, tilt);
  const Point c = rotated({20, 1}, {20, 10}, tilt);
  s.polygon({a, c, b, {20, 12}}, ramps::kIce);
  s.light(c.x, c.y + 3, 1.5, f % 2 ? p::kAmber : p::kAmberLight);
}

void drawBase13(Sketch& s, int f) {
  s.ellipse(24, 26, 22, 8, ramps::kHull);
  // `egg <= f`, so frame f shows f + 1 eggs, alternately 3 px higher.
  for (int egg = 0; egg <= f; ++egg) {
    s.ellipse(10 + egg * 9, 22 - (egg % 2) * 3, 5, 6, ramps::kAmber);
    s.pixel(9 + egg * 9, 19 - (egg % 2) * 3, p::kAmberLight);
  }
  s.line({3, 26}, {45, 26}, 1, p::kSlate);
}

void drawBase14(Sketch& s, int f) {
  // Frame 4 is the collapsed portal. Other frames draw three rings whose sizes step by 2 per frame
  // and wrap after 9.
  if (f == 4) {
    s.polygon({{4, 47}, {8, 14}, {20, 6}, {30, 16}, {36, 47}}, ramps::kDark);
    s.line({12, 20}, {26, 40}, 1, p::kSlate);
    return;
  }
  s.polygon({{3, 47}, {6, 12}, {20, 2}, {34, 12}, {37, 47}}, ramps::kSteel);
  s.flatEllipse(20, 24, 10, 15, p::kVoid);
  for (int ring = 0; ring < 3; ++ring) {
    // At frame 1 the radii are 5, 8 and 11.
    const double r = 3 + ((ring * 3 + f * 2) % 9);
    s.flatEllipse(20, 24, r * 0.7, r, ring % 2 ? p::kTeal : p::kCyan);
    s.flatEllipse(20, 24, r * 0.7 - 1, r - 1, p::kVoid);
  }
}

void drawGlow14(Sketch& s, int f) {
  const double r = 10 + f * 1.5;
  s.flatEllipse(16, 16, r, r, p::kTealDeep);
  s.flatEllipse(16, 16, r * 0.6, r * 0.6, p::kCyan);
  s.flatEllipse(16, 16, r * 0.25, r * 0.25, p::kWhite);
}

void drawBase15(Sketch& s, int f) {
  // Frames 0-3 chase a lit lamp along the row. Frames 4-7 let the two halves drop open by 0, 3, 6
  // and 9, with the core's glow growing.
  if (f < 4) {
    s.box(1, 6, 46, 12, ramps::kSteel);
    s.box(4, 17, 40, 5, ramps::kHull);
    for (int lamp = 0; lamp < 4; ++lamp)
      s.light(7 + lamp * 11, 12, 1.5, lamp == f ? p::kAmberLight : p::kAmberDeep);
    return;
  }
  const double drop = (f - 4) * 3.0;
  s.polygon({{1, 6 + drop}, {22, 6}, {20, 20}, {1, 18 + drop}}, ramps::kSteel);
  s.polygon({{26, 6}, {47, 6 + drop}, {47, 18 + drop}, {28, 20}}, ramps::kSteel);
  s.light(24, 12, 2 + (f - 4), p::kAmber);
}

void drawBase16(Sketch& s, int f) {
  s.ellipse(16, 14, 13, 11, ramps::kAmber);
  s.polygon({{2, 10}, {10, 6}, {10, 20}, {2, 18}}, ramps::kSteel);
  eye(s, 12, 10, 3, f ? p::kTeal : p::kCyan);
}

// Sized from the width, so one drawer serves Base_17A and its smaller split bubbles. The frame
// only stretches the highlight.
void drawBubble(Sketch& s, int f) {
  const double c = s.width() / 2.0;
  const double r = c - 1.5;
  s.flatEllipse(c, c, r, r, p::kTeal);
  s.flatEllipse(c, c, r - 2, r - 2, p::kNavyDeep);
  s.flatEllipse(c - r * 0.35, c - r * 0.35, r * 0.25, r * 0.18 + f * 0.3, p::kIce);
  s.flatEllipse(c + r * 0.3, c + r * 0.3, r * 0.3, r * 0.3, p::kNavy);
  s.light(c + r * 0.3, c + r * 0.3, std::max(1.0, r * 0.12), p::kAmber);
}

void drawBase18(Sketch& s, int f) {
  s.box(3, 0, 26, 32, ramps::kSteel);
  s.line({3, 4}, {28, 4}, 1, p::kIce);
  s.line({3, 27}, {28, 27}, 1, p::kNavyLight);
  // Frame f shows f cracks, so frame 0 is intact.
  for (int crack = 0; crack < f; ++crack) {
    s.line({6.0 + crack * 6, 4}, {12.0 + crack * 5, 20}, 1, p::kVoid);
    s.line({12.0 + crack * 5, 20}, {8.0 + crack * 6, 28}, 1, p::kVoid);
  }
}

void drawBase19(Sketch& s, int) {
  s.box(1, 1, 30, 30, ramps::kHull);
  s.box(5, 5, 22, 22, ramps::kSteel);
  s.line({5, 5}, {26, 26}, 1, p::kAmberDeep);
  s.line({26, 5}, {5, 26}, 1, p::kAmberDeep);
}

// The strip shape of one type. Each frame is a width x height cell, and draw receives the frame
// index 0..frames-1.
struct InstallationArt {
  int width;
  int height;
  int frames;
  void (*draw)(Sketch&, int);
};

// Indexed by type - 1.
constexpr InstallationArt kInstallations[19] = {
    {48, 24, 4, drawBase01}, {32, 32, 4, drawBase02}, {40, 32, 3, drawBase03}, {40, 32, 3, drawBase04},
    {32, 32, 6, drawBase05}, {40, 48, 6, drawBase06}, {32, 32, 4, drawBase07}, {48, 40, 2, drawBase08},
    {24, 24, 2, drawBase09}, {48, 32, 2, drawBase10}, {48, 32, 5, drawBase11}, {40, 32, 4, drawBase12},
    {48, 32, 4, drawBase13}, {40, 48, 5, drawBase14}, {48, 24, 8, drawBase15}, {32, 28, 2, drawBase16},
    {48, 48, 2, drawBubble}, {32, 32, 4, drawBase18}, {32, 32, 1, drawBase19},
};

// For example, type 3 with subtype 'B' gives "Base_03B".
std::string baseName(int type, char subtype) { return art::named("Base_%02d%c", type, subtype); }

// auxName(2, 6) gives "Bas2_06A".
std::string auxName(int i, int type) { return art::named("Bas%d_%02d%c", i, type, 'A'); }

void addAuxiliaries(std::vector<GeneratedPicture>& pictures) {
  pictures.push_back(drawStrip(auxName(2, 6), 48, 16, 2, drawDust06));
  pictures.push_back(
      drawStrip(auxName(2, 8), 12, 12, 1, [](Sketch& s, int f) { drawSegment(s, f, ramps::kTeal); }));
  pictures.push_back(drawStrip(auxName(3, 8), 16, 16, 2, [](Sketch& s, int f) {
    drawSegment(s, f, ramps::kAmber);
    s.light(8, 8, 2, f ? p::kAmberLight : p::kAmber);
  }));
  pictures.push_back(drawStrip(auxName(4, 8), 18, 18, 2, drawArmTip));
  pictures.push_back(
      drawStrip(auxName(2, 9), 16, 16, 1, [](Sketch& s, int f) { drawSegment(s, f, ramps::kAmber); }));
  pictures.push_back(drawStrip(auxName(3, 9), 20, 20, 2, drawArmTip));
  pictures.push_back(
      drawStrip(auxName(2, 10), 14, 14, 1, [](Sketch& s, int f) { drawSegment(s, f, ramps::kSteel); }));
  pictures.push_back(drawStrip(auxName(2, 14), 32, 32, 4, drawGlow14));
  pictures.push_back(drawStrip(auxName(2, 16), 20, 20, 1, [](Sketch& s, int f) {
    drawSegment(s, f, ramps::kAmber);
    s.line({4, 10}, {16, 10}, 1, p::kAmberDeep);
  }));
  pictures.push_back(drawStrip(auxName(3, 16), 16, 16, 1, [](Sketch& s, int) {
    s.polygon({{1, 8}, {14, 2}, {11, 8}, {14, 14}}, ramps::kAmber);
  }));
}

}  // namespace

// Expects type in 1..19, since it indexes the table without a check.
PatternSize installationSize(int type) {
  return {kInstallations[type - 1].width, kInstallations[type - 1].height};
}

std::vector<GeneratedPicture> drawInstallations(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  // These 19 pictures stay first and in type order, because the flipped copies below reach them as
  // pictures[type - 1].
  for (int type = 1; type <= 19; ++type) {
    const InstallationArt& art = kInstallations[type - 1];
    pictures.push_back(drawStrip(baseName(type, 'A'), art.width, art.height, art.frames, art.draw));
  }
  // Hatches, nests and portals of subtype "B" hang from the ceiling; mouths and skeletons of subtype
  // "B" face right and those of "C" hang upside down.
  for (int type : {1, 13, 14}) pictures.push_back(flippedCopy(pictures[type - 1], baseName(type, 'B'), true));
  // The last argument is true for the hanging copies and false for the right-facing ones, as the
  // rule above describes.
  for (int type : {3, 4, 6}) {
    pictures.push_back(flippedCopy(pictures[type - 1], baseName(type, 'B'), false));
    pictures.push_back(flippedCopy(pictures[type - 1], baseName(type, 'C'), true));
  }
  // The bubbles it splits into are smaller at every letter.
  const int sizes[] = {36, 26, 18};
  // The three splits B, C and D are 36, 26 and 18 pixels square, two frames each.
  for (int step = 0; step < 3; ++step) {
    pictures.push_back(
        drawStrip(baseName(17, static_cast<char>('B' + step)), sizes[step], sizes[step], 2, drawBubble));
  }
  // Appended after every Base picture, so the indices used above are unaffected.
  addAuxiliaries(pictures);
  return pictures;
}

}  // namespace vantrix::content

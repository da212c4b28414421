// The shots of the power-up bar's weapons and the lasers' muzzle glows. Everything the player fires is
// cyan light; missiles are small solid sprites with an amber exhaust.
#include <algorithm>
#include <cmath>
#include <string>

#include "light_kit.h"
#include "noise.h"
#include "ship_art.h"
#include "sprite_kit.h"

namespace vantrix::content {
namespace {

namespace p = palette;

// ---- Normal shots ---------------------------------------------------------------------------------

constexpr int kNormalSide = 16;
constexpr int kNormalFrames = 4;

// The eight blocks in the order the shot picks them: forward, backward, up, down, up-forward, up-back,
// down-forward, down-back. A diagonal shot moves 1/1.2 across for 1/2 down, so it leans that way.
constexpr Point kNormalHeadings[8] = {{1, 0},          {-1, 0},          {0, -1},        {0, 1},
                                      {1 / 1.2, -0.5}, {-1 / 1.2, -0.5}, {1 / 1.2, 0.5}, {-1 / 1.2, 0.5}};

// A bolt: a white core leading a short flickering tail, in a cyan halo.
Colour normalShot(int pattern, double x, double y) {
  const Point heading = kNormalHeadings[pattern / kNormalFrames];
  const int frame = pattern % kNormalFrames;
  const double length = std::hypot(heading.x, heading.y);
  const double dx = heading.x / length;
  const double dy = heading.y / length;
  const double cx = x - kNormalSide / 2.0;
  const double cy = y - kNormalSide / 2.0;
  const double u = cx * dx + cy * dy;  // along the flight
  const double v = -cx * dy + cy * dx;
  const double pulse = 1.0 + 0.12 * std::sin(frame * kPi / 2);
  const double head = square((u - 2.5) / (2.6 * pulse)) + square(v / (1.7 * pulse));
  const double halo = square((u - 2.5) / 4.2) + square(v / 3.0);
  double intensity = 0;
  if (head < 1) {
    intensity = 0.84 + 0.16 * (1 - head);
  } else if (halo < 1) {
    intensity = 0.3 + 0.3 * (1 - halo);
  }
  const double tail = frame % 2 ? 7.5 : 6.5;  // how far behind the head the tail reaches
  const double behind = (2 - u) / (tail + 2);
  if (behind > 0 && behind < 1 && std::abs(v) < 1.5 * (1 - behind) + 0.3) {
    intensity = std::max(intensity, 0.25 + 0.5 * (1 - behind));
  }
  return lightShade(lights::kCyan, intensity);
}

// ---- Missiles ------------------------------------------------------------------------------------

constexpr int kMissileSide = 16;
constexpr int kMissileFrames = 4;
// The picture dives forward at this angle below the horizontal: the game's rotation of a falling,
// running, climbing or homing missile then turns its nose along its path.
constexpr double kMissileDive = 55;

struct MissileLook {
  const char* name;
  Ramp body;
  Ramp nose;
  Ramp fins;
  double girth;     // half the body's height
  double finSpan;   // how far the fins stand out from the body
  double finFront;  // where the fins start, measured from the tail
};

// Four missiles, one per level: the plain one, the heavy land missile that runs along the ground, the
// hawk with swept wings that climbs walls, and the homing missile with its seeker eye.
constexpr MissileLook kMissiles[] = {
    {"DisparoMissile", ramps::kSteel, ramps::kAmber, ramps::kTeal, 1.6, 2.2, 3},
    {"DisparoLandMissile", ramps::kTeal, ramps::kAmber, ramps::kSteel, 2.2, 1.6, 4},
    {"DisparoHawkMissile", ramps::kIce, ramps::kSteel, ramps::kTeal, 1.5, 4.2, 7},
    {"DisparoHommingMissile", ramps::kAmber, ramps::kIce, ramps::kSteel, 1.8, 2.4, 3},
};

void drawMissile(Sketch& s, const MissileLook& look, int frame) {
  const Point centre{kMissileSide / 2.0, kMissileSide / 2.0};
  // Drawn flying right around the centre, then turned into the dive.
  const auto at = [&](double u, double v) {
    return rotated({centre.x + u, centre.y + v}, centre, kMissileDive);
  };
  const double tail = -5.5;
  const double front = 3.5;
  const double flame = frame % 2 ? 3.0 : 4.5;
  s.flatPolygon({at(tail, -1.4), at(tail - flame, 0), at(tail, 1.4)}, p::kAmber);
  s.flatPolygon({at(tail, -0.7), at(tail - flame * 0.55, 0), at(tail, 0.7)}, p::kAmberLight);
  const double finTip = tail + look.finFront;
  s.polygon({at(tail, -look.girth), at(finTip, -look.girth), at(tail - 1, -look.girth - look.finSpan)},
            look.fins);
  s.polygon({at(tail, look.girth), at(finTip, look.girth), at(tail - 1, look.girth + look.finSpan)},
            look.fins);
  s.polygon({at(tail, -look.girth), at(front, -look.girth), at(front, look.girth), at(tail, look.girth)},
            look.body);
  s.polygon({at(front, -look.girth), at(front + 3, 0), at(front, look.girth)}, look.nose);
  if (look.nose.light == p::kWhite)
    s.light(at(front + 1, 0).x, at(front + 1, 0).y, 0.9, frame < 2 ? p::kCyan : p::kTeal);
}

// ---- Ripples -------------------------------------------------------------------------------------

constexpr int kRippleFrames = 8;

// A ring that grows over the animation: in frame f it reaches (f + 1) / 8 of the pattern's half-width
// and half-height, where the game probes it. The leading half burns brighter; the super ripple carries
// a second ring inside the first.
template <bool kDouble>
Colour rippleShade(int w, int h, int frame, double x, double y) {
  const double grow = (frame + 1.0) / kRippleFrames;
  const double cx = x - w / 2.0;
  const double cy = y - h / 2.0;
  const auto ringIntensity = [&](double scale) {
    const double rx = std::max(1.5, (w / 2.0 - 2.5) * grow * scale);
    const double ry = std::max(2.0, (h / 2.0 - 2.5) * grow * scale);
    const double distance = distanceToEllipse(cx, cy, rx, ry);
    const double front = cx > 0 ? 1.0 : 0.72;
    return clamp01(1 - distance / 2.2) * front * (1 - 0.25 * grow);
  };
  double intensity = ringIntensity(1.0);
  if (kDouble && frame > 1) intensity = std::max(intensity, 0.7 * ringIntensity(0.72));
  return lightShade(lights::kCyan, intensity);
}

// ---- Lasers --------------------------------------------------------------------------------------

constexpr int kBeamWidth = 32;  // the beam's followers are placed one width behind
constexpr int kBeamFrames = 4;  // once: a segment fades from its birth flash to its steady glow

enum class BeamPart { Head, Middle, Tail };

// 1 along the beam, falling to 0 towards the head's point or the tail's end.
double taper(BeamPart part, double x) {
  constexpr double kLength = 12;
  if (part == BeamPart::Head) return clamp01((kBeamWidth - x) / kLength);
  if (part == BeamPart::Tail) return clamp01(x / kLength);
  return 1.0;
}

double freshness(int frame) { return 1.0 - frame / (kBeamFrames - 1.0); }  // 1 new, 0 steady

// The laser: a thin straight beam probed on its three middle rows.
Colour laserShade(BeamPart part, int frame, double x, double y) {
  constexpr int kHeight = 8;
  const double t = taper(part, x);
  const double shimmer = 0.06 * std::sin(x * 2 * kPi / 16 + frame);
  const double half = (2.2 + 1.6 * freshness(frame)) * (0.35 + 0.65 * t) + shimmer;
  const double d = std::abs(y - kHeight / 2.0) / half;
  if (d > 1 || t <= 0) return p::kTransparent;
  return lightShade(lights::kCyan, (1 - d * d) * (0.7 + 0.3 * t) + 0.08 * freshness(frame));
}

// The meteo: a thick stream of amber fire, probed from rows 11 to 20, throwing sparks that die down.
Colour meteoShade(BeamPart part, int frame, double x, double y) {
  constexpr double kMiddle = 15.5;
  const double t = taper(part, x);
  const double blob = 0.5 + 0.5 * std::cos((x - 8) * 2 * kPi / 16);  // fireballs every 16 pixels
  const double half = (4.5 + 1.5 * blob + 1.2 * freshness(frame)) * (0.4 + 0.6 * t);
  const double d = std::abs(y - kMiddle) / half;
  double intensity = d < 1 ? (1 - d * d) * (0.75 + 0.25 * blob) * (0.6 + 0.4 * t) : 0;
  const int px = static_cast<int>(x);
  const int py = static_cast<int>(y);
  if (intensity == 0 && t > 0 && noise(px, py, 41 + frame) > 0.975 - 0.02 * freshness(frame) &&
      std::abs(y - kMiddle) < half + 4) {
    intensity = 0.45 + 0.4 * noise(px, py, 47);
  }
  return lightShade(lights::kAmber, intensity);
}

// The screw: a cyan and an amber strand twisted round a thin core, reaching rows 13 to 43 where the
// game probes it; the head's strands close into a drill point.
Colour screwShade(BeamPart part, int frame, double x, double y) {
  constexpr double kMiddle = 28;
  constexpr double kReach = 15;
  const double t = taper(part, x);
  const double phase = x * 2 * kPi / kBeamWidth;
  const double thickness = 1.8 + 0.7 * freshness(frame);
  double best = 0;
  const LightRamp* ramp = &lights::kCyan;
  for (int strand = 0; strand < 2; ++strand) {
    const double angle = phase + strand * kPi;
    const double centre = kMiddle + kReach * t * std::sin(angle);
    const double slope = kReach * t * 2 * kPi / kBeamWidth * std::cos(angle);
    const double nearSide = 0.55 + 0.45 * std::cos(angle);  // the strand turning towards the eye is brighter
    const double d = std::abs(y - centre) / std::sqrt(1 + slope * slope) / thickness;
    const double intensity = d < 1 ? (1 - d * d) * (0.45 + 0.55 * nearSide) : 0;
    if (intensity > best) {
      best = intensity;
      ramp = strand == 0 ? &lights::kCyan : &lights::kAmber;
    }
  }
  const double core = std::abs(y - kMiddle) < 1 && t > 0 ? 0.5 + 0.2 * freshness(frame) : 0;
  if (core > best) return lightShade(lights::kCyan, core);
  return lightShade(*ramp, best);
}

struct BeamFamily {
  const char* name;  // the middle segment's; the head adds "Der", the tail "Izq"
  int height;
  Colour (*shade)(BeamPart, int, double, double);
};

constexpr BeamFamily kBeams[] = {
    {"DisparoLaser", 8, laserShade},
    {"DisparoMeteo", 32, meteoShade},
    {"DisparoScreew", 56, screwShade},
};

// ---- Muzzle glows --------------------------------------------------------------------------------

constexpr int kGlowFrames = 4;  // not looped: a flare that settles on the last frame

// A round glow with a horizontal flare along the beam, largest when the beam starts.
double muzzleGlow(int w, int h, int frame, double x, double y) {
  const double flare = 1.0 - frame / (kGlowFrames - 1.0) * 0.45;
  const double cx = x - w / 2.0;
  const double cy = y - h / 2.0;
  const double r = std::hypot(cx, cy) / (w / 2.0);
  const double glow = clamp01(1 - r / (0.75 * flare)) * 1.1;
  const double streak = clamp01(1.15 - std::abs(cx) / (w / 2.0)) * clamp01(1 - std::abs(cy) / (1.2 + flare));
  return std::max(glow, streak);
}

// The screw's glow: the cyan flare inside two amber arms that curl round it as it settles.
Colour screwGlow(int w, int h, int frame, double x, double y) {
  const double glow = muzzleGlow(w, w, frame, x, y - (h - w) / 2.0);
  const double cx = x - w / 2.0;
  const double cy = y - h / 2.0;
  const double r = std::hypot(cx / (w / 2.0), cy / (h / 2.0));
  const double angle = std::atan2(cy, cx) - r * 5 - frame * kPi / 4;
  const double arm = clamp01(0.85 - r) * square(std::cos(angle)) * 1.1;
  return arm > glow ? lightShade(lights::kAmber, arm) : lightShade(lights::kCyan, glow);
}

// ---- Diagonal and up lasers ----------------------------------------------------------------------

constexpr int kDiagonalWidth = 24;   // a follower sits one width behind on both axes
constexpr int kDiagonalHeight = 32;  // the spare rows let the beam cross a joint without a notch
constexpr int kDiagonalFrames = 3;
constexpr int kUpLaserFrames = 3;

// A "/" beam through the pattern, from (0, 28) to (24, 4), so consecutive segments meet on their
// side edges; "\" when `falling`.
Colour diagonalShade(bool falling, int frame, double x, double y) {
  if (falling) y = kDiagonalHeight - y;
  const double margin = (kDiagonalHeight - kDiagonalWidth) / 2.0;
  const double across = std::abs(x + y - (kDiagonalWidth + margin)) / std::sqrt(2.0);
  const double half = 2.6 + 0.8 * (1.0 - frame / (kDiagonalFrames - 1.0));
  const double d = across / half;
  return d < 1 ? lightShade(lights::kCyan, 1 - d * d) : p::kTransparent;
}

// A bar of light rising from the ship, pointed at both ends; the expanding kind is stretched sideways.
Colour upLaserShade(int w, int h, int frame, double x, double y) {
  const double along = 1 - std::abs(x - w / 2.0) / (w / 2.0);
  const double half = (h / 2.0 - 0.5) * std::min(1.0, along * 3.5) * (1 - 0.12 * frame);
  const double d = std::abs(y - h / 2.0) / std::max(half, 0.01);
  return d < 1 ? lightShade(lights::kCyan, (1 - d * d) * (0.8 + 0.2 * along)) : p::kTransparent;
}

}  // namespace

std::vector<GeneratedPicture> drawPlayerShots(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(
      drawLightPatterns("DisparoNormal", kNormalSide, kNormalSide, kNormalFrames, 8, normalShot));
  for (const MissileLook& look : kMissiles) {
    pictures.push_back(drawStrip(look.name, kMissileSide, kMissileSide, kMissileFrames,
                                 [&look](Sketch& s, int frame) { drawMissile(s, look, frame); }));
  }
  pictures.push_back(drawLightStrip("DisparoRipple", 32, 64, kRippleFrames, [](int f, double x, double y) {
    return rippleShade<false>(32, 64, f, x, y);
  }));
  pictures.push_back(
      drawLightStrip("DisparoSuperRipple", 40, 96, kRippleFrames,
                     [](int f, double x, double y) { return rippleShade<true>(40, 96, f, x, y); }));
  for (const BeamFamily& beam : kBeams) {
    for (const auto& [part, suffix] :
         {std::pair{BeamPart::Head, "Der"}, {BeamPart::Middle, ""}, {BeamPart::Tail, "Izq"}}) {
      pictures.push_back(
          drawLightStrip(std::string(beam.name) + suffix, kBeamWidth, beam.height, kBeamFrames,
                         [&, part = part](int f, double x, double y) { return beam.shade(part, f, x, y); }));
    }
  }
  pictures.push_back(drawLightStrip("DisparoLaserOrigen", 32, 32, kGlowFrames, [](int f, double x, double y) {
    return lightShade(lights::kCyan, muzzleGlow(32, 32, f, x, y));
  }));
  pictures.push_back(drawLightStrip("DisparoMeteoOrigen", 32, 32, kGlowFrames, [](int f, double x, double y) {
    return lightShade(lights::kAmber, muzzleGlow(32, 32, f, x, y));
  }));
  pictures.push_back(drawLightStrip("DisparoScreewOrigen", 32, 48, kGlowFrames,
                                    [](int f, double x, double y) { return screwGlow(32, 48, f, x, y); }));
  for (const bool falling : {false, true}) {
    pictures.push_back(drawLightStrip(
        falling ? "DisparoDiagonal2" : "DisparoDiagonal1", kDiagonalWidth, kDiagonalHeight, kDiagonalFrames,
        [falling](int f, double x, double y) { return diagonalShade(falling, f, x, y); }));
  }
  pictures.push_back(drawLightStrip("DisparoUpLaser", 32, 10, kUpLaserFrames,
                                    [](int f, double x, double y) { return upLaserShade(32, 10, f, x, y); }));
  return pictures;
}

}  // namespace vantrix::content

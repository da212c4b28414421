// The blasts: one-shot animations added onto the screen. Fire is amber, burning out from a white core
// into drifting smoke, with sparks flying off; the ship's own death adds a cyan shock ring and the
// shards of its hull. Each kind is larger and slower than the one before it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "light_kit.h"
#include "noise.h"
#include "ship_art.h"

namespace vantrix::content {
namespace {

namespace p = palette;

// One fireball of a blast, in fractions of the pattern's side and of the animation.
struct Fireball {
  double x, y;    // centre
  double radius;  // at its largest
  double start;   // when it flares up
  double life;    // how long it burns
};

struct BlastLook {
  const char* name;
  int side;
  int frames;
  std::vector<Fireball> fireballs;
  int sparks;
  bool ofTheShip;  // shock ring and hull shards
  int seed;
};

const BlastLook kBlasts[] = {
    {"ExplosionMuerte", 64, 12, {{0.5, 0.5, 0.36, 0, 0.85}, {0.42, 0.56, 0.2, 0.2, 0.7}}, 10, true, 1},
    {"Explosion1", 32, 8, {{0.5, 0.5, 0.42, 0, 1}}, 5, false, 2},
    {"Explosion2", 48, 10, {{0.5, 0.5, 0.4, 0, 0.9}, {0.6, 0.42, 0.2, 0.15, 0.8}}, 8, false, 3},
    {"Explosion3",
     64,
     10,
     {{0.46, 0.52, 0.36, 0, 0.85}, {0.64, 0.4, 0.22, 0.12, 0.8}, {0.36, 0.36, 0.18, 0.25, 0.7}},
     10,
     false,
     4},
    {"Explosion4",
     96,
     12,
     {{0.5, 0.5, 0.3, 0, 0.8},
      {0.68, 0.36, 0.22, 0.1, 0.8},
      {0.3, 0.64, 0.22, 0.2, 0.75},
      {0.62, 0.7, 0.18, 0.3, 0.7},
      {0.34, 0.3, 0.16, 0.4, 0.6}},
     14,
     false,
     5},
};

struct Heat {
  double fire = 0;
  double smoke = 0;
};

// How hot one fireball burns at (x, y), both in pixels, at time t (0..1 over the animation).
Heat burn(const Fireball& ball, int side, int seed, double t, double x, double y) {
  const double age = (t - ball.start) / ball.life;
  if (age < 0 || age > 1) return {};
  const double cx = x - ball.x * side;
  const double cy = y - ball.y * side;
  const double grown = ball.radius * side * (0.3 + 0.7 * (1 - square(1 - age)));
  const double wobble = 0.75 + 0.5 * smooth(x + age * 9, y - age * 13, side, 6, seed);
  const double rho = std::hypot(cx, cy) / (grown * wobble);
  const double churn = smooth(x - age * 7, y + age * 5, side, 10, seed + 50) - 0.5;
  const double burnOut = std::max(0.0, age - 0.4) * 1.4 * (1 - std::min(rho, 1.0));
  Heat heat;
  heat.fire = (1 - square(rho)) * (1.2 - 1.05 * age) + 0.3 * churn - burnOut;
  if (age > 0.3 && rho < 1.2) {
    const double gaps = smooth(x + age * 11, y - age * 17, side, 8, seed + 90);
    heat.smoke = (1 - rho / 1.2) * clamp01((age - 0.3) * 3) * (1.05 - age) * 1.5 * (gaps > 0.4 ? 1 : 0.3);
  }
  return heat;
}

// The distance from (x, y) to the segment a..b.
double toSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double along = clamp01(((x - ax) * dx + (y - ay) * dy) / std::max(dx * dx + dy * dy, 1e-9));
  return std::hypot(ax + along * dx - x, ay + along * dy - y);
}

double sparks(const BlastLook& look, double t, double x, double y) {
  double best = 0;
  const double centre = look.side / 2.0;
  for (int k = 0; k < look.sparks; ++k) {
    const double angle = 2 * kPi * (k + noise(k, 0, look.seed + 200)) / look.sparks;
    const double speed = 0.55 + 0.45 * noise(k, 1, look.seed + 200);
    const double reach = look.side * 0.5 * speed * (0.25 + 0.75 * t);
    const double hx = centre + reach * std::cos(angle);
    const double hy = centre + reach * std::sin(angle);
    const double tail = 1.5 + look.side / 24.0;
    const double d = toSegment(x, y, hx - tail * std::cos(angle), hy - tail * std::sin(angle), hx, hy);
    if (d < 0.8) best = std::max(best, (1 - t) * 0.95);
  }
  return best;
}

// The ship's death: a cyan ring racing out and the hull's shards tumbling away.
double shipRemains(const BlastLook& look, double t, double x, double y) {
  const double centre = look.side / 2.0;
  const double r = std::hypot(x - centre, y - centre);
  const double ringRadius = 3 + look.side * 0.47 * std::pow(t, 0.6);
  double light = t < 0.75 ? clamp01(1 - std::abs(r - ringRadius) / 1.6) * std::pow(1 - t / 0.75, 1.2) : 0;
  for (int k = 0; k < 6; ++k) {
    const double angle = 2 * kPi * (k + 0.3 * noise(k, 2, 300)) / 6;
    const double distance = 4 + look.side * 0.42 * (0.4 + 0.6 * noise(k, 3, 300)) * std::sqrt(t);
    const double sx = centre + distance * std::cos(angle);
    const double sy = centre + distance * std::sin(angle);
    const double spin = t * 6 + k;
    // A shard is a thin sliver turning as it flies.
    const double u = (x - sx) * std::cos(spin) + (y - sy) * std::sin(spin);
    const double v = -(x - sx) * std::sin(spin) + (y - sy) * std::cos(spin);
    if (std::abs(u) < 2.6 && std::abs(v) < 1.1 - std::abs(u) * 0.3) light = std::max(light, 0.7 - 0.25 * t);
  }
  return light;
}

Colour blastShade(const BlastLook& look, int frame, double x, double y) {
  const double t = frame / static_cast<double>(look.frames);  // the last frame still shows embers
  Heat heat;
  for (const Fireball& ball : look.fireballs) {
    const Heat one = burn(ball, look.side, look.seed, t, x, y);
    heat.fire = std::max(heat.fire, one.fire);
    heat.smoke = std::max(heat.smoke, one.smoke);
  }
  if (look.ofTheShip) {
    const double remains = shipRemains(look, t, x, y);
    if (remains > heat.fire) return lightShade(lights::kCyan, remains);
  }
  heat.fire = std::max(heat.fire, sparks(look, t, x, y));
  if (heat.fire >= 0.2) return lightShade(lights::kAmber, heat.fire);
  if (heat.smoke > 0.35) return heat.smoke > 0.7 ? mix(p::kSlate, p::kNavy, 0.45) : p::kNavyLight;
  if (heat.smoke > 0.15) return p::kNavy;
  return lightShade(lights::kAmber, heat.fire);
}

constexpr int kSparkSide = 16;
constexpr int kSparkFrames = 6;

// A shot's spark where it struck: a four-pointed star that shrinks away. Drawn faint (alpha 100), so
// its centre is white.
Colour sparkShade(int frame, double x, double y) {
  const double t = frame / (kSparkFrames - 1.0);
  const double cx = std::abs(x - kSparkSide / 2.0);
  const double cy = std::abs(y - kSparkSide / 2.0);
  const double reach = 7.5 * (1 - 0.75 * t);
  const double star = std::max(clamp01(1 - cx / reach) * clamp01(1 - cy / 1.2),
                               clamp01(1 - cy / reach) * clamp01(1 - cx / 1.2));
  const double core = clamp01(1 - std::hypot(cx, cy) / (3.5 - 2.5 * t));
  return lightShade(lights::kCyan, std::max(star, core) * (1.1 - 0.3 * t));
}

}  // namespace

std::vector<GeneratedPicture> drawExplosions(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  for (const BlastLook& look : kBlasts) {
    pictures.push_back(
        drawLightStrip(look.name, look.side, look.side, look.frames,
                       [&look](int f, double x, double y) { return blastShade(look, f, x, y); }));
  }
  pictures.push_back(drawLightStrip("ChoqueDisparo", kSparkSide, kSparkSide, kSparkFrames, sparkShade));
  return pictures;
}

}  // namespace vantrix::content

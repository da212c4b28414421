// What flies with the ship: options and loose options, the engine flame, the front shield and the force
// field, the capsule and the flashes of a take. Lights are drawn to be added onto the screen; the front
// shield and the capsule are solid sprites.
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

// ---- Options -------------------------------------------------------------------------------------

constexpr int kOptionWidth = 24;
constexpr int kOptionHeight = 16;
constexpr int kOptionFrames = 8;

// An amber orb with a flickering corona and a spark circling it once per loop.
double orb(int frame, double x, double y) {
  const double cx = x - kOptionWidth / 2.0;
  const double cy = y - kOptionHeight / 2.0;
  const double r = std::hypot(cx, cy);
  const double flicker = 0.8 * noise(frame, static_cast<int>(std::atan2(cy, cx) * 4 + 16), 61);
  double intensity = r < 5 ? 0.85 + 0.15 * (1 - r / 5) : clamp01(1 - (r - 5) / (2.8 + flicker)) * 0.75;
  const double angle = frame * 2 * kPi / kOptionFrames;
  const double sparkX = 9.5 * std::cos(angle);
  const double sparkY = 5.5 * std::sin(angle);
  const double spark = std::hypot(cx - sparkX, cy - sparkY);
  if (spark < 1.8) intensity = std::max(intensity, 1 - spark / 4);
  return intensity;
}

Colour optionShade(int frame, double x, double y) { return lightShade(lights::kAmber, orb(frame, x, y)); }

// A loose option waits to be picked up: the orb dims and brightens inside a turning ring of cyan dashes.
Colour looseOptionShade(int frame, double x, double y) {
  const double breath = 0.85 + 0.15 * std::cos(frame * 2 * kPi / kOptionFrames);
  const double cx = (x - kOptionWidth / 2.0) / 10.5;
  const double cy = (y - kOptionHeight / 2.0) / 6.8;
  const double rho = std::hypot(cx, cy);
  const double dash = std::fmod(std::atan2(cy, cx) + kPi + frame * kPi / 16, kPi / 4);
  if (std::abs(rho - 1) < 0.1 && dash < kPi / 8) return lightShade(lights::kCyan, 0.7);
  return lightShade(lights::kAmber, orb(frame, x, y) * breath);
}

// ---- Flame ---------------------------------------------------------------------------------------

constexpr int kFlameWidth = 32;  // stretched to the ship's speed: from 1 to about 100 pixels
constexpr int kFlameHeight = 5;  // placed at Y + 11, on the ship's engine

// White at the nozzle on the right, thinning and flickering to the left.
Colour flameShade(int frame, double x, double y) {
  const double along = x / kFlameWidth;
  const double across = square((y - kFlameHeight / 2.0) / (kFlameHeight / 2.0));
  const double reach = 0.15 + 0.3 * noise(frame, static_cast<int>(y), 71);  // where the flame gives out
  const double intensity = clamp01((along - reach) / (1 - reach)) * (1 - across * 0.75);
  return lightShade(lights::kCyan, std::pow(intensity, 0.7));
}

// ---- Shields -------------------------------------------------------------------------------------

constexpr int kFrontWidth = 16;
constexpr int kFrontHeight = 44;  // at Y - 9 it spans the ship's 26 rows with 9 to spare on each side
constexpr int kFrontFrames = 6;   // per strength block
constexpr int kFrontBlocks = 10;  // block 0 is strength 10, block 9 strength 1

// The front shield: a bow of armour plates curved round the nose. It thins, cracks and turns from ice
// to teal to amber as its strength falls; a glint runs down it once per loop.
void drawFrontShield(Sketch& s, int strength, int frame) {
  const Ramp& ramp = strength >= 7 ? ramps::kIce : strength >= 4 ? ramps::kTeal : ramps::kAmber;
  const double thickness = 2.6 + 0.36 * strength;
  std::vector<Point> bow;
  const auto outer = [](double y) { return 2 + 11 * std::sin(kPi * y / kFrontHeight); };
  const auto inner = [&](double y) {
    return outer(y) - thickness * (0.45 + 0.55 * std::sin(kPi * y / kFrontHeight));
  };
  for (double y = 1; y <= kFrontHeight - 1; y += 2) bow.push_back({outer(y), y});
  for (double y = kFrontHeight - 1; y >= 1; y -= 2) bow.push_back({inner(y), y});
  s.polygon(bow, ramp);
  // Plate seams, and a crack for every two points lost.
  for (double y = 5; y < kFrontHeight - 2; y += 5.5)
    s.line({inner(y), y}, {outer(y) - 0.5, y}, 0.9, ramp.deep);
  for (int crack = 0; crack < (10 - strength + 1) / 2; ++crack) {
    const double y = 6 + 32 * noise(crack, strength, 83);
    s.line({inner(y) - 1, y}, {outer(y) + 1, y + 1.5}, 1.1, p::kTransparent);
  }
  // A pulse of light running down the bow.
  const double pulse = (frame + 0.5) * kFrontHeight / kFrontFrames;
  for (double y = pulse - 1.5; y <= pulse + 1.5; y += 1)
    s.line({inner(y) + 0.5, y}, {outer(y) - 0.5, y}, 1, ramp.light);
}

GeneratedPicture drawFrontShields() {
  GeneratedPicture picture{"Shield1", makeSurface(kFrontWidth * kFrontFrames, kFrontHeight * kFrontBlocks),
                           kFrontWidth, kFrontHeight};
  {
    Canvas canvas(*picture.pixels);
    for (int block = 0; block < kFrontBlocks; ++block) {
      for (int frame = 0; frame < kFrontFrames; ++frame) {
        Sketch sketch(canvas, {frame * kFrontWidth, block * kFrontHeight, kFrontWidth, kFrontHeight});
        drawFrontShield(sketch, kFrontBlocks - block, frame);
      }
    }
  }
  finishSprite(picture);
  return picture;
}

constexpr int kFieldWidth = 112;  // at X - 35 it is centred on the ship and takes in the flame
constexpr int kFieldHeight = 42;
constexpr int kFieldFrames = 10;  // per strength block
constexpr int kFieldBlocks = 5;   // block 0 is strength 5, block 4 strength 1

// The force field: a bubble of light round the ship with a faint lattice inside. A glint runs round
// its rim once per loop; as it weakens the rim dims, breaks up and turns amber.
Colour forceFieldShade(int pattern, double x, double y) {
  const int strength = kFieldBlocks - pattern / kFieldFrames;
  const int frame = pattern % kFieldFrames;
  const double rx = kFieldWidth / 2.0 - 1;
  const double ry = kFieldHeight / 2.0 - 1;
  const double cx = x - kFieldWidth / 2.0;
  const double cy = y - kFieldHeight / 2.0;
  const double rho = std::hypot(cx / rx, cy / ry);
  const double rim = clamp01(1 - distanceToEllipse(cx, cy, rx, ry) / 2.2);
  const double angle = std::atan2(cy / ry, cx / rx);
  const int arc = static_cast<int>((angle + kPi) / (2 * kPi) * 16) % 16;
  const bool broken = noise(arc, 0, 97) < (kFieldBlocks - strength) * 0.12;
  const double glintAngle = frame * 2 * kPi / kFieldFrames - kPi;
  const double glint = std::exp(-square(std::remainder(angle - glintAngle, 2 * kPi) / 0.35));
  double intensity = broken ? rim * 0.3 : rim * (0.5 + 0.08 * strength) + 0.35 * glint * rim;
  if (rho < 1) {
    const double shift = frame / static_cast<double>(kFieldFrames);
    const double a = (x * 0.5 + y) / 12 + shift;
    const double b = (x * 0.5 - y) / 12 - shift;
    const bool line = a - std::floor(a) < 0.08 || b - std::floor(b) < 0.08;
    if (line && rho > 0.55) intensity = std::max(intensity, 0.2 * std::pow(rho, 2) + 0.03 * strength);
  }
  return lightShade(strength >= 3 ? lights::kCyan : lights::kAmber, intensity);
}

// ---- Capsule and takes ---------------------------------------------------------------------------

constexpr int kCapsuleWidth = 24;
constexpr int kCapsuleHeight = 16;
constexpr int kCapsuleFrames = 8;

// An amber pill rolling about its long axis (its dark band goes round) with a blinking light.
void drawCapsule(Sketch& s, int frame) {
  constexpr double kRadius = 5.5;
  constexpr double kLeft = 6.5;
  constexpr double kRight = 17.5;
  constexpr double kMiddle = 8;
  std::vector<Point> pill;
  for (int step = 0; step <= 12; ++step) {
    const double a = -kPi / 2 + step * kPi / 12;
    pill.push_back({kRight + kRadius * std::cos(a), kMiddle + kRadius * std::sin(a)});
  }
  for (int step = 0; step <= 12; ++step) {
    const double a = kPi / 2 + step * kPi / 12;
    pill.push_back({kLeft + kRadius * std::cos(a), kMiddle + kRadius * std::sin(a)});
  }
  s.polygon(pill, ramps::kAmber);
  // Three bands a third of a turn apart: those facing the eye show, moving round as the capsule rolls.
  for (int band = 0; band < 3; ++band) {
    const double turn = frame * 2 * kPi / kCapsuleFrames + band * 2 * kPi / 3;
    if (std::cos(turn) <= 0.1) continue;
    const double y = kMiddle - kRadius * 0.8 * std::sin(turn);
    s.line({kLeft - 2, y}, {kRight + 2, y}, 0.5 + std::cos(turn), p::kNavyLight);
  }
  s.light(12, kMiddle, 2.0, frame % 4 < 2 ? p::kCyan : p::kTeal);
}

constexpr int kTakeSide = 64;
constexpr int kTakeFrames = 8;

// The flash of a take: a ring of light that opens from the ship with eight rays, and fades.
Colour takeFlashShade(int frame, double x, double y) {
  const double t = frame / (kTakeFrames - 1.0);
  const double cx = x - kTakeSide / 2.0;
  const double cy = y - kTakeSide / 2.0;
  const double r = std::hypot(cx, cy);
  const double radius = 6 + 21 * t;  // the last ring still fits the pattern
  const double fade = 1 - 0.65 * t;
  double intensity = clamp01(1 - std::abs(r - radius) / 2.6) * fade;
  // Eight sparks riding just outside the ring.
  const double angle = std::atan2(cy, cx) + (frame % 2) * kPi / 8;
  const double aside = std::abs(std::remainder(angle, kPi / 4)) * r;
  const double out = std::abs(r - radius * 1.2 - 2);
  if (aside < 1.1 && out < 2.5) intensity = std::max(intensity, (1 - out / 2.5) * fade);
  if (frame < 3) intensity = std::max(intensity, clamp01(1 - r / (9 - 2 * frame)));
  return lightShade(lights::kAmber, intensity);
}

constexpr int kSpeedWidth = 64;
constexpr int kSpeedHeight = 26;  // the ship's height: the streaks stand behind it
constexpr int kSpeedFrames = 8;

// The speed trail: streaks that peel off behind the ship and fall back as they fade.
Colour speedTrailShade(int frame, double x, double y) {
  constexpr int kRows[] = {3, 6, 9, 11, 13, 15, 17, 20, 23};
  const int row = static_cast<int>(y);
  for (int k = 0; k < 9; ++k) {
    if (row != kRows[k]) continue;
    const double length = 12 + 16 * noise(k, 0, 101);
    const double head = kSpeedWidth - 2 - 10 * noise(k, 1, 101) - frame * 5.5;
    if (x > head || x < head - length) return p::kTransparent;
    const double along = 1 - (head - x) / length;
    const double middle = 1 - std::abs(y - kSpeedHeight / 2.0) / (kSpeedHeight / 2.0) * 0.4;
    return lightShade(lights::kCyan, along * middle * (1 - frame / static_cast<double>(kSpeedFrames)));
  }
  return p::kTransparent;
}

}  // namespace

std::vector<GeneratedPicture> drawShipCompanions(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(drawLightStrip("Option", kOptionWidth, kOptionHeight, kOptionFrames, optionShade));
  pictures.push_back(
      drawLightStrip("OptionSuelto", kOptionWidth, kOptionHeight, kOptionFrames, looseOptionShade));
  pictures.push_back(drawLightStrip("Llama", kFlameWidth, kFlameHeight, 4, flameShade));
  pictures.push_back(drawFrontShields());
  pictures.push_back(
      drawLightPatterns("Shield2", kFieldWidth, kFieldHeight, kFieldFrames, kFieldBlocks, forceFieldShade));
  pictures.push_back(drawStrip("Capsula", kCapsuleWidth, kCapsuleHeight, kCapsuleFrames, drawCapsule));
  pictures.push_back(drawLightStrip("CogerArma", kTakeSide, kTakeSide, kTakeFrames, takeFlashShade));
  pictures.push_back(drawLightStrip("CogerSpeed", kSpeedWidth, kSpeedHeight, kSpeedFrames, speedTrailShade));
  return pictures;
}

}  // namespace vantrix::content

/*
 * Draws the title pictures as SDL surfaces. Each skin gets its own space backdrop, planet and
 * logo, coloured by a Mood; both skins share the ship, wing, sparkle, comet and menu plate. Each
 * draw function makes a surface, wraps it in a Canvas and paints with the coverage, noise and
 * mixing helpers. Animated pictures keep all their frames in one surface: stacked vertically for
 * the logo and ship, side by side for the sparkle, which matches the framesV and framesH values
 * skin_ini writes. Opaque pictures pass through opaque so that no pixel equals the transparent key
 * colour.
 */
#include "title_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "skin_shapes.h"

namespace vantrix::content {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kPlanetSize = 320;
constexpr int kLogoWidth = 540;
constexpr int kLogoHeight = 150;
constexpr int kShipWidth = 96;
constexpr int kShipHeight = 40;
constexpr int kSparkleSize = 15;
constexpr int kCometSize = 72;
constexpr int kPlateWidth = 250;
constexpr int kPlateHeight = 204;

// Opaque pictures never use the key colour: the darkest drawn pixel is kVoid.
Colour opaque(Colour colour) { return colour == palette::kTransparent ? palette::kVoid : colour; }

// `band` is a Gaussian across the line through (520, 120) where `along` is zero. At (520, 270),
// along is 150 and band is about 0.61. Noise below 0.38 (or 0.5 for wisps) adds nothing, and the
// blend is capped at 0.85 so the sky gradient always shows through.
void drawNebula(Canvas& canvas, const Mood& mood) {
  const Noise noise(mood.seed);
  const Noise detail(mood.seed + 7);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // A cloud lying across the upper right, thinning towards the bottom left.
      const double along = (x - 520.0) * 0.6 + (y - 120.0);
      const double band = std::exp(-along * along / (2 * 150.0 * 150.0));
      const double cloud = std::clamp((noise.at(x / 90.0, y / 90.0) - 0.38) * 2.4, 0.0, 1.0) * band;
      const double wisps = std::clamp((detail.at(x / 35.0, y / 35.0) - 0.5) * 3, 0.0, 1.0) * band;
      const Colour here = canvas.at(x, y);
      const Colour tint = mix(mood.nebulaOuter, mood.nebulaInner, cloud);
      canvas.set(x, y, mix(here, tint, std::min(0.85, cloud * 0.9 + wisps * 0.25)));
    }
  }
}

void drawStars(Canvas& canvas, std::uint32_t seed) {
  Dice dice(seed);
  for (int i = 0; i < 900; ++i) {
    const int x = dice.below(canvas.width());
    const int y = dice.below(canvas.height());
    // Cubing a uniform value makes most stars dim; the one in four where below(4) is 0 are amber.
    const double bright = std::pow(dice.unit(), 3.0);
    const Colour tone = dice.below(4) == 0 ? palette::kAmberLight : palette::kIce;
    canvas.blend(x, y, tone, 0.25 + 0.75 * bright);
    // Only bright stars get a four-pixel cross of halo at 0.35 times their brightness.
    if (bright > 0.55) {
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        canvas.blend(x + dx, y + dy, tone, 0.35 * bright);
      }
    }
  }
}

SurfacePtr drawSpace(const Mood& mood) {
  auto surface = makeSurface(kScreenWidth, kScreenHeight);
  Canvas canvas(*surface);
  canvas.verticalGradient({0, 0, kScreenWidth, kScreenHeight}, mood.skyTop, mood.skyBottom);
  drawNebula(canvas, mood);
  drawStars(canvas, mood.seed + 1);
  glow(canvas, 70, 60, 260, mood.sun, 0.35);  // a far sun lights the scene from the upper left
  glow(canvas, 70, 60, 40, palette::kWhite, 0.8);
  // Runs last so that nothing drawn before it can leave a key-coloured pixel.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) canvas.set(x, y, opaque(canvas.at(x, y)));
  }
  return surface;
}

// Fissures: thin bright lines where a ridged noise is close to its middle value.
double fissure(const Noise& noise, double u, double v) {
  const double n = noise.at(u * 3.2, v * 3.2, 4);
  // Example: noise 0.5 gives 1; a distance of 1/38 (about 0.026) or more from 0.5 gives 0, so the
  // lines stay thin.
  return std::clamp(1.0 - std::abs(n - 0.5) * 38.0, 0.0, 1.0);
}

Colour planetSurface(const Mood& mood, const Noise& noise, double u, double v, double light) {
  const double bands = 0.5 + 0.5 * std::sin(v * 14.0 + noise.at(u * 2.5, v * 2.5) * 6.0);
  Colour ground = mix(mood.planetDark, mood.planetLight, 0.35 + 0.45 * bands);
  // Light 0 leaves kVoid and light 1 the full ground colour.
  ground = mix(palette::kVoid, ground, std::clamp(light, 0.0, 1.0));
  if (mood.crackedPlanet) ground = mix(ground, palette::kAmber, fissure(noise, u, v) * 0.9);
  return ground;
}

SurfacePtr drawPlanet(const Mood& mood) {
  auto surface = makeSurface(kPlanetSize, kPlanetSize);
  Canvas canvas(*surface);
  const double centre = kPlanetSize / 2.0;
  const double radius = 136;
  const Noise noise(mood.seed + 3);
  const Coverage disc = ellipseCoverage(centre, centre, radius, radius, kPlanetSize, kPlanetSize);
  // The atmosphere: a thin rim of light around the lit side.
  for (int y = 0; y < kPlanetSize; ++y) {
    for (int x = 0; x < kPlanetSize; ++x) {
      const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      // Only a band from one pixel inside the disc edge to 14 px outside it gets the rim. The disc
      // painted afterwards covers its inner part.
      if (d < radius - 1 || d > radius + 14) continue;
      // Largest towards the upper left. At 96 px up and left of centre the value clamps to 1; at
      // 96 px down and right it clamps to 0.
      const double litSide = std::clamp(0.55 - ((x - centre) + (y - centre)) / (2.2 * radius), 0.0, 1.0);
      // Goes from 1 at radius - 1 to 0 at radius + 14.
      const double falloff = std::pow(1 - (d - radius + 1) / 15.0, 2.0);
      canvas.blend(x, y, mood.planetRim, falloff * (0.3 + 0.7 * litSide));
    }
  }
  paintBy(canvas, disc, 0, 0, [&](int x, int y) {
    const double nx = (x + 0.5 - centre) / radius;
    const double ny = (y + 0.5 - centre) / radius;
    // The max keeps edge pixels just past the radius from taking the root of a negative number.
    const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
    // Dot product with a light from the upper left and front, plus 0.12 ambient. At the centre,
    // where nz is 1, light is 0.845.
    const double light = (-0.55 * nx - 0.6 * ny + 0.58 * nz) * 1.25 + 0.12;
    // Dividing by nz + 0.6 stretches the texture towards the limb, so the bands seem to wrap round
    // the sphere.
    const Colour ground = planetSurface(mood, noise, nx / (nz + 0.6), ny, light);
    const double rim = std::pow(1 - nz, 4.0);  // haze towards the edge
    return opaque(mix(ground, mood.planetRim, rim * std::clamp(light + 0.3, 0.0, 1.0) * 0.8));
  });
  return surface;
}

// The game's name in chrome: light above a horizon line through the letters, deep below it.
Colour chrome(const Mood& mood, int y, int top, int height) {
  const double t = (y - top) / static_cast<double>(height);
  // The upper 52% goes from logoTop to logoMiddle. Below that it restarts at logoBottom and
  // reaches 80% of the way to logoMiddle, leaving a hard edge at t = 0.52.
  if (t < 0.52) return mix(mood.logoTop, mood.logoMiddle, t / 0.52);
  return mix(mood.logoBottom, mood.logoMiddle, (t - 0.52) / 0.48 * 0.8);
}

struct LogoArt {
  Coverage title;
  Coverage subtitle;
  int titleX;
  int titleY;
  int subtitleX;
  int subtitleY;
};

LogoArt layOutLogo(TypeFaces& faces) {
  LogoArt art;
  art.title = textCoverage(faces.font("DejaVuSansCondensed-Bold.ttf", 104), "VANTRIX");
  art.subtitle = textCoverage(faces.font("DejaVuSans-Bold.ttf", 20), "O  N  L  I  N  E");
  // Both lines are centred in the 540-px frame. The title sits 8 px above the frame top, and the
  // subtitle overlaps the bottom 14 px of the title's box.
  art.titleX = (kLogoWidth - art.title.width) / 2;
  art.titleY = -8;
  art.subtitleX = (kLogoWidth - art.subtitle.width) / 2;
  art.subtitleY = art.titleY + art.title.height - 14;
  return art;
}

void drawLogoFrame(Canvas& canvas, const LogoArt& art, const Mood& mood, int top, int frame) {
  // Painted in order: a dark rim two steps out, a navy outline one step out, then the chrome
  // letters over both.
  const Coverage rim = grown(grown(art.title));
  paint(canvas, rim, art.titleX, top + art.titleY, palette::kVoid);
  paint(canvas, grown(art.title), art.titleX, top + art.titleY, palette::kNavyLight);
  // The chrome gradient spans only the middle three fifths of the title's box. paintBy's callback
  // gets coordinates inside the coverage.
  const int letterTop = art.title.height / 5;
  const int letterHeight = art.title.height * 3 / 5;
  // The shine: a bright slanted band sweeping across the letters in the first frames.
  const double shineX = frame < 6 ? -60 + frame * (art.title.width + 120) / 5.0 : -1e9;
  paintBy(canvas, art.title, art.titleX, top + art.titleY, [&](int x, int y) {
    const Colour base = chrome(mood, y, letterTop, letterHeight);
    // The band leans 0.45 px for each row from the middle and has a 16-px half-width.
    const double d = std::abs(x - shineX - (y - art.title.height / 2) * 0.45);
    return d < 16 ? mix(base, palette::kWhite, (1 - d / 16) * 0.85) : base;
  });
  const int lineY = top + art.subtitleY + art.subtitle.height / 2;
  const int gap = 16;
  // Lines run from 20 px inside the title box to 16 px short of each side of the subtitle.
  canvas.horizontalLine(art.titleX + 20, art.subtitleX - gap, lineY, mood.subtitle);
  canvas.horizontalLine(art.subtitleX + art.subtitle.width + gap, art.titleX + art.title.width - 20, lineY,
                        mood.subtitle);
  paintOutlined(canvas, art.subtitle, art.subtitleX, top + art.subtitleY, palette::kWhite, mood.subtitle);
}

SurfacePtr drawLogo(TypeFaces& faces, const Mood& mood) {
  auto surface = makeSurface(kLogoWidth, kLogoHeight * kLogoFrames);
  Canvas canvas(*surface);
  const LogoArt art = layOutLogo(faces);
  for (int frame = 0; frame < kLogoFrames; ++frame)
    drawLogoFrame(canvas, art, mood, frame * kLogoHeight, frame);
  return surface;
}

// The player's ship, nose to the right, at any scale; frames flicker the engine flame.
void drawShip(Canvas& canvas, int top, double scale, int frame, Colour stripe) {
  // Scales the drawing, which is laid out in 96 × 40 units, by `scale`.
  const auto s = [scale](std::vector<Point> points) {
    for (Point& p : points) p = {p.x * scale, p.y * scale};
    return points;
  };
  const int w = static_cast<int>(kShipWidth * scale);
  const int h = static_cast<int>(kShipHeight * scale);
  // Indexed by frame, so frame must stay below 4, which is kShipFrames.
  const double flame[] = {16, 22, 13, 19};
  const Coverage fire = polygonCoverage(s({{20, 16}, {20 - flame[frame], 20}, {20, 24}}), w, h);
  const Coverage core = polygonCoverage(s({{20, 18}, {20 - flame[frame] * 0.55, 20}, {20, 22}}), w, h);
  // Later paints cover earlier ones: flame, wings, hull, stripe, then canopy.
  paint(canvas, fire, 0, top, palette::kAmber);
  paint(canvas, core, 0, top, palette::kAmberLight);
  const Coverage wings = united(polygonCoverage(s({{34, 13}, {58, 13}, {38, 2}, {28, 2}}), w, h),
                                polygonCoverage(s({{34, 27}, {58, 27}, {38, 38}, {28, 38}}), w, h));
  paintOutlined(canvas, wings, 0, top, palette::kTeal, palette::kTealDeep);
  const Coverage hull =
      polygonCoverage(s({{94, 20}, {60, 13}, {30, 11}, {19, 14}, {19, 26}, {30, 29}, {60, 27}}), w, h);
  paintOutlined(canvas, hull, 0, top, palette::kWhite, palette::kSlate);
  paint(canvas, polygonCoverage(s({{70, 21}, {36, 21}, {32, 24}, {66, 24}}), w, h), 0, top, stripe);
  paintOutlined(canvas, ellipseCoverage(66 * scale, 17 * scale, 11 * scale, 3.6 * scale, w, h), 0, top,
                palette::kIce, palette::kCyan);
}

SurfacePtr drawShipFrames(double scale, Colour stripe) {
  // Sizes are truncated: scale 0.55 gives frames of 52 × 22.
  const int w = static_cast<int>(kShipWidth * scale);
  const int h = static_cast<int>(kShipHeight * scale);
  auto surface = makeSurface(w, h * kShipFrames);
  Canvas canvas(*surface);
  for (int frame = 0; frame < kShipFrames; ++frame) drawShip(canvas, frame * h, scale, frame, stripe);
  return surface;
}

// A four-pointed sparkle that grows and fades over the frames.
SurfacePtr drawSparkle() {
  // Frames sit side by side, matching framesH in the skin.
  auto surface = makeSurface(kSparkleSize * kSparkleFrames, kSparkleSize);
  Canvas canvas(*surface);
  const double centre = kSparkleSize / 2.0;
  for (int frame = 0; frame < kSparkleFrames; ++frame) {
    // Frame 0 gives about 0.195, an arm of 2.57; frames 3 and 4 give about 0.98, an arm of 6.9,
    // which still fits the 7.5-px half-size.
    const double size = std::sin((frame + 0.5) / kSparkleFrames * M_PI);
    const double arm = 1.5 + size * 5.5;
    const std::vector<Point> star = {{centre, centre - arm}, {centre + 1.1, centre - 1.1},
                                     {centre + arm, centre}, {centre + 1.1, centre + 1.1},
                                     {centre, centre + arm}, {centre - 1.1, centre + 1.1},
                                     {centre - arm, centre}, {centre - 1.1, centre - 1.1}};
    const Coverage shape = polygonCoverage(star, kSparkleSize, kSparkleSize);
    paintBy(canvas, shape, frame * kSparkleSize, 0, [&](int x, int y) {
      // White at the centre, fully cyan from 1/1.2 of the arm's length outward.
      const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre) / std::max(arm, 1.0);
      return mix(palette::kWhite, palette::kCyan, std::min(1.0, d * 1.2));
    });
  }
  return surface;
}

// A comet falling to the lower left: bright head, tail fading up to the right.
SurfacePtr drawComet() {
  auto surface = makeSurface(kCometSize, kCometSize);
  Canvas canvas(*surface);
  // The tail is a 64-px diagonal from near the lower-left corner up to the upper right, drawn two
  // pixels thick over its brighter first half.
  for (int i = 0; i < kCometSize - 8; ++i) {
    const double t = i / static_cast<double>(kCometSize - 8);
    const Colour tone = mix(palette::kWhite, palette::kTealDeep, t);
    const int x = 4 + i;
    const int y = kCometSize - 5 - i;
    canvas.set(x, y, tone);
    if (t < 0.5) {
      canvas.set(x + 1, y, mix(tone, palette::kNavy, 0.5));
      canvas.set(x, y + 1, mix(tone, palette::kNavy, 0.5));
    }
  }
  // The head is drawn last, over the start of the tail.
  paintOutlined(canvas, ellipseCoverage(5, kCometSize - 5, 3, 3, kCometSize, kCometSize), 0, 0,
                palette::kWhite, palette::kIce);
  return surface;
}

// The plate behind the menu entries: dark glass with a teal frame and bright corners.
SurfacePtr drawMenuPlate() {
  auto surface = makeSurface(kPlateWidth, kPlateHeight);
  Canvas canvas(*surface);
  const double w = kPlateWidth;
  const double h = kPlateHeight;
  // The top-left and bottom-right corners are cut off by 14 px.
  const std::vector<Point> plate = {{14, 0}, {w, 0}, {w, h - 14}, {w - 14, h}, {0, h}, {0, 14}};
  const Coverage shape = polygonCoverage(plate, kPlateWidth, kPlateHeight);
  paintBy(canvas, shape, 0, 0, [&](int, int y) {
    const Colour glass = mix(palette::kNavy, palette::kNavyDeep, y / h);
    // Every fourth row is tinted teal to look like scan lines.
    return y % 4 == 0 ? mix(glass, palette::kTealDeep, 0.25) : glass;
  });
  for (int y = 0; y < kPlateHeight; ++y) {
    for (int x = 0; x < kPlateWidth; ++x) {
      // Teal frame pixels are well-covered pixels on the outer edge or along either corner cut.
      if (shape.at(x, y) > 100 && (x < 1 || y < 1 || x >= kPlateWidth - 1 || y >= kPlateHeight - 1 ||
                                   std::abs(x + y - 14) < 1 || std::abs((w - x) + (h - y) - 15) < 1)) {
        canvas.set(x, y, palette::kTeal);
      }
    }
  }
  canvas.fillRect({18, 0, 40, 2}, palette::kCyan);
  canvas.fillRect({kPlateWidth - 58, kPlateHeight - 2, 40, 2}, palette::kCyan);
  canvas.set(0, kPlateHeight - 1, palette::kTransparent);
  return surface;
}

}  // namespace

// Values fill the Mood fields in declaration order. The fixed seed makes every run draw the same
// pictures.
Mood vantrixMood() {
  return {palette::kNavy,     palette::kVoid,  palette::kCyan, palette::kTealDeep, palette::kIce,
          palette::kTeal,     palette::kNavy,  palette::kCyan, palette::kWhite,    palette::kCyan,
          palette::kTealDeep, palette::kAmber, false,          0x5EED0001u};
}

// crackedPlanet is true here, which paints amber fissures on the planet.
Mood crackMood() {
  return {mix(palette::kNavyDeep, palette::kAmberDeep, 0.35),
          palette::kVoid,
          palette::kAmber,
          mix(palette::kAmberDeep, palette::kNavyDeep, 0.5),
          palette::kAmberLight,
          palette::kSlate,
          palette::kNavyDeep,
          palette::kAmberLight,
          palette::kAmberLight,
          palette::kAmber,
          palette::kAmberDeep,
          palette::kCyan,
          true,
          0xC4AC0002u};
}

// These names must match the scene.prefix + suffix names skin_ini writes.
std::vector<SkinFile> drawTitleFiles(TypeFaces& faces, std::string_view prefix, const Mood& mood) {
  const std::string p(prefix);
  std::vector<SkinFile> files;
  files.push_back({p + "_space.bmp", drawSpace(mood)});
  files.push_back({p + "_planet.bmp", drawPlanet(mood)});
  files.push_back({p + "_logo.bmp", drawLogo(faces, mood)});
  return files;
}

// skin_ini names these files literally, so both must use the same spelling.
std::vector<SkinFile> drawSharedTitleFiles() {
  std::vector<SkinFile> files;
  files.push_back({"title_ship.bmp", drawShipFrames(1.0, palette::kAmber)});
  files.push_back({"title_wing.bmp", drawShipFrames(0.55, palette::kCyan)});
  files.push_back({"title_sparkle.bmp", drawSparkle()});
  files.push_back({"title_comet.bmp", drawComet()});
  files.push_back({"title_plate.bmp", drawMenuPlate()});
  return files;
}

}  // namespace vantrix::content

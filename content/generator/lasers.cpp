// The boss laser pictures "Laser1".."Laser3". They are stretched over the beam and drawn additively,
// so they are bands of light on the black key, without the sprites' dark rim.
#include <cmath>

#include "enemy_catalogue.h"

namespace vantrix::content {
namespace {

namespace p = palette;

// A horizontal beam: bright core, coloured glow towards the edges, a ripple that moves with the frame.
GeneratedPicture beam(std::string name, int w, int h, int frames, Colour glow, Colour edge) {
  GeneratedPicture picture{std::move(name), makeSurface(w * frames, h), w, h};
  Canvas canvas(*picture.pixels);
  const double centre = (h - 1) / 2.0;
  for (int frame = 0; frame < frames; ++frame) {
    for (int x = 0; x < w; ++x) {
      const double ripple = 0.12 * std::sin((x + frame * w / (2.0 * frames)) * 2 * 3.14159265 / w * 2);
      for (int y = 1; y < h - 1; ++y) {
        const double d = std::abs(y - centre) / (centre - 0.5) + ripple;
        if (d > 1.0) continue;
        const Colour c = d < 0.25 ? p::kWhite : d < 0.5 ? p::kAmberLight : d < 0.8 ? glow : edge;
        canvas.set(frame * w + x, y, c);
      }
    }
  }
  return picture;
}

}  // namespace

std::vector<GeneratedPicture> drawLasers(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(beam("Laser1", 64, 24, 2, p::kAmber, p::kAmberDeep));
  pictures.push_back(beam("Laser2", 32, 8, 2, p::kAmber, p::kAmberDeep));
  pictures.push_back(beam("Laser3", 32, 16, 2, p::kCyan, p::kTeal));
  return pictures;
}

}  // namespace vantrix::content

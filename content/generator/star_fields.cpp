// "Estrellas" and "Nuves" of the main list: the star field every stage can fade in (three layers of
// the same picture drifting at different speeds) and the cloud layer that covers the whole view.
#include <utility>

#include "noise.h"
#include "picture.h"

namespace vantrix::content {
namespace {

namespace p = palette;
constexpr int kSide = 256;

// Sparse stars keyed on black; in the second frame some of them dim and others flare, so the field
// twinkles when it animates.
GeneratedPicture drawStars() {
  GeneratedPicture picture{"Estrellas", makeSurface(kSide * 2, kSide), kSide, kSide};
  Canvas canvas(*picture.pixels);
  for (int frame = 0; frame < 2; ++frame) {
    for (int star = 0; star < 90; ++star) {
      const int x = static_cast<int>(noise(star, 1, 301) * kSide);
      const int y =
          static_cast<int>(noise(star, 2, 301) * (kSide - 1));  // the bottom-left pixel stays the key
      const double kind = noise(star, 3, 301);
      const bool flare = frame == 1 && noise(star, 4, 301) > 0.7;
      const Colour colour = kind > 0.9 || flare ? p::kWhite : kind > 0.55 ? p::kIce : p::kSlate;
      canvas.set(frame * kSide + x, y, colour);
      if (kind > 0.95 && x > 0 && x < kSide - 1 && y > 0) {
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          canvas.set(frame * kSide + x + dx, y + dy, frame ? p::kCyan : p::kTeal);
        }
      }
    }
  }
  return picture;
}

// Opaque drifting haze: deep navy banks over near-black, lighter at their cores.
GeneratedPicture drawClouds() {
  GeneratedPicture picture{"Nuves", makeSurface(kSide, kSide), kSide, kSide, false};
  Canvas canvas(*picture.pixels);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double n = smooth(x, y, kSide, 4, 311) * 0.65 + smooth(x, y, kSide, 16, 312) * 0.35;
      canvas.set(x, y, n > 0.7 ? p::kNavy : n > 0.5 ? p::kNavyDeep : p::kVoid);
    }
  }
  return picture;
}

}  // namespace

std::vector<GeneratedPicture> drawStarFields(TypeFaces&) {
  std::vector<GeneratedPicture> pictures;
  pictures.push_back(drawStars());
  pictures.push_back(drawClouds());
  return pictures;
}

}  // namespace vantrix::content

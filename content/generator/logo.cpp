#include <algorithm>
#include <cstdint>
#include <string_view>

#include "program_folder.h"

namespace vantrix::content {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;
// The start window cuts away every pixel of the top-left colour, so the key is a colour the look never
// draws: the window shows only the plate.
constexpr Colour kLogoKey = hex(0xFF00FF);

constexpr const char* kTitleFace = "DejaVuSansCondensed-Bold.ttf";
constexpr const char* kLabelFace = "DejaVuSans-Bold.ttf";

// A horizontal band with pointed ends: rows [top, bottom], pointed by `point` pixels at each end.
struct Band {
  int left, right, top, bottom, point;

  // The columns the band covers on row y; empty (first > second) outside it.
  std::pair<int, int> span(int y) const {
    if (y < top || y > bottom) return {1, 0};
    const double middle = (top + bottom) / 2.0;
    const double half = std::max((bottom - top) / 2.0, 1.0);
    const int inset = static_cast<int>(point * std::abs(y - middle) / half);
    return {left + inset, right - inset};
  }
  bool contains(int x, int y) const {
    const auto [from, to] = span(y);
    return x >= from && x <= to;
  }
};

// The band filled with a gradient, a 1-px `frame` line just inside its edge and a near-black rim on it.
void drawBand(Canvas& canvas, const Band& band, Colour top, Colour bottom, Colour frame) {
  const double height = std::max(band.bottom - band.top, 1);
  for (int y = band.top; y <= band.bottom; ++y) {
    const Colour fill = mix(top, bottom, (y - band.top) / height);
    const auto [from, to] = band.span(y);
    for (int x = from; x <= to; ++x) {
      const bool edge = !band.contains(x - 1, y) || !band.contains(x + 1, y) || !band.contains(x, y - 1) ||
                        !band.contains(x, y + 1);
      const bool nearEdge = !band.contains(x - 2, y) || !band.contains(x + 2, y) ||
                            !band.contains(x, y - 2) || !band.contains(x, y + 2);
      canvas.set(x, y, edge ? palette::kVoid : nearEdge ? frame : fill);
    }
  }
}

// A fixed scatter of faint stars inside the band, so the plate reads as a piece of space.
void drawStars(Canvas& canvas, const Band& band) {
  std::uint32_t seed = 0x5EED1234;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int star = 0; star < 70; ++star) {
    const int x = band.left + static_cast<int>(next() % (band.right - band.left));
    const int y = band.top + static_cast<int>(next() % (band.bottom - band.top));
    if (!band.contains(x - 4, y) || !band.contains(x + 4, y) || !band.contains(x, y - 4) ||
        !band.contains(x, y + 4))
      continue;
    canvas.blend(x, y, star % 5 == 0 ? palette::kIce : palette::kSlate, star % 5 == 0 ? 0.9 : 0.6);
  }
}

// Speed lines trailing to the left of the title, fading out before the plate's edge.
void drawStreaks(Canvas& canvas, const Band& plate, int right, int top) {
  constexpr int kStreaks[][2] = {{0, 60}, {9, 90}, {18, 70}, {27, 100}, {36, 50}, {45, 80}};
  for (const auto& [row, length] : kStreaks) {
    for (int i = 0; i < length; ++i) {
      const int x = right - i;
      if (!plate.contains(x - 3, top + row)) break;
      canvas.blend(x, top + row, palette::kCyan, 0.85 * (1.0 - static_cast<double>(i) / length));
    }
  }
}

int textWidth(TTF_Font& font, std::string_view text) { return textCoverage(font, text).width; }

// Text centred on `centreX`: a gradient body, a 1-px light outline and a near-black rim around it.
void drawTitleText(Canvas& canvas, TTF_Font& font, std::string_view text, int centreX, int top, Colour upper,
                   Colour lower, Colour outline) {
  const Coverage body = textCoverage(font, text);
  const Coverage lit = grown(body);
  const int x = centreX - body.width / 2;
  paint(canvas, grown(lit), x, top, palette::kVoid);
  paint(canvas, lit, x, top, outline);
  paint(canvas, body, x, top, upper, lower);
}

GeneratedPicture drawLogo(TypeFaces& faces, std::string name, std::string_view tagline) {
  GeneratedPicture picture{std::move(name), makeSurface(kWidth, kHeight, kLogoKey), 0, 0, true, kLogoKey};
  Canvas canvas(*picture.pixels);
  const Band plate{8, kWidth - 9, 24, 124, 22};
  const Band tab{104, kWidth - 105, 116, 160, 12};
  drawBand(canvas, tab, palette::kNavy, palette::kNavyDeep, palette::kAmber);
  drawBand(canvas, plate, palette::kNavyLight, palette::kVoid, palette::kTeal);
  drawStars(canvas, plate);
  drawStreaks(canvas, plate, 118, 52);
  drawTitleText(canvas, faces.font(kTitleFace, 74), "VANTRIX", kWidth / 2 + 8, 26, palette::kWhite,
                palette::kCyan, palette::kTeal);
  // The tab's label, its letters spread out.
  drawTitleText(canvas, faces.font(kLabelFace, 22), "O N L I N E", kWidth / 2, 127, palette::kAmberLight,
                palette::kAmber, palette::kAmberDeep);
  if (!tagline.empty()) {
    TTF_Font& small = faces.font(kLabelFace, 11);
    const int width = textWidth(small, tagline) + 24;
    const Band ribbon{(kWidth - width) / 2, (kWidth + width) / 2, 158, 178, 8};
    drawBand(canvas, ribbon, palette::kNavyDeep, palette::kVoid, palette::kTealDeep);
    drawTitleText(canvas, small, tagline, kWidth / 2, 161, palette::kIce, palette::kCyan, palette::kNavy);
  }
  return picture;
}

}  // namespace

std::vector<GeneratedPicture> drawLogos(TypeFaces& faces) {
  std::vector<GeneratedPicture> logos;
  logos.push_back(drawLogo(faces, "Graficos/Logo.bmp", ""));
  // The per-user install is captioned "Crack the Shell!", and its logo says so.
  logos.push_back(drawLogo(faces, "Graficos/LogoD.bmp", "CRACK THE SHELL!"));
  return logos;
}

}  // namespace vantrix::content

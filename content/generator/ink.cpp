/*
 * Turns SDL_ttf renderings into Coverage maps and paints them onto a Canvas. TypeFaces brackets
 * the library's lifetime with TTF_Init and TTF_Quit and caches each font by file and pixel size,
 * so it must outlive every TTF_Font reference it hands out. Text and glyphs are rendered in white,
 * and only their alpha is kept as coverage. grown adds the one-pixel outline that drawOutlinedText
 * paints beneath the fill.
 */
#include "ink.h"

#include <algorithm>
#include <stdexcept>

namespace vantrix::content {
namespace {

// Takes ownership of the rendered surface and frees it. A null render or a failed conversion
// yields an empty 0 x 0 coverage. Converting to ARGB8888 puts alpha in the top byte whatever
// format SDL_ttf produced, so `>> 24` reads it.
Coverage fromAlpha(SDL_Surface* rendered) {
  if (rendered == nullptr) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return {};
  Coverage shape(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are addressed by byte pitch, which may be wider than four bytes per pixel.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) shape.raise(x, y, static_cast<std::uint8_t>(row[x] >> 24));
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return shape;
}

constexpr SDL_Color kWhiteInk{255, 255, 255, 255};

}  // namespace

std::uint8_t Coverage::at(int x, int y) const {
  // Reads outside the box give 0, so grown and paint can probe neighbours past the edges without
  // checks.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return values[static_cast<std::size_t>(y) * width + x];
}

void Coverage::raise(int x, int y, std::uint8_t value) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  auto& slot = values[static_cast<std::size_t>(y) * width + x];
  slot = std::max(slot, value);
}

// A 3 x 3 maximum filter over a result of the same size, so ink touching the box's edge gets no
// outline beyond it.
Coverage grown(const Coverage& shape) {
  Coverage result(shape.width, shape.height);
  for (int y = 0; y < shape.height; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      std::uint8_t strongest = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) strongest = std::max(strongest, shape.at(x + dx, y + dy));
      }
      result.raise(x, y, strongest);
    }
  }
  return result;
}

void paint(Canvas& canvas, const Coverage& shape, int x, int y, Colour top, Colour bottom) {
  // At least 1, so a one-row shape does not divide by zero. Row 0 gets top and the last row gets
  // bottom; with height 5, row 2 mixes at 0.5.
  const double span = std::max(shape.height - 1, 1);
  for (int row = 0; row < shape.height; ++row) {
    const Colour colour = mix(top, bottom, row / span);
    for (int column = 0; column < shape.width; ++column) {
      const auto amount = shape.at(column, row);
      if (amount > 0) canvas.blend(x + column, y + row, colour, amount / 255.0);
    }
  }
}

TypeFaces::TypeFaces(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TypeFaces::~TypeFaces() {
  // Closes every cached font while SDL_ttf is still initialised, before TTF_Quit.
  open_.clear();
  TTF_Quit();
}

TTF_Font& TypeFaces::font(std::string_view file, int pixels) {
  // operator[] inserts an empty slot. A failed open leaves it null, so a later call tries the file
  // again.
  auto& slot = open_[{std::string(file), pixels}];
  if (!slot) {
    const auto path = folder_ / file;
    slot.reset(TTF_OpenFont(path.c_str(), pixels));
    if (!slot) throw std::runtime_error("cannot open font " + path.string() + ": " + TTF_GetError());
  }
  return *slot;
}

Coverage textCoverage(TTF_Font& font, std::string_view utf8) {
  // Empty text keeps the font's line height, so callers that place by height stay consistent.
  if (utf8.empty()) return Coverage(0, TTF_FontHeight(&font));
  return fromAlpha(TTF_RenderUTF8_Blended(&font, std::string(utf8).c_str(), kWhiteInk));
}

Coverage glyphCoverage(TTF_Font& font, char32_t codePoint) {
  return fromAlpha(TTF_RenderGlyph32_Blended(&font, codePoint, kWhiteInk));
}

int drawOutlinedText(Canvas& canvas, TTF_Font& font, std::string_view utf8, int x, int y, Colour fill,
                     Colour outline) {
  // Outline first, fill over it. The returned width is the line box's, not the ink's.
  const Coverage shape = textCoverage(font, utf8);
  paint(canvas, grown(shape), x, y, outline);
  paint(canvas, shape, x, y, fill);
  return shape.width;
}

}  // namespace vantrix::content

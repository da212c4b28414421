#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"

namespace vantrix::content {

// How much of each pixel a shape covers, 0..255: the one form in which text, glyphs and outlines are
// combined before they are painted, so outlines are made the same way everywhere.
struct Coverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;

  Coverage() = default;
  Coverage(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0) {}
  std::uint8_t at(int x, int y) const;
  void raise(int x, int y, std::uint8_t value);  // keeps the larger of the two
};

// Every pixel within one pixel (eight neighbours) of the shape: the shape plus its 1-px outline.
Coverage grown(const Coverage& shape);

// Paints coverage at (x, y): colour chosen per row (gradients), mixed by coverage.
void paint(Canvas& canvas, const Coverage& shape, int x, int y, Colour top, Colour bottom);
inline void paint(Canvas& canvas, const Coverage& shape, int x, int y, Colour colour) {
  paint(canvas, shape, x, y, colour, colour);
}

// The DejaVu files the generator draws with, opened on demand at a pixel size.
class TypeFaces {
 public:
  explicit TypeFaces(std::filesystem::path folder);
  ~TypeFaces();
  TypeFaces(const TypeFaces&) = delete;
  TypeFaces& operator=(const TypeFaces&) = delete;

  // Throws std::runtime_error when the file does not open.
  TTF_Font& font(std::string_view file, int pixels);

 private:
  struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  std::filesystem::path folder_;
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontClose>> open_;
};

// One line of UTF-8 text, as tall as the font's line.
Coverage textCoverage(TTF_Font& font, std::string_view utf8);
// One glyph in a box of the font's line height and the glyph's advance; the baseline is at the
// font's ascent.
Coverage glyphCoverage(TTF_Font& font, char32_t codePoint);

// Text with a 1-px outline, top-left at (x, y); returns the width drawn.
int drawOutlinedText(Canvas& canvas, TTF_Font& font, std::string_view utf8, int x, int y, Colour fill,
                     Colour outline);

}  // namespace vantrix::content

/*
 * Round-trips painted pictures through encodeGif and SDL_image's decoder and checks that every
 * pixel comes back the same. A second test checks that a picture with more distinct colours than
 * one table can index is refused with invalid_argument.
 */
#include "gif_writer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "canvas.h"

namespace vantrix::content {
namespace {

// Returns nullptr if decoding fails, so the caller can report IMG_GetError. Otherwise it converts
// to XRGB8888 before pixels are compared.
SurfacePtr Decode(const std::vector<std::uint8_t>& bytes) {
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close the memory stream itself.
  SurfacePtr read(IMG_Load_RW(memory, 1));
  if (!read) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_XRGB8888, 0));
}

SurfacePtr Paint(int width, int height, const std::function<Colour(int, int)>& colourAt) {
  SurfacePtr picture = makeSurface(width, height);
  Canvas canvas(*picture);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) canvas.set(x, y, colourAt(x, y));
  }
  return picture;
}

// For i from 0 to 255, red is i and green is 255-i, so each i gives a different colour.
Colour Distinct(int i) { return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7}; }

TEST(GifWriterTest, WhatIsWrittenReadsBackPixelForPixel) {
  struct Case {
    std::string name;
    int width, height;
    std::function<Colour(int, int)> colourAt;
  };
  const Case cases[] = {
      {"one pixel", 1, 1, [](int, int) { return hex(0x123456); }},
      {"two colours", 3, 2, [](int x, int y) { return (x + y) % 2 ? palette::kAmber : palette::kNavy; }},
      // Every table entry in use; the pixels run past many clear codes and 255-byte sub-blocks.
      {"256 colours", 64, 40, [](int x, int y) { return Distinct((x * 7 + y * 13) % 256); }},
      {"a flag", 28, 16, [](int, int y) { return y < 4 || y >= 12 ? hex(0xAA151B) : hex(0xF1BF00); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurfacePtr drawn = Paint(c.width, c.height, c.colourAt);
    const SurfacePtr read = Decode(encodeGif(*drawn));
    ASSERT_NE(read, nullptr) << IMG_GetError();
    ASSERT_EQ(read->w, c.width);
    ASSERT_EQ(read->h, c.height);
    Canvas expected(*drawn);
    Canvas actual(*read);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(actual.at(x, y), expected.at(x, y)) << x << "," << y;
    }
  }
}

TEST(GifWriterTest, MoreColoursThanATableHoldsAreRefused) {
  // Red wraps from 255 to 0 at x = 256, but that pixel's blue is 1, so all 257 pixels differ, one
  // more than a 256-entry table holds.
  const SurfacePtr picture = Paint(257, 1, [](int x, int) {
    return Colour{static_cast<std::uint8_t>(x), 0, x > 255 ? std::uint8_t{1} : std::uint8_t{0}};
  });
  EXPECT_THROW(encodeGif(*picture), std::invalid_argument);
}

}  // namespace
}  // namespace vantrix::content

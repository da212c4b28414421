/*
 * Checks that BitmapFont maps UTF-8 code points, not bytes, to cells of a picture cut into equal
 * patterns, measures text at one cell per character, and draws it onto a headless canvas. The
 * picture holds four 4 x 4 solid cells in alphabet order, so a drawn character is identified by
 * sampling the colour at its cell's centre.
 */
#include "platform/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl_ptr.h"

namespace vantrix::platform {
namespace {

constexpr int kCell = 4;
// One solid colour per cell, in the alphabet's order; black is the transparent colour.
constexpr Uint32 kCellColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
constexpr const char* kAlphabet = "A©¿B";  // two of the four are two-byte UTF-8

// Builds a 16 x 4 surface where cell i covers x from 4i to 4i+3 and is filled with
// kCellColours[i]; the PatternLayout then cuts it into four 4 x 4 patterns, one per alphabet
// entry.
std::shared_ptr<const Picture> cellPicture() {
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, kCell * 4, kCell, 32, kPixelFormat));
  for (int i = 0; i < 4; ++i) {
    const SDL_Rect cell{i * kCell, 0, kCell, kCell};
    SDL_FillRect(pixels.get(), &cell, kCellColours[i]);
  }
  return std::make_shared<Picture>("FontsTest", std::move(pixels), PatternLayout{kCell, kCell});
}

class BitmapFontTest : public ::testing::Test {
 protected:
  // Filling with black before each case is what makes unknown characters and the space past the
  // text read as 0x000000.
  void SetUp() override {
    std::string error;
    canvas_ = Canvas::createHeadless(640, error);
    ASSERT_TRUE(canvas_) << error;
    canvas_->beginScene();
    canvas_->fill(0x000000);
  }

  // The colour drawn in the middle of the n-th cell of a line written at (kX, kY).
  Uint32 cellColour(const PixelImage& image, int n) const {
    // Example: n = 2 samples (10 + 8 + 2, 20 + 2) = (20, 22); the mask drops the alpha byte.
    return image.at(kX + n * kCell + kCell / 2, kY + kCell / 2) & 0xFFFFFF;
  }

  static constexpr int kX = 10;
  static constexpr int kY = 20;
  std::unique_ptr<Canvas> canvas_;
  BitmapFont font_{cellPicture(), kAlphabet};
};

TEST_F(BitmapFontTest, LooksUpCodePointsNotBytes) {
  EXPECT_EQ(font_.patternOf(U'A'), 0);
  EXPECT_EQ(font_.patternOf(U'©'), 1);
  EXPECT_EQ(font_.patternOf(U'¿'), 2);
  EXPECT_EQ(font_.patternOf(U'B'), 3);
  EXPECT_EQ(font_.patternOf(U'?'), -1);
  EXPECT_EQ(font_.patternOf(0xC2), -1) << "the lead byte of a two-byte character is no glyph";
}

TEST_F(BitmapFontTest, EveryCharacterTakesOneCell) {
  EXPECT_EQ(font_.cellWidth(), kCell);
  EXPECT_EQ(font_.cellHeight(), kCell);
  EXPECT_EQ(font_.textWidth(""), 0);
  EXPECT_EQ(font_.textWidth("AB"), 2 * kCell);
  EXPECT_EQ(font_.textWidth("©¿"), 2 * kCell);
  EXPECT_EQ(font_.textWidth("A?x"), 3 * kCell) << "unknown characters keep their cell";
}

TEST_F(BitmapFontTest, DrawsCellsInTextOrderAndLeavesUnknownCharactersBlank) {
  // Expected cells: B is cell 3 (white), ? is unknown and stays black, © is cell 1 (green), A is
  // cell 0 (red), ¿ is cell 2 (blue).
  font_.textOut(*canvas_, kX, kY, "B?©A¿");
  const PixelImage image = canvas_->readPixels();
  EXPECT_EQ(cellColour(image, 0), 0xFFFFFFu);
  EXPECT_EQ(cellColour(image, 1), 0x000000u);
  EXPECT_EQ(cellColour(image, 2), 0x00FF00u);
  EXPECT_EQ(cellColour(image, 3), 0xFF0000u);
  EXPECT_EQ(cellColour(image, 4), 0x0000FFu);
  EXPECT_EQ(cellColour(image, 5), 0x000000u) << "nothing past the text";
}

TEST_F(BitmapFontTest, AlphaBlendsAndSwitchingPictureKeepsTheAlphabet) {
  font_.textOut(*canvas_, kX, kY, "B", 128);
  const Uint32 half = cellColour(canvas_->readPixels(), 0);
  // White drawn at alpha 128 over black leaves about 128 in the blue byte; the tolerance of 2
  // allows for rounding.
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);

  BitmapFont empty{nullptr, kAlphabet};
  EXPECT_EQ(empty.textWidth("AB"), 0);
  empty.textOut(*canvas_, kX, kY + 10, "AB");  // no picture: draws nothing, does not crash
  empty.setPicture(cellPicture());
  EXPECT_EQ(empty.textWidth("AB"), 2 * kCell);
}

TEST(BitmapFontAlphabet, RepeatedCharactersUseTheirFirstCell) {
  BitmapFont font{nullptr, "Z      ¿"};  // the large font's alphabet has six spaces in a row
  // Z is index 0 and the six spaces are 1 to 6, so the space maps to its first cell, 1, and ¿
  // comes after them at 7.
  EXPECT_EQ(font.patternOf(U' '), 1);
  EXPECT_EQ(font.patternOf(U'¿'), 7);
  // setAlphabet replaces the whole lookup, so ¿ is no longer found and b takes index 1.
  font.setAlphabet("ab");
  EXPECT_EQ(font.patternOf(U'¿'), -1);
  EXPECT_EQ(font.patternOf(U'b'), 1);
}

}  // namespace
}  // namespace vantrix::platform

#include "platform/solid_mask.h"

#include <gtest/gtest.h>

#include "graphics_fixtures.h"
#include "platform/picture.h"

namespace vantrix::platform {
namespace {

using testing::setPixel;
using testing::solidSurface;
using testing::surfaceFromRows;

TEST(SolidMask, HolesAreTheItemsOwnKeyColourNotTheBottomLeftPixel) {
  // The bottom-left pixel is opaque white; the key is black. Testing against the bottom-left pixel would
  // make the drawn white pixels holes and the invisible black ones solid.
  Picture picture("rock", surfaceFromRows({"..#", ".##", "###"}));
  picture.setTransparentColor(0x000000);
  const SolidMask& mask = picture.mask();
  EXPECT_FALSE(mask.isSolid(0, 0));
  EXPECT_TRUE(mask.isSolid(2, 0));
  EXPECT_TRUE(mask.isSolid(0, 2));

  picture.setTransparentColor(0xFFFFFF);  // changing the key rebuilds the mask
  EXPECT_TRUE(picture.mask().isSolid(0, 0));
  EXPECT_FALSE(picture.mask().isSolid(0, 2));
}

TEST(SolidMask, OpaquePictureIsSolidEverywhereAndOutsideIsNever) {
  Picture picture("wall", surfaceFromRows({"..", ".."}));
  picture.setTransparent(false);
  EXPECT_TRUE(picture.mask().isSolid(0, 0));
  EXPECT_TRUE(picture.mask().isSolid(1, 1));
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) EXPECT_FALSE(picture.mask().isSolid(x, y));
}

TEST(SolidMask, AlphaAtOrBelowTheThresholdIsAHole) {
  SurfacePtr pixels = solidSurface(3, 1, 0xFFFF0000);
  setPixel(*pixels, 0, 0, 0x00FF0000);
  setPixel(*pixels, 1, 0, static_cast<Uint32>(SolidMask::kAlphaThreshold) << 24 | 0xFF0000);
  Picture picture("glow", std::move(pixels));
  picture.setTransparentColor(0x123456);
  EXPECT_FALSE(picture.mask().isSolid(0, 0));
  EXPECT_FALSE(picture.mask().isSolid(1, 0));
  EXPECT_TRUE(picture.mask().isSolid(2, 0));
  picture.dropAlpha();  // the alpha-channel option off: every pixel counts again
  EXPECT_TRUE(picture.mask().isSolid(0, 0));
}

TEST(SolidMask, WideRowsCrossWordBoundaries) {
  SurfacePtr pixels = solidSurface(130, 2, 0xFF000000);
  for (int x : {0, 63, 64, 127, 129}) setPixel(*pixels, x, 1, 0xFFFFFFFF);
  Picture picture("wide", std::move(pixels));
  for (int x = 0; x < 130; ++x) {
    const bool expected = x == 0 || x == 63 || x == 64 || x == 127 || x == 129;
    EXPECT_EQ(picture.mask().isSolid(x, 1), expected) << x;
    EXPECT_FALSE(picture.mask().isSolid(x, 0)) << x;
  }
}

TEST(SolidAt, AddressesThePatternWithItsSkipsAndStaysInsideIt) {
  // Three 2 x 2 patterns per row with a one-pixel gap, two rows; pattern 4 is solid at its (1, 0) only.
  SurfacePtr pixels = solidSurface(9, 6, 0xFF000000);
  setPixel(*pixels, 3 + 1, 3, 0xFFFFFFFF);
  setPixel(*pixels, 2, 3, 0xFFFFFFFF);  // a gap pixel next to pattern 3: never part of a pattern
  Picture picture("frames", std::move(pixels), {2, 2, 1, 1});
  ASSERT_EQ(picture.patternCount(), 6);
  EXPECT_TRUE(solidAt(picture, 4, 1, 0));
  EXPECT_FALSE(solidAt(picture, 4, 0, 0));
  EXPECT_FALSE(solidAt(picture, 3, 2, 0));  // outside pattern 3, although the pixel there is solid
  EXPECT_FALSE(solidAt(picture, 6, 0, 0));
  EXPECT_FALSE(solidAt(picture, -1, 0, 0));
}

}  // namespace
}  // namespace vantrix::platform

/*
 * Tests ImageList, a collection of named Pictures found without regard to case, and Picture, which
 * holds a surface cut into patterns by a PatternLayout. The layout gives a pattern size followed
 * by gaps after each pattern. Replacing, copying, removing and sharing keep names and layouts as
 * the expectations show. Files load into kPixelFormat whatever their format. A parameterised suite
 * traces how picture size and layout give the pattern count, frames per row and pattern
 * rectangles.
 */
#include "platform/image_list.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "graphics_fixtures.h"
#include "support/temp_dir.h"

namespace vantrix::platform {
namespace {

using testing::solidSurface;

// Adding "START" matches "Start", so it replaces the picture where it stands: the list stays at
// two, and the first spelling is kept while the new 16-pixel width shows.
TEST(ImageList, NamesAreFoundIgnoringCaseAndAddingTheSameNameReplacesInPlace) {
  ImageList list;
  list.add("Start", solidSurface(8, 8, 0xFF112233));
  list.add("vida", solidSurface(4, 4, 0xFF000000));
  EXPECT_EQ(list.find("start"), list.find("START"));
  EXPECT_TRUE(list.exists("Vida"));
  EXPECT_EQ(list.find("missing"), nullptr);
  EXPECT_EQ(list.patternCount("missing"), 0);

  list.add("START", solidSurface(16, 8, 0xFF445566));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at(0).name(), "Start");  // keeps its place and its first spelling
  EXPECT_EQ(list.at(0).width(), 16);
}

// The 32×32 layout survives the new pixels, so 96 pixels of width give 3 patterns. The new picture
// is entirely the green key colour, so the mask is not solid at (0, 0). An unknown name gives
// false.
TEST(ImageList, ReplacingPixelsKeepsNameLayoutAndTransparency) {
  ImageList list;
  Picture& cockpit = list.add("Cockpit", solidSurface(64, 32, 0xFF000000), {32, 32, 0, 0});
  cockpit.setTransparentColor(0x00FF00);
  ASSERT_TRUE(list.replacePixels("cockpit", solidSurface(96, 32, 0xFF00FF00)));
  EXPECT_EQ(cockpit.patternCount(), 3);
  EXPECT_EQ(cockpit.transparentColor(), 0x00FF00u);
  EXPECT_FALSE(cockpit.mask().isSolid(0, 0));
  EXPECT_FALSE(list.replacePixels("nothing", solidSurface(1, 1, 0)));
}

// The copy keeps the transparency setting. Replacing the source's pixels with 10×10 leaves the
// copy at 120 wide, so the copy does not share pixels with the source.
TEST(ImageList, CopyItemMakesAnIndependentCopyUnderItsOwnName) {
  ImageList list;
  Picture& source = list.add("PreviewDefecto", solidSurface(120, 96, 0xFF808080), {120, 96, 0, 0});
  source.setTransparent(false);
  Picture& copy = list.copyItem("stage1", source);
  EXPECT_EQ(copy.name(), "stage1");
  EXPECT_FALSE(copy.transparent());
  list.replacePixels("PreviewDefecto", solidSurface(10, 10, 0xFF000000));
  EXPECT_EQ(copy.width(), 120);
}

// share hands out a shared_ptr that keeps the picture alive after remove. A second remove of the
// same name finds nothing and returns false.
TEST(ImageList, ARemovedPictureStaysAliveForItsHolders) {
  ImageList list;
  list.add("Enemy06", solidSurface(8, 8, 0xFFFFFFFF));
  std::shared_ptr<const Picture> held = list.share("enemy06");
  EXPECT_TRUE(list.remove("ENEMY06"));
  EXPECT_FALSE(list.exists("Enemy06"));
  EXPECT_FALSE(list.remove("Enemy06"));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->width(), 8);
  list.add("a", solidSurface(1, 1, 0));
  list.clear();
  EXPECT_EQ(list.size(), 0u);
}

// With false passed to the constructor, an alpha of 0x40 becomes 0xFF and hasAlpha reports false.
// The default constructor keeps alpha.
TEST(ImageList, WithoutAlphaEveryPictureBecomesOpaque) {
  ImageList list(false);
  Picture& glow = list.add("glow", solidSurface(4, 4, 0x40FFFFFF));
  EXPECT_FALSE(glow.hasAlpha());
  EXPECT_EQ(glow.pixel(1, 1) >> 24, 0xFFu);

  ImageList keeping;
  EXPECT_TRUE(keeping.add("glow", solidSurface(4, 4, 0x40FFFFFF)).hasAlpha());
}

// One 6×4 RGB24 picture is saved as BMP, PNG and JPEG. Each loads into kPixelFormat with an opaque
// pixel. With 3×4 patterns, the 6-pixel width gives 2 patterns. The tolerance of 4 absorbs JPEG's
// loss.
TEST(ImageList, LoadsBmpPngAndJpegFilesIntoOneFormatAndReportsBadFiles) {
  vantrix::testing::TempDir dir;
  SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24));
  SDL_FillRect(rgb.get(), nullptr, SDL_MapRGB(rgb->format, 200, 100, 50));
  ASSERT_EQ(SDL_SaveBMP(rgb.get(), (dir / "ship.bmp").string().c_str()), 0);
  ASSERT_EQ(IMG_SavePNG(rgb.get(), (dir / "ship.png").string().c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(rgb.get(), (dir / "ship.jpg").string().c_str(), 95), 0);
  // The PNG signature followed by junk must fail to decode, and it must not crash.
  dir.write("broken.png", "\x89PNG but nothing after");

  ImageList list;
  for (const char* file : {"ship.bmp", "ship.png", "ship.jpg"}) {
    std::string error;
    Picture* picture = list.addFile(file, dir / file, {3, 4, 0, 0}, error);
    ASSERT_NE(picture, nullptr) << file << ": " << error;
    EXPECT_EQ(picture->pixels()->format->format, kPixelFormat) << file;
    EXPECT_EQ(picture->patternCount(), 2) << file;
    const Uint32 pixel = picture->pixel(2, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 200, 4) << file;  // JPEG is lossy
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 50, 4) << file;
    EXPECT_EQ(pixel >> 24, 0xFFu) << file;
  }
  for (const char* file : {"broken.png", "absent.gif"}) {
    std::string error;
    // Both a corrupt file and an absent file give null plus a non-empty error.
    EXPECT_EQ(list.addFile(file, dir / file, {}, error), nullptr) << file;
    EXPECT_FALSE(error.empty()) << file;
  }
}

struct GeometryCase {
  int width, height;
  PatternLayout layout;
  int patterns, perRow;
  // lastX and lastY are expected only when patterns is above 0.
  int lastX, lastY;  // where the last pattern starts
};

class PatternGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PatternGeometry, CountsFramesPerRowAndRectangles) {
  const GeometryCase& c = GetParam();
  Picture picture("p", solidSurface(c.width, c.height, 0xFF000000), c.layout);
  EXPECT_EQ(picture.patternCount(), c.patterns);
  EXPECT_EQ(picture.framesPerRow(), c.perRow);
  SDL_Rect rect;
  // With zero patterns, the index checked is -1, which must fail.
  ASSERT_EQ(picture.patternRect(c.patterns - 1, rect), c.patterns > 0);
  if (c.patterns > 0) {
    EXPECT_EQ(rect.x, c.lastX);
    EXPECT_EQ(rect.y, c.lastY);
  }
  // Indices run from 0 to patternCount() - 1. Both the index equal to the count and -1 must be
  // refused.
  EXPECT_FALSE(picture.patternRect(c.patterns, rect));
  EXPECT_FALSE(picture.patternRect(-1, rect));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PatternGeometry,
    ::testing::Values(GeometryCase{64, 32, {16, 16, 0, 0}, 8, 4, 48, 16},
                      // a separator of one pixel after every pattern: 4 x 2 frames of 15 x 15
                      GeometryCase{64, 32, {15, 15, 1, 1}, 8, 4, 48, 16},
                      // zero sizes mean the whole picture, whatever the skip says
                      GeometryCase{30, 20, {0, 0, 5, 5}, 1, 1, 0, 0},
                      GeometryCase{30, 20, {10, 0, 0, 0}, 3, 3, 20, 0},
                      // a leftover strip narrower than a pattern is not a pattern
                      GeometryCase{70, 16, {16, 16, 0, 0}, 4, 4, 48, 0},
                      // a pattern larger than the picture: no pattern at all
                      GeometryCase{8, 8, {16, 16, 0, 0}, 0, 1, 0, 0}));

// The first 16×16 pattern's bottom-left pixel is (0, 15). Its colour 0xFFFF00FF is stored without
// the alpha byte, as 0xFF00FF.
TEST(Picture, TransparentColourCanComeFromTheBottomLeftOfTheFirstPattern) {
  SurfacePtr pixels = solidSurface(32, 32, 0xFF0000FF);
  testing::setPixel(*pixels, 0, 15, 0xFFFF00FF);
  Picture picture("p", std::move(pixels), {16, 16, 0, 0});
  picture.takeTransparentColorFromBottomLeftOfFirstPattern();
  EXPECT_EQ(picture.transparentColor(), 0xFF00FFu);
}

// A null surface gives zero size and zero patterns, and solidAt finds nothing solid.
TEST(Picture, AnEmptyPictureHasNoSizeNoPatternsAndNoMask) {
  Picture picture("nothing", nullptr);
  EXPECT_EQ(picture.width(), 0);
  EXPECT_EQ(picture.patternCount(), 0);
  EXPECT_FALSE(solidAt(picture, 0, 0, 0));
}

}  // namespace
}  // namespace vantrix::platform

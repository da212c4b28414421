/*
 * Tests the text renderer against fonts found in the program's Fonts folder. The tests measure
 * string extents, convert point sizes to pixels, and draw onto blank 32-bit surfaces or through a
 * software renderer. They then check where non-black pixels landed and what colour they are.
 * Further tests read the renderer's cache counters to check hits, misses, keying on colour and
 * style, least-recently-used eviction against a byte cap, and that a string bigger than the cap is
 * still drawn.
 */
#include "platform/text_renderer.h"

#include <gtest/gtest.h>

#include "platform/sdl_ptr.h"
#include "program_folder.h"

namespace vantrix::platform {
namespace {

class TextRendererTest : public ::testing::Test {
 protected:
  // Every test needs at least one font, so a scan that finds none stops the test here rather than
  // failing later in a less clear way.
  void SetUp() override { ASSERT_GE(fonts_.scan(vantrix::testing::programFolder() / "Fonts"), 1); }

  static SurfacePtr blank(int width, int height) {
    // Surfaces are created with all pixels zero, so any pixel whose low 24 bits are non-zero
    // afterwards was drawn by the renderer.
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat));
  }

  // Leftmost and rightmost columns holding any ink; {-1, -1} when none.
  static std::pair<int, int> inkColumns(SDL_Surface& surface) {
    int left = -1;
    int right = -1;
    // Rows are walked through the pitch, which can exceed width times four, so each row pointer is
    // computed from the byte offset before being read as 32-bit pixels.
    for (int y = 0; y < surface.h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
      for (int x = 0; x < surface.w; ++x) {
        // The top byte is masked off, so only the low 24 bits decide whether a pixel counts as
        // ink.
        if ((row[x] & 0xFFFFFF) == 0) continue;
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x);
      }
    }
    return {left, right};
  }

  FontRegistry fonts_;
};

TEST_F(TextRendererTest, ExtentFollowsTextSizeAndStyle) {
  TextRenderer text(fonts_);
  const TextStyle plain{"Verdana", 10};
  const TextStyle bold{"Verdana", 10, true};
  const TextStyle large{"Verdana", 20};

  const auto word = text.extent(plain, "Vantrix");
  EXPECT_GT(word.x, 0);
  EXPECT_GT(text.extent(plain, "Vantrix Online").x, word.x);
  EXPECT_GT(text.extent(bold, "Vantrix").x, word.x);
  // A larger point size must give a taller line, and added words or a bold weight a wider one.
  EXPECT_GT(text.extent(large, "Vantrix").y, word.y);
  const auto empty = text.extent(plain, "");
  EXPECT_EQ(empty.x, 0);
  // An empty string measures zero wide but keeps the font's line height.
  EXPECT_EQ(empty.y, word.y) << "empty text still has a line height";
}

TEST(TextRendererPixels, PointsAreMeasuredAt96Dpi) {
  // Pixels are points times 96/72, rounded to the nearest: 9pt gives 12 exactly, 10pt gives 13.33
  // and so 13, and 11pt gives 14.67 and so 15.
  EXPECT_EQ(TextRenderer::pixelSize(9), 12);
  EXPECT_EQ(TextRenderer::pixelSize(10), 13);
  EXPECT_EQ(TextRenderer::pixelSize(11), 15);
  EXPECT_EQ(TextRenderer::pixelSize(12), 16);
}

TEST_F(TextRendererTest, AlignmentPlacesTextAroundX) {
  TextRenderer text(fonts_);
  const TextStyle style{"Verdana", 12};
  const int width = text.extent(style, "0000").x;
  struct Case {
    TextAlign align;
    int expectedLeft;
  };
  // With the anchor at x = 100, Left starts the ink there, Centre starts it half the measured
  // width earlier using integer division, and Right ends it at 100.
  for (const Case c : {Case{TextAlign::Left, 100}, Case{TextAlign::Centre, 100 - width / 2},
                       Case{TextAlign::Right, 100 - width}}) {
    const auto target = blank(200, 40);
    ASSERT_TRUE(text.draw(*target, style, "0000", 100, 5, c.align));
    const auto [left, right] = inkColumns(*target);
    // A 3-pixel tolerance lets glyph side bearings move the first and last inked columns away from
    // the measured box.
    EXPECT_NEAR(left, c.expectedLeft, 3) << static_cast<int>(c.align);
    EXPECT_NEAR(right, c.expectedLeft + width, 3) << static_cast<int>(c.align);
  }
}

TEST_F(TextRendererTest, DrawsInItsColourOnARendererToo) {
  const auto target = blank(120, 40);
  std::shared_ptr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
  ASSERT_TRUE(renderer);
  TextRenderer text(fonts_, renderer);
  // The style lists font, size, bold, italic and an opaque red colour, and this draw goes to the
  // renderer rather than to a surface.
  ASSERT_TRUE(text.draw({"Tahoma", 14, true, false, {255, 0, 0, 255}}, "HH", 4, 4));
  // Presenting flushes the software renderer into the target surface so its pixels can be read.
  SDL_RenderPresent(renderer.get());

  bool sawRed = false;
  for (int y = 0; y < target->h && !sawRed; ++y) {
    for (int x = 0; x < target->w; ++x) {
      const Uint32 pixel = static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x];
      // Every pixel is checked, not only inked ones, so background and anti-aliased edges must
      // also have zero in the low two bytes.
      EXPECT_EQ(pixel & 0x00FFFF, 0u) << "only red ink at " << x << "," << y;
      sawRed = sawRed || (pixel & 0xFF0000) == 0xFF0000;
    }
  }
  EXPECT_TRUE(sawRed);
}

TEST_F(TextRendererTest, WithoutRendererOnlySurfacesDraw) {
  TextRenderer text(fonts_);
  // A renderer built without an SDL renderer reports failure for the target-less draw instead of
  // drawing anywhere.
  EXPECT_FALSE(text.draw(TextStyle{}, "text", 0, 0));
  const auto target = blank(60, 30);
  EXPECT_TRUE(text.draw(*target, TextStyle{}, "text", 0, 0));
  // An empty string is still a successful draw on a surface.
  EXPECT_TRUE(text.draw(*target, TextStyle{}, "", 0, 0));
}

TEST_F(TextRendererTest, CacheHitsRepeatsAndKeysOnColourAndStyle) {
  TextRenderer text(fonts_);
  const auto target = blank(100, 30);
  const TextStyle white{"Verdana", 10};
  TextStyle yellow = white;
  yellow.colour = {255, 255, 0, 255};
  TextStyle italic = white;
  italic.italic = true;

  // Three identical draws give one miss that fills the cache and two hits that reuse it.
  for (int frame = 0; frame < 3; ++frame) text.draw(*target, white, "LISTO", 0, 0);
  EXPECT_EQ(text.cacheStats().misses, 1u);
  EXPECT_EQ(text.cacheStats().hits, 2u);

  text.draw(*target, yellow, "LISTO", 0, 0);
  text.draw(*target, italic, "LISTO", 0, 0);
  // A change of colour or of italic alone is a new key, so each adds a miss and an entry.
  EXPECT_EQ(text.cacheStats().misses, 3u);
  EXPECT_EQ(text.cacheStats().entries, 3u);
}

TEST_F(TextRendererTest, CacheEvictsLeastRecentlyUsedPastItsCap) {
  // A monospaced font gives every four-character string the same width, so each one costs the
  // bytes measured for the probe.
  const TextStyle style{"DejaVu Sans Mono", 10};
  std::size_t oneString = 0;
  {
    // The probe lives in its own scope so its measurement leaves the tested renderer's counters
    // untouched.
    TextRenderer probe(fonts_);
    const auto target = blank(100, 30);
    probe.draw(*target, style, "1111", 0, 0);
    oneString = probe.cacheStats().bytes;
  }
  ASSERT_GT(oneString, 0u);

  TextRenderer text(fonts_, nullptr, 2 * oneString);  // room for two strings of this size
  const auto target = blank(100, 30);
  const auto draw = [&](const char* s) { text.draw(*target, style, s, 0, 0); };
  draw("1111");
  draw("2222");
  draw("1111");  // now "2222" is the oldest
  // The third distinct string pushes the total past the cap, so only the least recently used one
  // is dropped.
  draw("3333");
  EXPECT_EQ(text.cacheStats().evictions, 1u);
  EXPECT_LE(text.cacheStats().bytes, 2 * oneString);

  const auto misses = text.cacheStats().misses;
  draw("1111");
  EXPECT_EQ(text.cacheStats().misses, misses) << "the recently used string stayed";
  draw("2222");
  EXPECT_EQ(text.cacheStats().misses, misses + 1) << "the oldest string was evicted";
}

TEST_F(TextRendererTest, StringLargerThanTheCapIsStillDrawn) {
  // A 16-byte cap is smaller than any rendered string, yet the string is drawn and kept as the
  // single entry.
  TextRenderer text(fonts_, nullptr, 16);
  const auto target = blank(200, 30);
  EXPECT_TRUE(text.draw(*target, TextStyle{}, "far too large", 0, 0));
  EXPECT_NE(inkColumns(*target).first, -1);
  EXPECT_EQ(text.cacheStats().entries, 1u);
}

}  // namespace
}  // namespace vantrix::platform

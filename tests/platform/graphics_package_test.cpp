#include <gtest/gtest.h>

#include <string>

#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/text.h"
#include "program_folder.h"

namespace vantrix::platform {
namespace {

// The default alphabets of the settings file; the font pictures must have one cell per code point. The
// small one ends with the characters the chat puts in place of emoticons.
constexpr const char* kSmallAlphabet =
    "0123456789 ?!©'_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz®╣½¼«»¬¨·¢¥";
constexpr const char* kLargeAlphabet = "0123456789?!©®[]ABCDEFGHIJKLMNOPQRSTUVWXYZ      ¿_-=.,:;()<>{}#*";

class GraficosPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto report =
        loadDxgPackage(list_, vantrix::testing::programFolder() / "Graficos" / "graficos.dxg");
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    ASSERT_GT(report.loaded, 0);
  }
  static ImageList list_;
};
ImageList GraficosPackage::list_;

TEST_F(GraficosPackage, BitmapFontsHaveOneCellPerAlphabetCharacter) {
  struct Case {
    const char* name;
    const char* alphabet;
    int cellWidth;
  };
  for (const Case c :
       {Case{"FontsPequesAzul", kSmallAlphabet, 8}, Case{"FontsGrandesAzul", kLargeAlphabet, 16}}) {
    const Picture* font = list_.find(c.name);
    ASSERT_NE(font, nullptr) << c.name;
    EXPECT_EQ(font->patternCount(), static_cast<int>(decodeUtf8(c.alphabet).size())) << c.name;
    EXPECT_EQ(font->patternWidth(), c.cellWidth) << c.name;
    EXPECT_TRUE(font->transparent()) << c.name;
    EXPECT_EQ(font->transparentColor(), 0x000000u) << c.name;
  }
}

TEST_F(GraficosPackage, FontGlyphsHaveInkAndSpacesDoNot) {
  const Picture* font = list_.find("fontsgrandesazul");  // names ignore case
  ASSERT_NE(font, nullptr);
  const auto inkIn = [font](int pattern) {
    SDL_Rect cell;
    if (!font->patternRect(pattern, cell)) return -1;
    int ink = 0;
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
      for (int x = cell.x; x < cell.x + cell.w; ++x) ink += (font->drawnPixel(x, y) >> 24) != 0;
    }
    return ink;
  };
  const std::u32string alphabet = decodeUtf8(kLargeAlphabet);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    if (alphabet[i] == U' ') {
      EXPECT_EQ(inkIn(static_cast<int>(i)), 0) << "cell " << i;
    } else {
      EXPECT_GT(inkIn(static_cast<int>(i)), 4) << "cell " << i;
    }
  }
}

TEST_F(GraficosPackage, DefaultPreviewIsOneOpaque120By96Picture) {
  const Picture* preview = list_.find("PreviewDefecto");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->width(), 120);
  EXPECT_EQ(preview->height(), 96);
  EXPECT_EQ(preview->patternCount(), 1);
  EXPECT_FALSE(preview->transparent());
}

// Pictures the game looks up by name and draws at fixed places or sizes: a missing one, a wrong size or
// a lost key colour shows at once on screen.
TEST_F(GraficosPackage, ScreenMarksHaveTheSizesAndKeysTheGameDrawsThemWith) {
  struct Case {
    const char* name;
    int width;
    int height;
    bool transparent;
  };
  for (const Case c :
       {Case{"Start", 80, 16, true}, Case{"MarcoChat", 64, 64, false}, Case{"PreviewPass", 120, 96, true},
        Case{"PreviewDenied", 120, 96, true}, Case{"PreviewSinMapa", 120, 96, false}}) {
    const Picture* picture = list_.find(c.name);
    ASSERT_NE(picture, nullptr) << c.name;
    EXPECT_EQ(picture->width(), c.width) << c.name;
    EXPECT_EQ(picture->height(), c.height) << c.name;
    EXPECT_EQ(picture->patternCount(), 1) << c.name;
    EXPECT_EQ(picture->transparent(), c.transparent) << c.name;
    if (c.transparent) {
      EXPECT_EQ(picture->transparentColor(), 0x000000u) << c.name;
      // Keyed where nothing is drawn, yet not empty.
      EXPECT_EQ(picture->drawnPixel(0, c.height - 1) >> 24, 0u) << c.name;
      int drawn = 0;
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) drawn += (picture->drawnPixel(x, y) >> 24) != 0;
      }
      EXPECT_GT(drawn, c.width * c.height / 10) << c.name;
      EXPECT_LT(drawn, c.width * c.height) << c.name;
    }
  }
}

}  // namespace
}  // namespace vantrix::platform

/*
 * Exercises Canvas drawing modes, stretched, rotated and partial pattern draws, SpriteEngine and
 * TiledSprite rendering, PNG saving and the drawing-off switch. The Drawing fixture runs each case
 * twice through its bool parameter: once on a headless canvas and once on a hidden offscreen
 * window. Every fixture case starts from a scene filled with grey 0x404040, so untouched pixels
 * read 0x40 per channel, and each test samples chosen pixels from readPixels. Separate tests check
 * the letterbox arithmetic, the mapping of window coordinates to logical ones, and that pictures
 * build new textures after the renderer is recreated.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics_fixtures.h"
#include "program_folder.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"
#include "platform/text_renderer.h"
#include "platform/tiled_sprite.h"
#include "platform/window.h"
#include "support/colour_check.h"
#include "support/temp_dir.h"

namespace vantrix::platform {
namespace {

using testing::setPixel;
using testing::solidSurface;

constexpr Uint32 kGrey = 0x404040;

#if defined(__SANITIZE_ADDRESS__)
// Set when the build runs under AddressSanitizer, detected either through the GCC macro or through
// the Clang feature test.
#define VANTRIX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTRIX_LEAK_CHECKED 1
#endif
#endif

// The offscreen driver brings up EGL, whose driver libraries leak when they are unloaded; under the
// leak checker, windows use the dummy driver (software renderer) instead.
class WindowDriver {
 public:
  // The override must be in place before Window::create runs. The fixture therefore declares
  // driver before window, so it is constructed first and destroyed last, and the destructor resets
  // the hint for later tests.
  WindowDriver() {
#ifdef VANTRIX_LEAK_CHECKED
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
#endif
  }
  ~WindowDriver() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;
};

using vantrix::testing::ExpectColour;

// Every drawing case runs on a headless canvas (the software renderer, whose subtractive blend is done on
// the CPU) and on a hidden window of the offscreen driver (whatever renderer it offers), on grey.
class Drawing : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    WindowOptions options;
    // true gives the headless canvas and false the hidden window; the instantiation below names
    // the two runs Headless and OffscreenWindow.
    options.headless = GetParam();
    std::string error;
    window = Window::create(options, error);
    ASSERT_NE(window, nullptr) << error;
    canvas = &window->canvas();
    canvas->beginScene();
    canvas->fill(kGrey);
  }
  // A 4 x 4 picture of one colour whose top-left pixel is the black key colour.
  static std::shared_ptr<Picture> keyed(Uint32 argb) {
    SurfacePtr pixels = solidSurface(4, 4, argb);
    // Black at (0,0) is the key colour, so each draw of this picture has to leave the grey
    // background at the pattern's top-left pixel.
    setPixel(*pixels, 0, 0, 0xFF000000);
    return std::make_shared<Picture>("p", std::move(pixels));
  }
  // Reads back the whole canvas for each pixel it samples, which is why tests that check many
  // pixels call readPixels once and use image.at instead.
  Uint32 at(int x, int y) { return canvas->readPixels().at(x, y); }

  WindowDriver driver;
  std::unique_ptr<Window> window;
  Canvas* canvas = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Renderers, Drawing, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Headless" : "OffscreenWindow";
                         });

TEST_P(Drawing, PlainBlendAddAndSubtractGiveTheRightColours) {
  const auto red = keyed(0xFFFF0000);
  const auto dim = keyed(0xFF201030);
  canvas->draw(*red, 0, 0, 0);
  canvas->draw(*red, 0, 10, 0, DrawMode::Blend, 128);
  canvas->draw(*red, 0, 20, 0, DrawMode::Add, 128);
  canvas->draw(*dim, 0, 30, 0, DrawMode::Subtract, 255);
  canvas->draw(*dim, 0, 40, 0, DrawMode::Subtract, 128);
  // Blend at alpha 0 must leave the grey untouched; this is checked at (51,1).
  canvas->draw(*red, 0, 50, 0, DrawMode::Blend, 0);

  const PixelImage image = canvas->readPixels();
  for (int x : {0, 10, 20, 30, 40, 50}) ExpectColour(image.at(x, 0), 0x40, 0x40, 0x40);  // the key pixel
  ExpectColour(image.at(1, 1), 255, 0, 0);
  ExpectColour(image.at(11, 1), 160, 32, 32, 2);  // 255 a + 64 (1 - a), a = 128/255
  ExpectColour(image.at(21, 1), 192, 64, 64, 1);  // 64 + 255 a
  // Full-strength subtract: 0x40 minus 0x20, 0x10 and 0x30 gives 0x20, 0x30 and 0x10.
  ExpectColour(image.at(31, 1), 0x20, 0x30, 0x10);
  // The CPU reference: dst - src x alpha / 255 per channel, floored at 0.
  ExpectColour(image.at(41, 1), 64 - 0x20 * 128 / 255, 64 - 0x10 * 128 / 255, 64 - 0x30 * 128 / 255, 1);
  ExpectColour(image.at(51, 1), 0x40, 0x40, 0x40);
}

TEST_P(Drawing, SubtractNeverGoesBelowBlackAndHonoursTheCanvasEdge) {
  const auto white = keyed(0xFFFFFFFF);
  // The picture spans 638..641 by 478..481, so only a 2 x 2 corner lies on the canvas. Its key
  // pixel at (638,478) stays grey, (639,479) floors at black because white exceeds the grey, and
  // (637,479) lies outside the picture.
  canvas->draw(*white, 0, 638, 478, DrawMode::Subtract, 255);  // partly off the canvas
  ExpectColour(at(639, 479), 0, 0, 0);
  ExpectColour(at(637, 479), 0x40, 0x40, 0x40);
}

TEST_P(Drawing, StretchedAndRotatedPatternsLandWhereExpected) {
  // Two patterns side by side: a red one and a blue one; the second is stretched to 8 x 8.
  SurfacePtr pixels = solidSurface(4, 2, 0xFFFF0000);
  for (int x = 2; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) setPixel(*pixels, x, y, 0xFF0000FF);
  }
  // Layout {2, 2, 0, 0} cuts the 4 x 2 surface into two 2 x 2 patterns, making pattern 1 the blue
  // right half. Transparency is off, so no key pixel is skipped.
  Picture picture("two", std::move(pixels), {2, 2, 0, 0});
  picture.setTransparent(false);
  // Scaling 2 x 2 up to 8 x 8 fills x and y from 100 to 107, so (108,108) stays grey.
  canvas->drawTo(picture, 1, SDL_Rect{100, 100, 8, 8});
  ExpectColour(at(100, 100), 0, 0, 255);
  ExpectColour(at(107, 107), 0, 0, 255);
  ExpectColour(at(108, 108), 0x40, 0x40, 0x40);

  // A horizontal bar turned a quarter (64 of 256) stands upright about its centre.
  Picture bar("bar", solidSurface(20, 2, 0xFF00FF00));
  bar.setTransparent(false);
  // 64 of 256 is a quarter turn. The 20 x 2 bar, centred near (210, 201), ends up about 2 wide and
  // 20 tall, spanning roughly y 191..211. So (210,193) and (210,207) turn green, while (201,200),
  // which lies inside the unrotated bar, stays grey.
  canvas->drawTo(bar, 0, SDL_Rect{200, 200, 20, 2}, DrawMode::Plain, 255, 64);
  ExpectColour(at(210, 193), 0, 255, 0);
  ExpectColour(at(210, 207), 0, 255, 0);
  ExpectColour(at(201, 200), 0x40, 0x40, 0x40);
}

TEST_P(Drawing, APartOfAPatternIsStretchedAndWhatLiesOutsideThePatternIsCutAtTheSameScale) {
  // Pattern 0 (8 x 4): blue top-left 4 x 2, green elsewhere. Pattern 1 beside it: red.
  SurfacePtr pixels = solidSurface(16, 4, 0xFFFF0000);
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 4; ++y) setPixel(*pixels, x, y, x < 4 && y < 2 ? 0xFF0000FF : 0xFF00FF00);
  }
  Picture picture("two", std::move(pixels), {8, 4, 0, 0});
  picture.setTransparent(false);
  // A 4 x 2 source stretched to 8 x 4 doubles every pixel, so the blue corner fills 300..307 by
  // 300..303.
  canvas->drawPart(picture, 0, SDL_Rect{0, 0, 4, 2}, SDL_Rect{300, 300, 8, 4});
  ExpectColour(at(300, 300), 0, 0, 255);
  ExpectColour(at(307, 303), 0, 0, 255);
  ExpectColour(at(308, 300), 0x40, 0x40, 0x40);
  ExpectColour(at(300, 304), 0x40, 0x40, 0x40);

  // Asked for 8 x 4 from (4, 2): only 4 x 2 lie in the pattern; they fill the top-left quarter of dest.
  canvas->drawPart(picture, 0, SDL_Rect{4, 2, 8, 4}, SDL_Rect{320, 320, 16, 8});
  ExpectColour(at(320, 320), 0, 255, 0);
  ExpectColour(at(327, 323), 0, 255, 0);
  ExpectColour(at(328, 320), 0x40, 0x40, 0x40);  // not the red pattern next to it
  ExpectColour(at(320, 324), 0x40, 0x40, 0x40);
}

TEST_P(Drawing, SpritesDrawInZOrderAtTheWorldOffsetAndHiddenDeadOrMissingPicturesDrawNothing) {
  SpriteEngine engine;
  // An offset of -100 puts a sprite with x 110 at screen x 10. So top covers 10..13, below covers
  // 12..15, hidden lands at 30 and dead at 40, which is why those columns are sampled.
  engine.setPosition(-100, 0);
  Sprite& top = engine.create<Sprite>();
  top.setPicture(keyed(0xFF0000FF));
  top.setZ(2);
  top.x = 110;
  Sprite& below = engine.create<Sprite>();
  below.setPicture(keyed(0xFFFF0000));
  below.setZ(1);
  below.x = 112;
  Sprite& blank = engine.create<Sprite>();
  blank.setPicture(nullptr);
  blank.x = 100;
  EXPECT_EQ(blank.width, 0);
  Sprite& hidden = engine.create<Sprite>();
  hidden.setPicture(keyed(0xFF00FF00));
  hidden.x = 130;
  hidden.visible = false;
  Sprite& dead = engine.create<Sprite>();
  dead.setPicture(keyed(0xFF00FF00));
  dead.x = 140;
  dead.kill();
  engine.draw(*canvas);
  ExpectColour(at(31, 1), 0x40, 0x40, 0x40);
  ExpectColour(at(41, 1), 0x40, 0x40, 0x40);
  ExpectColour(at(13, 1), 0, 0, 255);  // both cover it: the higher Z wins
  ExpectColour(at(15, 1), 255, 0, 0);
  ExpectColour(at(0, 0), 0x40, 0x40, 0x40);
}

TEST_P(Drawing, TiledSpriteRepeatsItsPatternFromItsScreenPlaceModuloThePatternSize) {
  SurfacePtr pixels = solidSurface(8, 8, 0xFF0000FF);
  for (int y = 0; y < 8; ++y) setPixel(*pixels, 0, y, 0xFFFFFFFF);  // a white first column
  auto stripes = std::make_shared<Picture>("stripes", std::move(pixels));
  stripes->setTransparent(false);
  SpriteEngine engine;
  // An offset of -1000 with x 1003 puts the tile origin at screen (3, -2), so white columns fall
  // at 3, 11, 19 and so on. Screen x 0..2 must come from pattern columns 5..7, which are blue.
  engine.setPosition(-1000, 0);
  TiledSprite& background = engine.create<TiledSprite>();
  background.setPicture(stripes);
  background.x = 1003;  // on screen at 3
  background.y = -2;
  engine.draw(*canvas);
  const PixelImage image = canvas->readPixels();
  for (int y : {0, 200, 479}) {
    for (int x = 0; x < 640; ++x) {
      // For x below 3, (x - 3) % 8 is negative in C++ and never 0, which matches the blue expected
      // there because the previous white column would be at -5.
      const bool white = (x - 3) % 8 == 0;
      ASSERT_EQ(image.at(x, y) & 0xFFFFFF, white ? 0xFFFFFFu : 0x0000FFu) << x << "," << y;
    }
  }
}

TEST_P(Drawing, TheFrameIsKeptAndSavesAsPng) {
  canvas->fillRect(SDL_Rect{5, 6, 2, 2}, 0xFF8000);
  vantrix::testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(canvas->savePng(dir / "snap.png", error)) << error;
  SurfacePtr saved(IMG_Load((dir / "snap.png").string().c_str()));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->w, 640);
  EXPECT_EQ(saved->h, 480);
  Picture reread("snap", std::move(saved));
  // Reading the PNG back through Picture checks the saved pixels: the orange 2 x 2 starts at
  // (5,6), and its left neighbour keeps the grey.
  ExpectColour(reread.pixel(5, 6), 0xFF, 0x80, 0x00);
  ExpectColour(reread.pixel(4, 6), 0x40, 0x40, 0x40);
}

TEST_P(Drawing, WithDrawingOffNothingReachesTheCanvasNotEvenTextAndItCannotBeSaved) {
  FontRegistry fonts;
  // Needs at least one font in the program folder's Fonts directory so that the text draw below
  // has a face to use.
  ASSERT_GE(fonts.scan(vantrix::testing::programFolder() / "Fonts"), 1);
  TextRenderer text(fonts, canvas->renderer());
  // With both the canvas and the text renderer switched off, every call below must leave the frame
  // alone, including fill, copyToOutput and beginScene. That keeps the SetUp grey over the 80 x 20
  // area checked afterwards, even though text.draw still reports success.
  canvas->setDrawing(false);
  text.setDrawing(false);
  const auto red = keyed(0xFFFF0000);
  canvas->fill(0x0000FF);
  canvas->fillRect(SDL_Rect{0, 0, 8, 8}, 0xFF8000);
  canvas->draw(*red, 0, 10, 0);
  canvas->draw(*red, 0, 20, 0, DrawMode::Subtract, 255);
  canvas->drawTo(*red, 0, SDL_Rect{30, 0, 8, 8}, DrawMode::Add, 255, 64);
  canvas->drawPart(*red, 0, SDL_Rect{0, 0, 2, 2}, SDL_Rect{40, 0, 4, 4});
  EXPECT_TRUE(text.draw({"Tahoma", 14, true, false, {255, 0, 0, 255}}, "HH", 50, 0));
  canvas->copyToOutput(SDL_Rect{0, 0, 640, 480});
  canvas->beginScene();

  const PixelImage image = canvas->readPixels();
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 80; ++x) ExpectColour(image.at(x, y), 0x40, 0x40, 0x40);
  }
  vantrix::testing::TempDir dir;
  std::string error;
  EXPECT_FALSE(canvas->savePng(dir / "snap.png", error));
  EXPECT_EQ(error, "nothing is drawn in this run");
  EXPECT_FALSE(std::filesystem::exists(dir / "snap.png"));

  // Switching drawing back on restores normal output on the same canvas.
  canvas->setDrawing(true);
  canvas->draw(*red, 0, 10, 0);
  ExpectColour(at(11, 1), 255, 0, 0);
}

// One letterbox expectation: the output size, the logical width (the height passed is always 480),
// and the rectangle the canvas should occupy.
struct LetterboxCase {
  int outputWidth, outputHeight, logicalWidth;
  SDL_Rect expected;
};

TEST(Letterbox, FitsTheCanvasKeepingItsShape) {
  // The scale is the smaller of the two output-to-logical ratios. For 1920 x 1080 around 720 x 480
  // it is 2.25, which gives 1620 x 1080 and a (1920 - 1620) / 2 = 150 margin. A zero-width output
  // yields an empty rectangle.
  const LetterboxCase cases[] = {
      {640, 480, 640, {0, 0, 640, 480}},   {1280, 480, 640, {320, 0, 640, 480}},
      {640, 960, 640, {0, 240, 640, 480}}, {1920, 1080, 720, {150, 0, 1620, 1080}},
      {1280, 720, 720, {100, 0, 1080, 720}}, {800, 800, 640, {0, 100, 800, 600}},
      {803, 600, 640, {2, 0, 800, 600}},  // a 1.5-pixel margin rounds to even
      {0, 480, 640, {0, 0, 0, 0}},
  };
  for (const LetterboxCase& c : cases) {
    const SDL_Rect box = letterbox(c.outputWidth, c.outputHeight, c.logicalWidth, 480);
    EXPECT_TRUE(SDL_RectEquals(&box, &c.expected)) << c.outputWidth << "x" << c.outputHeight;
  }
}

TEST(WindowOffscreen, FlipsAndMapsMouseCoordinatesThroughTheLetterbox) {
  WindowDriver driver;
  WindowOptions options;
  // A 1280 x 480 window around the 640 x 480 canvas leaves 320-pixel bands on the left and right.
  options.width = 1280;
  options.height = 480;
  std::string error;
  std::unique_ptr<Window> window = Window::create(options, error);
  ASSERT_NE(window, nullptr) << error;
  window->canvas().fill(0x00FF00);
  window->flip();
  window->flip();  // again, as an expose does: the frame is still there
  ExpectColour(window->canvas().readPixels().at(0, 0), 0, 255, 0);

  int x = 0;
  int y = 0;
  // Window x 325 minus the 320 band gives logical x 5; y maps one to one because the heights
  // match.
  EXPECT_TRUE(window->windowToLogical(325, 7, x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 7);
  EXPECT_FALSE(window->windowToLogical(10, 7, x, y));  // in the black band: clamped to the edge
  EXPECT_EQ(x, 0);

  // Widening the canvas to 720 keeps its height at 480, so the scale is min(1280 / 720, 480 / 480)
  // = 1 and the letterbox is 720 wide.
  ASSERT_TRUE(window->canvas().setLogicalWidth(720));
  EXPECT_EQ(window->letterboxRect().w, 720);
  // These calls are only made; no result is checked.
  window->warpCursor(10, 10);
  window->showCursor(false);
}

TEST(WindowOffscreen, PicturesMakeNewTexturesAfterTheRendererIsRecreated) {
  WindowOptions options;
  options.headless = true;
  std::string error;
  std::unique_ptr<Window> window = Window::create(options, error);
  ASSERT_NE(window, nullptr) << error;
  Picture picture("p", solidSurface(2, 2, 0xFFFF0000));
  picture.setTransparent(false);
  window->canvas().draw(picture, 0, 0, 0);
  ASSERT_TRUE(window->recreateRenderer(true, false, error)) << error;  // the old texture died with it
  // The second draw shows red only if the picture builds a texture for the new renderer, and a
  // fresh scene is begun on that renderer first.
  window->canvas().beginScene();
  window->canvas().draw(picture, 0, 0, 0);
  ExpectColour(window->canvas().readPixels().at(1, 1), 255, 0, 0);
}

}  // namespace
}  // namespace vantrix::platform

/*
 * Tests the display layout chosen for a window size, switching between full screen and a window,
 * resizing, the minimised title, and snapshot files. DisplayModes works on a hidden window, the
 * sprite engine, the frame timer and the settings. Its full-screen switch is a fake that records
 * each request and accepts or refuses it from fixture flags. Snapshot tests reserve numbered file
 * names in temporary folders and write a headless canvas as a JPEG that is then read back.
 */
#include "program/display_modes.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/frame_timer.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite_engine.h"
#include "platform/window.h"
#include "program/snapshot.h"
#include "shell/config.h"
#include "support/temp_dir.h"

namespace vantrix::program {
namespace {

namespace fs = std::filesystem;

struct LayoutCase {
  int ancho, alto;
  bool panoramico;
  int anchoLogico, desplazamiento;
  SDL_Rect superficie;
};

// Worked from the cases, a width-to-height ratio of 1.5 counts as widescreen with a logical width
// of 720, an offset of 40 and a scale of 720/640 = 1.125, while 1.48 stays at 640.
TEST(DisplayLayout, TheWindowShapeChoosesTheLogicalWidthAndTheCanvasPlace) {
  const LayoutCase casos[] = {
      {960, 640, true, 720, 40, {0, 0, 960, 640}},
      {1480, 1000, false, 640, 0, {73, 0, 1333, 1000}},  // 1.48: just short of widescreen
      {1280, 720, true, 720, 40, {100, 0, 1080, 720}},        // pillarbox
      {800, 800, false, 640, 0, {0, 100, 800, 600}},          // letterbox
      {720, 480, true, 720, 40, {0, 0, 720, 480}},
      {640, 480, false, 640, 0, {0, 0, 640, 480}},
  };
  for (const LayoutCase& c : casos) {
    const DisplayLayout d = CalcularDisposicion(c.ancho, c.alto);
    EXPECT_EQ(d.Panoramico, c.panoramico) << c.ancho << "x" << c.alto;
    EXPECT_EQ(d.AnchoLogico, c.anchoLogico) << c.ancho << "x" << c.alto;
    // The scale is always the logical width divided by 640.
    EXPECT_DOUBLE_EQ(d.Escala, c.anchoLogico / 640.0);
    EXPECT_EQ(d.DesplazamientoPantalla, c.desplazamiento);
    EXPECT_TRUE(SDL_RectEquals(&d.superficie, &c.superficie))
        << c.ancho << "x" << c.alto << ": " << d.superficie.x << "," << d.superficie.y << " " << d.superficie.w
        << "x" << d.superficie.h;
  }
}

// A hidden window of the test driver with its sprite engine, timer and settings; the display's
// full-screen switch is a fake that can refuse.
class DisplayModesTest : public ::testing::Test {
 protected:
  DisplayModesTest() {
    platform::WindowOptions opciones;
    std::string error;
    ventana = platform::Window::create(opciones, error);
    EXPECT_NE(ventana, nullptr) << error;
    // The switch callback logs each request, true for full screen, and answers with the matching
    // accept flag, so tests can make either direction fail.
    modos = std::make_unique<DisplayModes>(*ventana, sprites, temporizador, valores, [this](bool completa) {
      pedidos.push_back(completa);
      return completa ? aceptaCompleta : aceptaVentana;
    });
  }

  int AnchoLogico() const { return ventana->canvas().logicalWidth(); }

  platform::ManualClock reloj;
  platform::FrameTimer temporizador{reloj, 15};
  platform::SpriteEngine sprites{640, 480};
  shell::Config valores;
  std::unique_ptr<platform::Window> ventana;
  std::unique_ptr<DisplayModes> modos;
  std::vector<bool> pedidos;
  bool aceptaCompleta = true;
  bool aceptaVentana = true;
};

TEST_F(DisplayModesTest, ASwitchLeavesThePausedTimerOffAndTheRunningTimerOn) {
  for (const bool activo : {false, true}) {
    temporizador.setEnabled(activo);
    // Each toggle sends one request, so two rounds of two toggles give full screen, window, full
    // screen, window.
    EXPECT_TRUE(modos->AlternarPantallaCompleta());
    // The timer comes back in the state it had before the switch, both when paused and when
    // running.
    EXPECT_EQ(temporizador.enabled(), activo);
    EXPECT_TRUE(modos->AlternarPantallaCompleta());
    EXPECT_EQ(temporizador.enabled(), activo);
  }
  EXPECT_EQ(pedidos, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DisplayModesTest, ARefusedFullScreenFallsBackToTheWindowAndOnlyARefusedWindowFails) {
  aceptaCompleta = false;
  EXPECT_TRUE(modos->ModoPantallaCompleta(true, true));
  // A refused full-screen request falls back to a window request, and since the window is accepted
  // the call still succeeds.
  EXPECT_FALSE(modos->PantallaCompleta());
  EXPECT_EQ(pedidos, (std::vector<bool>{true, false}));
  aceptaVentana = false;
  // Only when the window request is refused as well does the call fail.
  EXPECT_FALSE(modos->ModoPantallaCompleta(true, false));
  EXPECT_TRUE(temporizador.enabled());  // the program that ends still gets its last ticks to close
}

TEST_F(DisplayModesTest, TheWindowShapeSwitchesTheCanvasAndTheSpritesBetween640And720) {
  ventana->setClientSize(960, 640);
  // FormResize reads the new client size and moves both the canvas and the sprite view to the
  // matching logical width.
  modos->FormResize();
  EXPECT_EQ(AnchoLogico(), 720);
  EXPECT_EQ(sprites.viewWidth(), 720);
  EXPECT_EQ(modos->Disposicion().DesplazamientoPantalla, 40);
  ventana->setClientSize(800, 800);
  modos->FormResize();
  EXPECT_EQ(AnchoLogico(), 640);
  EXPECT_EQ(sprites.viewWidth(), 640);
}

TEST_F(DisplayModesTest, AWindowedStartTakesTheWidescreenSizeTheDisplayOffers) {
  for (const bool puede : {true, false}) {
    valores.PuedeSerPanoramico = puede;
    // A windowed start uses 720x480 when the settings allow widescreen and 640x480 otherwise.
    ASSERT_TRUE(modos->ModoPantallaCompleta(false, true));
    const SDL_Rect sitio = ventana->placement();
    EXPECT_EQ(sitio.w, puede ? 720 : 640);
    EXPECT_EQ(sitio.h, 480);
    EXPECT_EQ(AnchoLogico(), puede ? 720 : 640);
  }
}

TEST_F(DisplayModesTest, BackFromFullScreenTheWindowHasItsFormerSize) {
  ventana->setClientSize(900, 500);
  // The 900x500 client size set beforehand is what the return to a window must restore.
  ASSERT_TRUE(modos->ModoPantallaCompleta(true, false));
  ventana->setClientSize(1024, 768);  // what full screen made of it
  ASSERT_TRUE(modos->AlternarPantallaCompleta());
  const SDL_Rect sitio = ventana->placement();
  EXPECT_EQ(sitio.w, 900);
  EXPECT_EQ(sitio.h, 500);
  // 900/500 is 1.8, which is widescreen, so the canvas is 720 wide.
  EXPECT_EQ(AnchoLogico(), 720);  // 1.8 wide per high
}

TEST(MinimisedTitle, CarriesTheGameVersionAndThePlayers) {
  EXPECT_EQ(TituloMinimizado("3 players"), "QX 601 - Vantrix Online - Version 0.63B - 3 players");
}

struct NumberingCase {
  std::set<int> presentes;
  std::string siguiente;
};

// Numbers are padded to three digits, the lowest missing number is taken even when it lies in a
// gap, and files already present are not touched.
TEST(Snapshots, TakeTheFirstFreeNumberAndNeverAnExistingFile) {
  const NumberingCase casos[] = {
      {{}, "Snapshot001.jpg"},
      {{1, 2}, "Snapshot003.jpg"},
      {{2}, "Snapshot001.jpg"},
      {{1, 2, 3, 5}, "Snapshot004.jpg"},
  };
  for (const NumberingCase& c : casos) {
    testing::TempDir carpeta;
    for (const int n : c.presentes) carpeta.write(NombreCaptura(n), "old");
    std::string error;
    const auto fichero = ReservarCaptura(carpeta.path(), error);
    ASSERT_TRUE(fichero) << error;
    EXPECT_EQ(fichero->filename().string(), c.siguiente);
    for (const int n : c.presentes) EXPECT_EQ(testing::TempDir::read(carpeta / NombreCaptura(n)), "old");
  }
}

TEST(Snapshots, PastNineHundredAndNinetyNineTheNumberGrowsAndQuickPressesNeverShareOne) {
  testing::TempDir carpeta;
  std::string error;
  // Each reservation takes its number, so 999 calls use up every three-digit name.
  for (int n = 1; n <= 999; ++n) ASSERT_TRUE(ReservarCaptura(carpeta.path(), error)) << error;
  const auto primero = ReservarCaptura(carpeta.path(), error);
  const auto segundo = ReservarCaptura(carpeta.path(), error);
  ASSERT_TRUE(primero && segundo) << error;
  // Past 999 the number is written with four digits, and two reservations made one after the other
  // get different names.
  EXPECT_EQ(primero->filename().string(), "Snapshot1000.jpg");
  EXPECT_EQ(segundo->filename().string(), "Snapshot1001.jpg");
}

TEST(Snapshots, TheCanvasIsWrittenAsAJpegThatOpens) {
  std::string error;
  // A headless canvas 720 wide is expected to save as 720x480.
  std::unique_ptr<platform::Canvas> canvas = platform::Canvas::createHeadless(720, error);
  ASSERT_NE(canvas, nullptr) << error;
  canvas->beginScene();
  canvas->fill(0x2060C0);
  testing::TempDir carpeta;
  const auto fichero = GuardarCaptura(*canvas, carpeta.path(), error);
  ASSERT_TRUE(fichero) << error;
  EXPECT_EQ(fichero->filename().string(), "Snapshot001.jpg");
  platform::SurfacePtr leida(IMG_Load(fichero->string().c_str()));
  ASSERT_NE(leida, nullptr) << IMG_GetError();
  EXPECT_EQ(leida->w, 720);
  EXPECT_EQ(leida->h, 480);
  // Converting to ARGB8888 fixes the channel order, so the shifts below pick red, green and blue.
  platform::SurfacePtr argb(SDL_ConvertSurfaceFormat(leida.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_NE(argb, nullptr);
  // The centre pixel at (360, 240) is read, and a tolerance of 6 per channel allows for JPEG's
  // lossy compression.
  const Uint32 pixel = static_cast<const Uint32*>(argb->pixels)[240 * argb->pitch / 4 + 360];
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x20, 6);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x60, 6);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xC0, 6);
}

TEST(Snapshots, AFolderThatCannotTakeThemFailsWithTheCauseAndLeavesNothing) {
  std::string error;
  std::unique_ptr<platform::Canvas> canvas = platform::Canvas::createHeadless(640, error);
  ASSERT_NE(canvas, nullptr) << error;
  testing::TempDir carpeta;
  // A plain file takes the place of the folder, so saving must fail.
  carpeta.write("Snapshots", "a file where the folder should be");
  EXPECT_FALSE(GuardarCaptura(*canvas, carpeta / "Snapshots", error));
  // The error names the snapshot file it tried to write.
  EXPECT_NE(error.find("Snapshot001.jpg"), std::string::npos) << error;
}

}  // namespace
}  // namespace vantrix::program

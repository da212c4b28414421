#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "imgui.h"
#include "platform/dialog_layer.h"
#include "support/temp_dir.h"

namespace vantrix::dialogs::testing {
namespace {

// The fonts the build copies into the program folder; the built-in ImGui font stands in without them.
std::filesystem::path carpetaFuentes() {
  const char* programa = std::getenv("VANTRIX_PROGRAM_DIR");
  return programa != nullptr ? std::filesystem::path(programa) / "Fonts" : std::filesystem::path("Fonts");
}

struct Liberar {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A real offscreen window and software renderer: the game's frame with dialogs drawn over it, read
// back as a player would see it.
class Pintado : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window surfaces in plain memory: no GL library is loaded for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ventana.reset(SDL_CreateWindow("prueba", 0, 0, 640, 480, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(ventana) << SDL_GetError();
    renderer.reset(SDL_CreateRenderer(ventana.get(), -1, SDL_RENDERER_SOFTWARE));
    ASSERT_TRUE(renderer) << SDL_GetError();
    capa = std::make_unique<platform::DialogLayer>(ventana.get(), renderer.get(), 96);
    conFuentes =
        capa->loadFonts(carpetaFuentes() / "DejaVuSans.ttf", carpetaFuentes() / "DejaVuSans-Bold.ttf");
    EnlacesDialogos enlaces;
    enlaces.textoBoton = TextoBotonEspanol;
    dialogos = std::make_unique<Dialogos>(*capa, cursor, std::move(enlaces));
  }
  void TearDown() override {
    dialogos.reset();
    capa.reset();
    renderer.reset();
    ventana.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The game's frame: a dark blue sky with a bright band, so the blending shows.
  void pintarFrame() {
    SDL_SetRenderDrawColor(renderer.get(), 10, 20, 90, 255);
    SDL_RenderClear(renderer.get());
    const SDL_Rect banda{0, 200, 640, 60};
    SDL_SetRenderDrawColor(renderer.get(), 240, 200, 40, 255);
    SDL_RenderFillRect(renderer.get(), &banda);
    capa->beginFrame();
    dialogos->Dibujar();
    capa->render();
  }

  std::unique_ptr<SDL_Surface, Liberar> leerPantalla() {
    std::unique_ptr<SDL_Surface, Liberar> s(
        SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    return s;
  }

  static Uint32 pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x] & 0xFFFFFF;
  }

  std::unique_ptr<SDL_Window, Liberar> ventana;
  std::unique_ptr<SDL_Renderer, Liberar> renderer;
  std::unique_ptr<platform::DialogLayer> capa;
  CursorFalso cursor;
  std::unique_ptr<Dialogos> dialogos;
  bool conFuentes = false;
};

TEST_F(Pintado, AQuestionIsDrawnBlendedOverTheGame) {
  dialogos->MostrarMensajeEspera("cargando");
  dialogos->MostrarMensajePregunta("¿ desea salir del juego ?\r\nSe perderá la partida en curso (©, ñ, ¤).",
                                   "si", "no", "cancelar");
  pintarFrame();
  pintarFrame();  // the font texture is made on the first frame
  const auto pantalla = leerPantalla();

  // Set VANTRIX_DIALOG_PNG to keep the picture and look at it.
  const char* destino = std::getenv("VANTRIX_DIALOG_PNG");
  vantrix::testing::TempDir carpeta;
  const std::string png = destino != nullptr ? destino : (carpeta / "dialogo.png").string();
  EXPECT_EQ(IMG_SavePNG(pantalla.get(), png.c_str()), 0) << IMG_GetError();

  const TF_Mensaje& m = dialogos->Mensaje();
  const SDL_Rect& r = m.Rect();
  // Outside the window the game is untouched.
  EXPECT_EQ(pixel(*pantalla, 5, 5), 0x0A145Au);
  // Inside, the black background lets 55/255 of the sky through: 10*55/255 = 2, 20*55/255 = 4, 90*55/255
  // = 19.
  const Uint32 fondo = pixel(*pantalla, r.x + 4, r.y + 4);
  EXPECT_NEAR(static_cast<int>(fondo & 0xFF), 19, 2);
  EXPECT_NEAR(static_cast<int>((fondo >> 16) & 0xFF), 2, 2);
  // The frame of "si" is lime and that of "no" red, both blended at 200/255 over the sky.
  const SDL_Rect& si = m.Geometria().botones[0];
  const SDL_Rect& no = m.Geometria().botones[1];
  const Uint32 bordeSi = pixel(*pantalla, r.x + si.x, r.y + si.y + si.h / 2);
  const Uint32 bordeNo = pixel(*pantalla, r.x + no.x, r.y + no.y + no.h / 2);
  EXPECT_GT((bordeSi >> 8) & 0xFF, 180u);
  EXPECT_LT((bordeSi >> 16) & 0xFF, 40u);
  EXPECT_GT((bordeNo >> 16) & 0xFF, 180u);
  EXPECT_LT((bordeNo >> 8) & 0xFF, 40u);
  // The question is drawn, the wait window was removed by it.
  EXPECT_FALSE(dialogos->HayMensajeEspera());
}

TEST_F(Pintado, TheLoadedFontsHaveTheAccentedLetters) {
  if (!conFuentes) GTEST_SKIP() << "no fonts in " << carpetaFuentes();
  for (ImWchar letra : {0x00BF, 0x00A1, 0x00F1, 0x00A9, 0x00AE, 0x00A4, 0x20AC}) {
    EXPECT_NE(capa->font(platform::DialogFont::Regular)->FindGlyphNoFallback(letra), nullptr) << letra;
    EXPECT_NE(capa->font(platform::DialogFont::Bold)->FindGlyphNoFallback(letra), nullptr) << letra;
  }
  EXPECT_NEAR(capa->font(platform::DialogFont::Regular)->FontSize, 16.0f, 0.01f);
}

TEST(CapaDialogos, MissingFontsKeepTheBuiltInOneWorking) {
  platform::DialogLayer capa(nullptr, nullptr, 120);
  EXPECT_FALSE(capa.loadFonts("no/existe.ttf", "no/existe-Bold.ttf"));
  vantrix::testing::TempDir carpeta;
  const auto basura = carpeta.write("basura.ttf", "esto no es una fuente");
  EXPECT_FALSE(capa.loadFonts(basura, basura));
  const SDL_Point una = capa.measureText("abc", platform::DialogFont::Regular);
  const SDL_Point dos = capa.measureText("abc\r\nabcdef", platform::DialogFont::Regular);
  EXPECT_GT(una.x, 0);
  EXPECT_GT(dos.x, una.x);
  EXPECT_EQ(dos.y, 2 * una.y);
  capa.beginFrame();
  capa.render();
}

TEST(splitLines, EveryKindOfLineBreak) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(platform::splitLines("a"), V{"a"});
  EXPECT_EQ(platform::splitLines(""), V{""});
  EXPECT_EQ(platform::splitLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(platform::splitLines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(platform::splitLines("a\n"), (V{"a", ""}));
}

}  // namespace
}  // namespace vantrix::dialogs::testing

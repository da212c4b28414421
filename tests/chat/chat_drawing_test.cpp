#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chat/canvas_chat_surface.h"
#include "chat/chat.h"
#include "chat/chat_colours.h"
#include "chat/chat_text.h"
#include "chat/chat_text_box.h"
#include "platform/bitmap_font.h"
#include "platform/canvas.h"
#include "platform/dxg_package.h"
#include "platform/font_registry.h"
#include "platform/image_list.h"
#include "platform/picture.h"
#include "platform/program_folder.h"
#include "platform/solid_mask.h"
#include "platform/sprite_engine.h"
#include "platform/text.h"
#include "platform/text_renderer.h"
#include "shell/config.h"
#include "support/fake_sound.h"

namespace vantrix::chat {
namespace {

constexpr Uint32 kFondo = 0x04070E;

struct Rgb {
  int r, g, b;
};
Rgb Componentes(Uint32 argb) { return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)}; }

// Counts the pixels of a rectangle that pass a test.
template <class Prueba>
int Contar(const platform::PixelImage& imagen, SDL_Rect r, Prueba prueba) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += prueba(Componentes(imagen.at(x, y))) ? 1 : 0;
  return n;
}

bool Rojo(Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; }
bool Cian(Rgb c) { return c.g > 120 && c.b > 120 && c.r < 60; }
bool Blanco(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Lima(Rgb c) { return c.g > 150 && c.r < 80 && c.b < 80; }
bool Azul(Rgb c) { return c.b > 150 && c.r < c.b - 40; }

// The panel on the game's real canvas, fonts and small bitmap font, drawn headless in both modes.
class PintadoChat : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    canvas = platform::Canvas::createHeadless(640, error);
    ASSERT_TRUE(canvas) << error;
    ASSERT_GE(fuentes.scan(vantrix::testing::programFolder() / "Fonts"), 1);
    const auto informe =
        platform::loadDxgPackage(imagenes, vantrix::testing::programFolder() / "Graficos" / "graficos.dxg");
    ASSERT_TRUE(informe.errors.empty()) << informe.errors.front();
    ASSERT_NE(imagenes.find("FontsPequesAzul"), nullptr);
    fuente = std::make_unique<platform::BitmapFont>(imagenes.share("FontsPequesAzul"),
                                                    shell::Config{}.AlfabetoPeques);
    texto = std::make_unique<platform::TextRenderer>(fuentes, canvas->renderer());
    lienzo = std::make_unique<CanvasChatSurface>(*canvas, *texto, *fuente);
    marco = std::make_shared<platform::Picture>("MarcoChat", nullptr);
    marco->copyFrom(*imagenes.find("FontsPequesAzul"));  // only for its settings
    SDL_Surface* teal = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, platform::kPixelFormat);
    SDL_FillRect(teal, nullptr, 0xFF1FA7B8);
    marco->replacePixels(platform::SurfacePtr(teal));
    marco->setLayout({});
  }

  std::unique_ptr<TBRMChat> Panel(int y) {
    auto chat = std::make_unique<TBRMChat>(motor, *lienzo, sonidos, marco);
    chat->Y = y;
    chat->Transparencias = true;
    chat->OnColorJugador = [](std::string_view nombre) {
      return ColorJugador(
          nombre, [](std::string_view n) { return n == "Ana" ? PapelJugador::Local : PapelJugador::Otro; });
    };
    chat->InsertarLineaChat("CPU", "Bienvenidos a la sala :)");
    chat->InsertarLineaChat("Ana", "hola a todos (y)");
    chat->InsertarLineaChat("Bob", "una linea bastante larga que no cabe en una sola fila del panel");
    return chat;
  }

  platform::FontRegistry fuentes;
  platform::ImageList imagenes;
  std::unique_ptr<platform::Canvas> canvas;
  std::unique_ptr<platform::BitmapFont> fuente;
  std::unique_ptr<platform::TextRenderer> texto;
  std::unique_ptr<CanvasChatSurface> lienzo;
  std::shared_ptr<platform::Picture> marco;
  platform::SpriteEngine motor;
  vantrix::testing::FakeSound sonidos;
};

TEST_F(PintadoChat, BothModesDrawAuthorsInTheirColoursOverTheFrame) {
  const auto mapa = Panel(40);
  const auto texto = Panel(260);
  ChatTextBox caja;
  caja.Visible = caja.Foco = true;
  caja.Rect = {94, 440, 300, 17};
  caja.PonerTexto("escribiendo una linea");
  // One frame to place the frame sprites, then the frame a player sees.
  for (int pasada = 0; pasada < 2; ++pasada) {
    canvas->beginScene();
    canvas->fill(kFondo);
    motor.draw(*canvas);
    mapa->PintarChat(16, 96, false);
    texto->PintarChat(16, 96, true);
    caja.Dibujar(*canvas, *this->texto);
  }
  const platform::PixelImage imagen = canvas->readPixels();
  std::string error;
  const auto png = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "chat_panel.png";
  ASSERT_TRUE(canvas->savePng(png, error)) << error;

  const int x = mapa->X;
  // Bitmap mode: "CPU:" tinted red, its text in the font's blue, Ana's name in cyan.
  EXPECT_GT(Contar(imagen, {x, 40, 4 * 8, 10}, Rojo), 20);
  EXPECT_GT(Contar(imagen, {x + 4 * 8, 40, 8 * 8, 10}, Azul), 20);
  EXPECT_EQ(Contar(imagen, {x + 4 * 8, 40, 8 * 8, 10}, Rojo), 0);
  EXPECT_GT(Contar(imagen, {x, 55, 4 * 8, 10}, Cian), 20);
  // The long line took a second row under its text, without an author.
  EXPECT_GT(Contar(imagen, {x + 4 * 8, 85, 8 * 8, 10}, Azul), 10);
  EXPECT_EQ(Contar(imagen, {x, 85, 3 * 8, 10}, Azul), 0);

  // Text mode: the author in red, the text in white.
  EXPECT_GT(Contar(imagen, {x, 260, 28, 15}, Rojo), 15);
  EXPECT_GT(Contar(imagen, {x + 40, 260, 120, 15}, Blanco), 30);
  EXPECT_GT(Contar(imagen, {x, 275, 28, 15}, Cian), 15);

  // The chat box: lime text on black, inside its rectangle only.
  EXPECT_GT(Contar(imagen, {94, 440, 120, 17}, Lima), 30);
  EXPECT_EQ(imagen.at(300, 441) & 0xFFFFFF, 0u);
  EXPECT_EQ(imagen.at(93, 448) & 0xFFFFFF, kFondo);

  // The frame shows through around the rows, blended over the background.
  const Rgb borde = Componentes(imagen.at(x - 5, 35));
  EXPECT_GT(borde.g, 30);
  EXPECT_LT(borde.g, 0xA7);
  EXPECT_EQ(imagen.at(600, 35) & 0xFFFFFF, kFondo);
}

// Every emoticon the chat replaces lands on a cell of the small font that has ink, in every colour.
TEST_F(PintadoChat, EveryEmoticonDrawsAGlyphOfTheSmallFont) {
  for (const char* emoticono : {":)", ":(", ":|", ":P",  ":p",  ":D",  ":d",  ":O", ":o",  ";)",
                                ":S", ":s", ":$", "(Y)", "(y)", "(N)", "(n)", "^)", "^o)", "^O)"}) {
    const std::u32string glifo = platform::decodeUtf8(ReemplazarEmoticonos(emoticono));
    ASSERT_EQ(glifo.size(), 1U) << emoticono;
    const int celda = fuente->patternOf(glifo[0]);
    for (const char* color :
         {"FontsPequesAzul", "FontsPequesVerde", "FontsPequesRojo", "FontsPequesAmarillo"}) {
      const platform::Picture& dibujo = *imagenes.find(color);
      ASSERT_GE(celda, 0) << emoticono;
      ASSERT_LT(celda, dibujo.patternCount()) << emoticono;
      int tinta = 0;
      for (int y = 0; y < dibujo.patternHeight(); ++y)
        for (int x = 0; x < dibujo.patternWidth(); ++x) tinta += platform::solidAt(dibujo, celda, x, y);
      EXPECT_GT(tinta, 10) << emoticono << " " << color;
    }
  }
}

}  // namespace
}  // namespace vantrix::chat

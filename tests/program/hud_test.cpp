/*
 * Checks the HUD painters by recording every call on a HudCanvas as one text line. Tests then
 * assert exact lines, their relative order or how many share a prefix. Marcador gives a baseline
 * scoreboard with one local ship. Each test changes a few fields and paints through
 * PintarMarcador, PintarSobreSprites or PintarNombresLobby, or calls XPosicion directly for the
 * strip placement.
 */
#include "program/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/hud_canvas.h"

namespace vantrix::program {
namespace {

// Every drawing call, in order, as one line of text: what was drawn, where, and how.
class LienzoGrabador final : public HudCanvas {
 public:
  // Each line is "Draw image pattern x,y", so an expected call can be compared as one exact
  // string.
  void Draw(std::string_view imagen, int patron, int x, int y) override {
    Anotar("Draw " + std::string(imagen) + " " + std::to_string(patron) + " " + std::to_string(x) + "," +
           std::to_string(y));
  }
  void DrawAlpha(std::string_view imagen, int patron, const SDL_Rect& r, int alpha) override {
    Anotar("DrawAlpha " + std::string(imagen) + " " + std::to_string(patron) + " " + Rectangulo(r) + " " +
           std::to_string(alpha));
  }
  void DrawPart(std::string_view imagen, int patron, const SDL_Rect& parte, const SDL_Rect& r) override {
    Anotar("DrawPart " + std::string(imagen) + " " + std::to_string(patron) + " " + Rectangulo(parte) + " " +
           Rectangulo(r));
  }
  void TextOut(std::string_view fuente, int x, int y, std::string_view texto) override {
    Anotar("Text " + std::string(fuente) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
           std::string(texto));
  }
  void Line(int x1, int y1, int x2, int y2, Uint32 rgb) override {
    Anotar("Line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
           std::to_string(y2) + " " + std::to_string(rgb));
  }

  // True when an identical line was drawn at any point.
  bool Tiene(const std::string& llamada) const {
    return std::find(llamadas.begin(), llamadas.end(), llamada) != llamadas.end();
  }
  // The calls that start with `prefijo`.
  std::vector<std::string> Con(const std::string& prefijo) const {
    std::vector<std::string> encontradas;
    for (const std::string& l : llamadas) {
      if (l.starts_with(prefijo)) encontradas.push_back(l);
    }
    return encontradas;
  }

  std::vector<std::string> llamadas;

 private:
  void Anotar(std::string llamada) { llamadas.push_back(std::move(llamada)); }
  // A rectangle reads "x,y wxh", for example "285,447 44x32".
  static std::string Rectangulo(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
  }
};

// Baseline: 120 seconds left, 3 lives, stage "Cavernas" level 1, scroll speed 6, a 4200-wide map,
// and one local ship "ana" with all four flags set.
DatosMarcador Marcador() {
  DatosMarcador d;
  d.NomArma = "SPEED UP";
  d.TiempoRestante = 120;
  d.Vidas = 3;
  d.NombreFase = "Cavernas";
  d.NivelFase = 1;
  d.VelocidadScroll = 6;
  d.AnchoMapa = 4200;
  d.naves = {NaveMarcador{"ana", 1, 0, 0, 0, true, true, true, true}};
  return d;
}

// Expected colours: 20 is still blue, 19 to 10 yellow, 9 and below red. The time always shows
// three digits.
TEST(HudTest, TheTimeTurnsYellowThenRedAsItRunsOut) {
  const struct {
    int tiempo;
    const char* llamada;
  } casos[] = {
      {20, "Text FontsGrandesAzul 321,7 020"},     {19, "Text FontsGrandesAmarillo 321,7 019"},
      {10, "Text FontsGrandesAmarillo 321,7 010"}, {9, "Text FontsGrandesRojo 321,7 009"},
      {0, "Text FontsGrandesRojo 321,7 000"},
  };
  for (const auto& caso : casos) {
    LienzoGrabador lienzo;
    DatosMarcador d = Marcador();
    d.TiempoRestante = caso.tiempo;
    PintarMarcador(lienzo, d);
    EXPECT_TRUE(lienzo.Tiene(caso.llamada)) << caso.tiempo;
    // The score panel is under the time, not over it.
    const auto en = [&](const std::string& llamada) {
      // The index of the first match. A missing call yields the list size, so the order check
      // fails if the panel is absent.
      return std::find(lienzo.llamadas.begin(), lienzo.llamadas.end(), llamada) - lienzo.llamadas.begin();
    };
    EXPECT_LT(en("Draw marcador 0 1,4"), en(caso.llamada));
    // The font returns to blue: the scores after the time are blue whatever the time.
    EXPECT_TRUE(lienzo.Tiene("Text FontsGrandesAzul 124,7 0000000")) << caso.tiempo;
  }
}

// The number is expected to stay within 0 to 9 (12 shows 9, -1 shows 0), and the life icon is
// drawn whatever the count.
TEST(HudTest, LivesShowBetweenZeroAndNine) {
  const struct {
    int vidas;
    const char* muestra;
  } casos[] = {{7, "7"}, {12, "9"}, {-1, "0"}, {0, "0"}};
  for (const auto& caso : casos) {
    LienzoGrabador lienzo;
    DatosMarcador d = Marcador();
    d.Vidas = caso.vidas;
    PintarMarcador(lienzo, d);
    EXPECT_TRUE(lienzo.Tiene("Draw vida 0 300,23"));
    EXPECT_TRUE(lienzo.Tiene(std::string("Text FontsGrandesAzul 300,25 ") + caso.muestra)) << caso.vidas;
  }
}

TEST(HudTest, TheStripPlacesEachShipAlongTheStage) {
  const struct {
    double x;
    int anchoMapa;
    int esperada;
  } casos[] = {
      // Halves round to even, as every real does here.
      {0, 4200, 13}, {2100, 4200, 65}, {4200, 4200, 118}, {9000, 4200, 118}, {-50, 4200, 12}, {500, 0, 13},
  };
  // Worked values: 2100 of 4200 gives 65, the end gives 118, and past the end also gives 118. -50
  // gives 12, and a zero-wide map gives 13.
  for (const auto& caso : casos) EXPECT_EQ(XPosicion(caso.x, caso.anchoMapa), caso.esperada) << caso.x;

  LienzoGrabador lienzo;
  DatosMarcador d = Marcador();
  d.desplazamiento = 40;
  d.naves = {NaveMarcador{"ana", 1, 4200, 0, 0, true}, NaveMarcador{"bob", 2, 2100, 0, 0, false}};
  PintarMarcador(lienzo, d);
  // 118 and 65 each shifted by the 40-pixel offset give 158 and 105.
  EXPECT_EQ(lienzo.Con("Draw PosNave"),
            (std::vector<std::string>{"Draw PosNave1 0 158,23", "Draw PosNave2 0 105,23"}))
      << "local and remote markers, shifted on a wide screen";
}

// Cell i is expected at x = 5 + 40 i, using its own pattern. Cell 2 sits at 85, cell 7 at 285 and
// cell 8 at 325 with pattern 0. With transparencies each of the nine backgrounds is drawn at alpha
// 150.
TEST(HudTest, TheBarDrawsEachCellOverItsBackgroundWithItsPattern) {
  DatosMarcador d = Marcador();
  d.patronesCeldas = {1, 0, 2, 0, 0, 0, 0, 3, 0};
  for (const bool transparencias : {true, false}) {
    LienzoGrabador lienzo;
    d.Transparencias = transparencias;
    PintarMarcador(lienzo, d);
    EXPECT_TRUE(lienzo.Tiene("Draw arma_speed 1 5,447"));
    EXPECT_TRUE(lienzo.Tiene("Draw arma_normal 2 85,447"));
    EXPECT_TRUE(lienzo.Tiene("Draw arma_option 3 285,447"));
    EXPECT_TRUE(lienzo.Tiene("Draw arma_shield 0 325,447"));
    EXPECT_TRUE(lienzo.Tiene(transparencias ? "DrawAlpha arma_fondo 3 285,447 44x32 150" : "Draw arma_fondo 3 285,447"));
    EXPECT_EQ(lienzo.Con("DrawAlpha arma_fondo").size(), transparencias ? 9u : 0u);
  }
}

TEST(HudTest, TheWeaponNameStageNameAndLevelAreCentredAsTheirBoxesSay) {
  LienzoGrabador lienzo;
  DatosMarcador d = Marcador();
  d.NomArma = "SPEED UP";  // 8 cells of 16: (208 - 128) / 2 = 40
  PintarMarcador(lienzo, d);
  EXPECT_TRUE(lienzo.Tiene("Text FontsGrandesAzul 431,461 SPEED UP"));
  // The stage name is expected in capitals and the level as two digits.
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesAzul 173,27 CAVERNAS"));
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesAzul 339,27 NIVEL:01"));
}

// Speed 3 gives three segments 4 pixels apart, with patterns 0 to 2. A held speed gives the single
// locked bar instead.
TEST(HudTest, TheSpeedBarHasOneSegmentPerUnitUnlessAnEventHoldsTheSpeed) {
  LienzoGrabador lienzo;
  DatosMarcador d = Marcador();
  d.VelocidadScroll = 3;
  PintarMarcador(lienzo, d);
  EXPECT_EQ(lienzo.Con("Draw BarraVelocidad"),
            (std::vector<std::string>{"Draw BarraVelocidad 0 434,23", "Draw BarraVelocidad 1 438,23",
                                      "Draw BarraVelocidad 2 442,23"}));

  LienzoGrabador bloqueada;
  d.velocidadBloqueada = true;
  PintarMarcador(bloqueada, d);
  EXPECT_EQ(bloqueada.Con("Draw BarraVelocidad"), (std::vector<std::string>{"Draw BarraVelocidadBloqueada 0 434,23"}));
}

TEST(HudTest, OnlineRowsRiseFromTheBottomWithTheirColoursAndRemoteNamesOverTheirShips) {
  LienzoGrabador lienzo;
  DatosMarcador d = Marcador();
  d.naves = {NaveMarcador{"ana", 1, 100, 200, 500, true, true, true, true},
             NaveMarcador{"roberto_largo", 2, 300, 220, 40, false, true, true, true},
             NaveMarcador{"carla", 3, 0, 0, 7, false, false, false, false}};
  DatosPantalla p;
  p.conectado = true;
  p.mundoX = -50;
  PintarSobreSprites(lienzo, d, p);
  // Three rows: 480 - 36 - 25 = 419, then 431 and 443 (the lowest is H - 25 - 12).
  // The flag's top-left 28 x 16 pixels, squeezed into 20 x 10.
  EXPECT_TRUE(lienzo.Tiene("DrawPart Pais1 0 0,0 28x16 480,417 20x10"));
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesAzul 496,419 ANA"));
  // Scores are shown as seven digits.
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesAzul 576,419 0000500"));
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesVerde 496,431 ROBERTO_L")) << "nine letters";
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesRojo 496,443 CARLA")) << "a ship without the stage";
  // Over the remote ship in play: 300 - 50 + (32 - 8 x 13) / 2 = 214, 220 - 10.
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesVerde 214,210 roberto_largo"));
  EXPECT_EQ(lienzo.Con("Text FontsPequesVerde").size(), 3u) << "no name over the local ship";

  LienzoGrabador offline;
  p.conectado = false;
  PintarSobreSprites(offline, d, p);
  // With no connection, none of the flags are drawn.
  EXPECT_TRUE(offline.Con("DrawPart Pais").empty());
}

// The lobby writes, in green whatever the row colour, the name of each other ship still in play.
TEST(HudTest, TheLobbyNamesOnlyTheOtherShipsStillPlaying) {
  const struct {
    NaveMarcador nave;
    const char* esperado;  // empty: no name
  } casos[] = {
      {NaveMarcador{"bea", 2, 300, 220, 0, false, true, true, true}, "Text FontsPequesVerde 234,110 bea"},
      {NaveMarcador{"sin_fase", 2, 300, 220, 0, false, false, true, true}, "Text FontsPequesVerde 214,110 sin_fase"},
      {NaveMarcador{"ana", 1, 300, 220, 0, true, true, true, true}, ""},   // the local ship
      {NaveMarcador{"leo", 3, 300, 220, 0, false, true, false, true}, ""},  // back in the lobby
      {NaveMarcador{"eva", 4, 300, 220, 0, false, true, true, false}, ""},  // dying
  };
  for (const auto& c : casos) {
    LienzoGrabador lienzo;
    // 300 - 70 + (32 - 8 x 3) / 2 = 234 (214 for eight letters); 220 - 100 - 10 = 110.
    PintarNombresLobby(lienzo, {c.nave}, -70, -100);
    // An empty expected string means no call at all.
    const std::vector<std::string> esperado =
        *c.esperado != 0 ? std::vector<std::string>{c.esperado} : std::vector<std::string>{};
    EXPECT_EQ(lienzo.llamadas, esperado) << c.nave.Nombre;
  }
}

// Each state picture is drawn alone. Counters and the guide line appear only when asked for.
TEST(HudTest, ThePlayScreenAddsTheStatePicturesCountersAndGuideLine) {
  const struct {
    bool entrando, gameOver, timeOver;
    const char* imagen;
  } casos[] = {
      {true, false, false, "Draw Start 0 280,232"},
      {false, true, false, "Draw GameOver 0 260,232"},
      {false, true, true, "Draw TimeOver 0 260,232"},
  };
  for (const auto& caso : casos) {
    LienzoGrabador lienzo;
    DatosPantalla p;
    p.entrando = caso.entrando;
    p.gameOver = caso.gameOver;
    p.timeOver = caso.timeOver;
    PintarSobreSprites(lienzo, Marcador(), p);
    EXPECT_TRUE(lienzo.Tiene(caso.imagen)) << caso.imagen;
    EXPECT_EQ(lienzo.Con("Draw Start").size() + lienzo.Con("Draw GameOver").size() + lienzo.Con("Draw TimeOver").size(), 1u);
    EXPECT_TRUE(lienzo.Con("Text FontsPequesAzul 575,27").empty()) << "no counters unless asked";
    EXPECT_TRUE(lienzo.Con("Line").empty());
  }

  LienzoGrabador lienzo;
  DatosPantalla p;
  p.fps = 66;
  p.sprites = 123;
  p.Corte43 = true;
  DatosMarcador d = Marcador();
  d.desplazamiento = 40;
  PintarSobreSprites(lienzo, d, p);
  // The counters sit at y 27, FPS at x 615 and SPR at x 546, even with the 40-pixel offset.
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesAzul 615,27 FPS:66"));
  EXPECT_TRUE(lienzo.Tiene("Text FontsPequesAzul 546,27 SPR:123"));
  EXPECT_TRUE(lienzo.Tiene("Line 640,0 640,480 16776960")) << "the guide line is not shifted";
}

}  // namespace
}  // namespace vantrix::program

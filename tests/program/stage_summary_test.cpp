/*
 * Tests the end-of-stage summary. ConstruirResumen reads the ships from a fake player list and
 * fills the fixed table of rows that Filas returns. It also sets the stage result and the medals
 * and moves the shell toward the lobby. PintarResumen and PintarMedallas then draw that table on a
 * recording screen and a canvas. The fixture hands StageSummary one shared set of fakes, so each
 * test builds the summary first and draws it after. Expected positions are offsets from the chat
 * display's corner set in the skin.
 */
#include "program/stage_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "game_fixture.h"
#include "shell/ranking.h"
#include "shell/skin_records.h"

namespace vantrix::program::testing {
namespace {

using shell::EstadoJuego;
using shell::TEstadoFinNivel;

// Ships kept by the test; the list sorts with the game's ranking.
class JugadoresFalsos final : public shell::Players {
 public:
  // Each added ship is marked finished and already in the lobby chat, so by default it holds
  // nothing back. Its reference stays valid because a deque never moves its stored elements on
  // emplace_back, and the list keeps pointers into it.
  shell::DatosNave& Agregar(std::string nombre, std::int64_t puntosFase, TEstadoFinNivel fin, std::int16_t indice,
                            bool local = false) {
    shell::DatosNave& nave = naves.emplace_back();
    nave.Nombre = std::move(nombre);
    nave.PuntosFase = puntosFase;
    nave.EstFinNivel = fin;
    nave.Indice = indice;
    nave.Local = local;
    nave.Estado = EstadoJuego::ejChat;
    nave.HeAcabado = true;
    lista.push_back(&nave);
    return nave;
  }
  // Takes the ship out of the list only. It stays in the deque, so a row that still points at it
  // reads its last values.
  void Quitar(const shell::DatosNave& nave) { std::erase(lista, &nave); }

  // Precondition: the list is not empty. The local player is whichever ship sorts first.
  shell::DatosNave& JugadorLocal() override { return *lista.front(); }
  std::vector<shell::DatosNave*> ListaJugadores() override { return lista; }
  const shell::DatosNave* JugadorVisto() const override { return nullptr; }
  // The stable sort keeps the adding order between ships that the ranking rule puts level.
  void Ordenar(bool porFase) override { std::stable_sort(lista.begin(), lista.end(), shell::AntesEnRanking{porFase}); }
  void ReiniciarJugador(bool, bool) override {}
  void MostrarJugador(bool) override {}
  void Adelantar(double) override {}
  void PintarPantallaJuego(bool) override {}
  void PintarNombresRemotos() override {}

  std::deque<shell::DatosNave> naves;
  std::vector<shell::DatosNave*> lista;
};

// Makes a 6 by 6 square of one colour, so a medal drawn from it shows as a solid patch that a
// single pixel can sample.
platform::SurfacePtr Cuadro(Uint8 r, Uint8 g, Uint8 b) {
  platform::SurfacePtr superficie(SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(superficie.get(), nullptr, SDL_MapRGB(superficie->format, r, g, b));
  return superficie;
}

class ResumenTest : public ::testing::Test {
 protected:
  static constexpr int kX = 100;  // the chat display's corner
  static constexpr int kY = 50;

  // The two images are keyed by the names the summary draws medals from: red for the medal and
  // blue for the online medal. The state starts as a game in progress with the chat panel open,
  // which the build is expected to undo.
  ResumenTest() {
    skin.chat_display.x = kX;
    skin.chat_display.y = kY;
    imagenes.add("Medalla", Cuadro(255, 0, 0));
    imagenes.add("Medalla-Online", Cuadro(0, 0, 255));
    estado.PartidaIniciada = true;
    estado.EstadoJuego = EstadoJuego::ejPasarChat;
    chat.panel = true;
  }

  // Returns the text drawn on the fake screen. When it is missing, the expectation fails and an
  // empty record comes back, so the test keeps running instead of dereferencing null.
  const PantallaFalsa::Escrito& Escrito(std::string_view texto) {
    const PantallaFalsa::Escrito* escrito = pantalla.Buscar(texto);
    EXPECT_NE(escrito, nullptr) << texto;
    static const PantallaFalsa::Escrito kNada{};
    return escrito != nullptr ? *escrito : kNada;
  }

  JugadoresFalsos jugadores;
  shell::ShellState estado;
  GameVariables v;
  ChatFalso chat;
  vantrix::testing::FakeSound sonido;
  PantallaFalsa pantalla;
  platform::ImageList imagenes;
  shell::TSkin skin;
  language::Texts textos;
  // Declared last so that every fake it holds by reference is built before it.
  StageSummary resumen{StageSummary::Piezas{jugadores, estado, v, chat, sonido, pantalla, imagenes, skin, textos}};
};

bool MismoColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
constexpr SDL_Color kLima{0, 255, 0, 255};
constexpr SDL_Color kGris{128, 128, 128, 255};

// A lone local offline player who completed with points gets the medal but not the online medal.
// The two-word name is cut to its first word, and the remaining rows stay empty placeholders.
TEST_F(ResumenTest, SingleOfflinePlayerWhoCompletedGetsTheMedalAndTheTitle) {
  jugadores.Agregar("Francisco Javier", 1200, TEstadoFinNivel::efnCompletado, 0, true);
  resumen.ConstruirResumen();

  const TCadenaFin& primera = resumen.Filas()[0];
  EXPECT_EQ(primera.Jugador, "Francisco");
  EXPECT_EQ(primera.Puntos, 1200);
  EXPECT_TRUE(primera.Medalla);
  EXPECT_FALSE(primera.MedallaOnline);
  EXPECT_TRUE(primera.Local);
  for (std::size_t i = 1; i < StageSummary::kFilas; ++i) {
    EXPECT_EQ(resumen.Filas()[i].Jugador, "---------");
    EXPECT_EQ(resumen.Filas()[i].EstadoFin, TEstadoFinNivel::efnNada);
  }
  // Besides the rows, the build sets the stage result, shows the summary chat, ends the game,
  // closes the chat panel, clears each ship's finished mark and starts the chat music.
  EXPECT_EQ(v.EstadoFinNivel, TEstadoFinNivel::efnCompletado);
  EXPECT_TRUE(v.VerChatResumen);
  EXPECT_FALSE(estado.PartidaIniciada);
  EXPECT_FALSE(chat.panel);
  EXPECT_FALSE(jugadores.naves.front().HeAcabado);
  EXPECT_NE(std::find(sonido.llamadas.begin(), sonido.llamadas.end(), "ReproducirMusica(Chat,-1,500)"),
            sonido.llamadas.end());

  resumen.PintarResumen();
  const std::string& titulo = textos.Mensaje("m91");
  const PantallaFalsa::Escrito& escritoTitulo = Escrito(titulo);
  // The title is centred in 472 pixels at 8 pixels a character, 10 in from the corner. For
  // example, a 20-character title starts at 10 + (472 - 160) / 2 = 166.
  EXPECT_EQ(escritoTitulo.x, kX + 10 + (472 - static_cast<int>(titulo.size()) * 8) / 2);
  EXPECT_EQ(escritoTitulo.y, kY + 9);
  EXPECT_TRUE(MismoColor(escritoTitulo.color, kLima));
  const PantallaFalsa::Escrito& puntos = Escrito("001200");
  EXPECT_EQ(puntos.x, kX + 208);  // right-aligned at the column's end
  // Row 1 sits 35 below the corner plus 7 for the text, and rows stand 35 apart. So the fourth row
  // of a column is at 35 * 4 + 7.
  EXPECT_EQ(puntos.y, kY + 35 + 7);
  EXPECT_TRUE(MismoColor(puntos.color, kLima));
  // Row 8 is the right column's last: place, name and points at their x, in grey.
  const PantallaFalsa::Escrito& octavo = Escrito("8º");
  EXPECT_EQ(octavo.x, kX + 263);
  EXPECT_EQ(octavo.y, kY + 35 * 4 + 7);
  EXPECT_TRUE(MismoColor(octavo.color, kGris));
  // The right column's points end at x 453, 245 to the right of the left column's 208.
  EXPECT_EQ(Escrito("000000").x, kX + 453);
}

// Each case lists ship points and results in adding order. The stage result is completed when any
// ship completed, otherwise aborted wins over failed. The first row's medal needs a leader who
// completed with more than 0 points, and here the online medal shows only where two ships
// completed.
TEST_F(ResumenTest, ResultAndMedalsFollowTheShipsResults) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<std::int64_t, TEstadoFinNivel>> naves;
    TEstadoFinNivel resultado;
    bool medalla1;
    bool online1;
  };
  const Caso casos[] = {
      {"leader with 0 points", {{0, TEstadoFinNivel::efnCompletado}, {0, TEstadoFinNivel::efnCompletado}},
       TEstadoFinNivel::efnCompletado, false, false},
      {"two completed", {{50, TEstadoFinNivel::efnCompletado}, {10, TEstadoFinNivel::efnCompletado}},
       TEstadoFinNivel::efnCompletado, true, true},
      {"aborted and failed", {{50, TEstadoFinNivel::efnAbortado}, {10, TEstadoFinNivel::efnFallado}},
       TEstadoFinNivel::efnAbortado, false, false},
      {"completed and aborted", {{50, TEstadoFinNivel::efnAbortado}, {10, TEstadoFinNivel::efnCompletado}},
       TEstadoFinNivel::efnCompletado, false, false},
      {"all failed", {{50, TEstadoFinNivel::efnFallado}}, TEstadoFinNivel::efnFallado, false, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Both containers are cleared together so the list holds no pointer into erased ships.
    jugadores.naves.clear();
    jugadores.lista.clear();
    std::int16_t indice = 1;
    for (const auto& [puntos, fin] : caso.naves) {
      jugadores.Agregar("p" + std::to_string(indice), puntos, fin, indice);
      ++indice;
    }
    resumen.ConstruirResumen();
    EXPECT_EQ(v.EstadoFinNivel, caso.resultado);
    EXPECT_EQ(resumen.Filas()[0].Medalla, caso.medalla1);
    EXPECT_EQ(resumen.Filas()[0].MedallaOnline, caso.online1);
  }
}

// A remote ship still passing into the stage, playing it or ending it stops the build. There is no
// summary chat, the game stays started and the rows stay placeholders.
TEST_F(ResumenTest, ShipsStillInTheStageOrItsEndHoldTheSummaryBack) {
  jugadores.Agregar("local", 100, TEstadoFinNivel::efnCompletado, 1, true);
  shell::DatosNave& remota = jugadores.Agregar("remote", 500, TEstadoFinNivel::efnFallado, 2);
  for (const EstadoJuego jugando : {EstadoJuego::ejPasarFase, EstadoJuego::ejFase, EstadoJuego::ejFinFase}) {
    remota.Estado = jugando;
    resumen.ConstruirResumen();
    EXPECT_FALSE(v.VerChatResumen);
    EXPECT_TRUE(estado.PartidaIniciada);
    EXPECT_EQ(resumen.Filas()[0].Jugador, "---------");
  }
  // Once that ship is back in the chat, the build runs and ranks by points, so the remote 500
  // comes above the local 100.
  remota.Estado = EstadoJuego::ejChat;
  resumen.ConstruirResumen();
  EXPECT_TRUE(v.VerChatResumen);
  EXPECT_EQ(resumen.Filas()[0].Jugador, "remote");
  EXPECT_EQ(resumen.Filas()[1].Jugador, "local");
}

// Chat and the passage into chat are left as they are. Any other state, here the menu, is moved to
// the passage into chat.
TEST_F(ResumenTest, TheBuildEntersTheLobbyOnlyFromOutsideIt) {
  jugadores.Agregar("a", 1, TEstadoFinNivel::efnFallado, 1);
  const std::pair<EstadoJuego, EstadoJuego> casos[] = {
      {EstadoJuego::ejChat, EstadoJuego::ejChat},
      {EstadoJuego::ejPasarChat, EstadoJuego::ejPasarChat},
      {EstadoJuego::ejMenu, EstadoJuego::ejPasarChat},
  };
  for (const auto& [antes, despues] : casos) {
    estado.EstadoJuego = antes;
    resumen.ConstruirResumen();
    EXPECT_EQ(estado.EstadoJuego, despues);
  }
}

// The build fixes which ship each row belongs to. Painting then rereads the points from ships
// still in the list, while the row of a removed ship keeps the points it had when built.
TEST_F(ResumenTest, RowsFollowTheirShipsUntilTheyLeave) {
  shell::DatosNave& sigue = jugadores.Agregar("stays", 300, TEstadoFinNivel::efnCompletado, 1);
  shell::DatosNave& sale = jugadores.Agregar("leaves", 200, TEstadoFinNivel::efnCompletado, 2);
  resumen.ConstruirResumen();
  sigue.PuntosFase = -50;
  sale.PuntosFase = 999;
  jugadores.Quitar(sale);
  resumen.PintarResumen();
  EXPECT_EQ(resumen.Filas()[0].Puntos, -50);
  EXPECT_FALSE(resumen.Filas()[0].Medalla);  // no medal below 1 point
  EXPECT_EQ(resumen.Filas()[1].Puntos, 200);
  // Negative points print with the sign ahead of six zero-padded digits.
  EXPECT_NE(pantalla.Buscar("-000050"), nullptr);
}

// A nonzero PosChat and a minimised window each make PintarResumen draw nothing.
TEST_F(ResumenTest, NothingIsDrawnWhileTheDisplayIsClosingOrTheWindowMinimised) {
  jugadores.Agregar("a", 1, TEstadoFinNivel::efnCompletado, 1);
  resumen.ConstruirResumen();
  v.PosChat = 3;
  resumen.PintarResumen();
  v.PosChat = 0;
  estado.Minimizado = true;
  resumen.PintarResumen();
  EXPECT_TRUE(pantalla.escritos.empty());
}

TEST_F(ResumenTest, MedalsAreDrawnBesideTheirRows) {
  jugadores.Agregar("first", 500, TEstadoFinNivel::efnCompletado, 1);
  // Points 98 down to 95 rank these four below the first ship at 500, filling rows 2 to 5.
  for (std::int16_t i = 2; i <= 5; ++i) jugadores.Agregar("p" + std::to_string(i), 100 - i, TEstadoFinNivel::efnCompletado, i);
  resumen.ConstruirResumen();
  // The canvas is cleared to 0 first, so a 0 read back means nothing was drawn there.
  pantalla.Canvas().fill(0);
  resumen.PintarMedallas();
  const platform::PixelImage pixeles = pantalla.Canvas().readPixels();
  // Masks off the alpha byte and compares only red, green and blue. Samples at +2, +2 fall inside
  // the 6-pixel square drawn 4 below the row's top.
  auto rgb = [&pixeles](int x, int y) { return pixeles.at(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(rgb(kX + 213 + 2, kY + 35 + 4 + 2), 0xFF0000u);  // row 1's medal
  EXPECT_EQ(rgb(kX + 233 + 2, kY + 35 + 4 + 2), 0x0000FFu);  // and its online medal
  EXPECT_EQ(rgb(kX + 233 + 2, kY + 70 + 4 + 2), 0u);         // row 2 has none
  EXPECT_EQ(rgb(kX + 458 + 2, kY + 35 + 4 + 2), 0xFF0000u);  // row 5, the right column's first
}

}  // namespace
}  // namespace vantrix::program::testing

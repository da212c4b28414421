/*
 * Builds and draws the end-of-stage summary shown with the chat. ConstruirResumen waits until no
 * ship is still playing, then sorts the players by stage, fills the fixed rows with name, stage
 * points, medal and result, settles the overall result and moves the game to the chat.
 * PintarResumen refreshes those rows each frame from the players still listed and draws a centred
 * title and two columns of rows; PintarMedallas draws medals at the same row heights. Rows find
 * their player again by Indice, so a player who left keeps its last values.
 */
#include "program/stage_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "language/texts.h"
#include "platform/canvas.h"
#include "platform/image_list.h"
#include "program/game.h"
#include "shell/log/log.h"
#include "shell/ranking.h"
#include "shell/shell_state.h"
#include "shell/skin_records.h"
#include "sound/sound.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;
using shell::TEstadoFinNivel;

constexpr int kFadeMusicaMs = 500;
// Names are cut to 9 characters, not bytes.
constexpr std::size_t kLargoNombre = 9;
// The title is centred in this width.
constexpr int kAnchoTitulo = 472;
constexpr int kPuntosTitulo = 16;
constexpr int kPuntosFilas = 13;
// Row r is drawn kAltoFila * (r + 1) below the origin, plus a small offset.
constexpr int kAltoFila = 35;

struct Columna {
  int puesto;
  int nombre;
  int finPuntos;  // the points end here
  int medalla;
};
// The left and right columns' x offsets; the left one holds rows 1 to kFilas / 2, the right one
// the rest.
constexpr Columna kColumnas[] = {{18, 48, 208, 213}, {263, 293, 453, 458}};
// The online medal sits only beside the left column, for its top row.
constexpr int kXMedallaOnline = 233;

SDL_Color ColorFin(TEstadoFinNivel estado) {
  switch (estado) {
    case TEstadoFinNivel::efnCompletado:
      return {0, 255, 0, 255};
    case TEstadoFinNivel::efnFallado:
      return {255, 0, 0, 255};
    case TEstadoFinNivel::efnAbortado:
      return {255, 255, 0, 255};
    case TEstadoFinNivel::efnNada:
      break;
  }
  // efnNada and any other value draw grey.
  return {128, 128, 128, 255};
}

const char* ClaveTitulo(TEstadoFinNivel estado) {
  switch (estado) {
    case TEstadoFinNivel::efnCompletado:
      return "m91";
    case TEstadoFinNivel::efnFallado:
      return "m92";
    case TEstadoFinNivel::efnAbortado:
      return "m93";
    case TEstadoFinNivel::efnNada:
      break;
  }
  // No key, so no title is drawn while the stage has no result.
  return nullptr;
}

platform::TextStyle Verdana(int puntos, bool negrita, bool cursiva, SDL_Color color) {
  platform::TextStyle estilo;
  estilo.family = "Verdana";
  estilo.points = puntos;
  estilo.bold = negrita;
  estilo.italic = cursiva;
  estilo.colour = color;
  return estilo;
}

// A null ship counts as not playing.
bool Jugando(const shell::DatosNave* nave) {
  // The time bonus and the fly-off (ejFinFase) still decide the ship's result.
  return nave != nullptr && (nave->Estado == EstadoJuego::ejPasarFase || nave->Estado == EstadoJuego::ejFase ||
                             nave->Estado == EstadoJuego::ejFinFase);
}

bool MedallaDe(const shell::DatosNave& nave) {
  // A completed stage with 0 points gives no medal.
  return nave.EstFinNivel == TEstadoFinNivel::efnCompletado && nave.PuntosFase > 0;
}

// The first `caracteres` characters of UTF-8 text, never half a character.
std::string Cortar(const std::string& texto, std::size_t caracteres) {
  std::size_t contados = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character; all others start one.
    const bool empiezaCaracter = (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80;
    // It returns at the start of character caracteres + 1, so a name of 12 characters is cut
    // before its 10th; shorter text comes back whole.
    if (empiezaCaracter && contados++ == caracteres) return texto.substr(0, i);
  }
  return texto;
}

std::int32_t PuntosFila(std::int64_t puntos) {
  // Stage points outside the int32 range show as its limit.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(puntos, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string FormatoPuntos(std::int64_t puntos) {
  char texto[32];
  // The absolute value is padded to six digits and the sign goes in front: -42 gives "-000042",
  // 1234567 gives "1234567".
  std::snprintf(texto, sizeof texto, "%06lld", static_cast<long long>(std::llabs(puntos)));
  return (puntos < 0 ? "-" : "") + std::string(texto);
}

bool StageSummary::AlguienJugando() {
  const std::vector<shell::DatosNave*> naves = p_.jugadores.ListaJugadores();
  return std::any_of(naves.begin(), naves.end(), Jugando);
}

void StageSummary::ConstruirResumen() {
  // While any ship still plays this returns at once, so it can be called every tick.
  if (AlguienJugando()) return;
  p_.sonido.ReproducirMusica("Chat", -1, kFadeMusicaMs);
  p_.v.VerChatResumen = true;
  // Sorting by stage first makes the row order the stage ranking.
  p_.jugadores.Ordenar(true);
  const std::vector<shell::DatosNave*> naves = p_.jugadores.ListaJugadores();
  TEstadoFinNivel resultado = TEstadoFinNivel::efnFallado;
  // Every row is rewritten; rows past the number of ships get an empty default row.
  for (std::size_t i = 0; i < filas_.size(); ++i) {
    TCadenaFin fila;
    if (i < naves.size() && naves[i] != nullptr) {
      const shell::DatosNave& nave = *naves[i];
      fila.Jugador = Cortar(nave.Nombre, kLargoNombre);
      fila.Puntos = PuntosFila(nave.PuntosFase);
      fila.Medalla = MedallaDe(nave);
      // The online medal goes only to the top row with a medal, and only with more than one ship.
      fila.MedallaOnline = fila.Medalla && i == 0 && naves.size() > 1;
      fila.EstadoFin = nave.EstFinNivel;
      fila.Local = nave.Local;
      fila.IndiceJugador = nave.Indice;
      // Any completed ship makes the result completed; else any aborted one makes it aborted; else
      // it stays failed.
      if (nave.EstFinNivel == TEstadoFinNivel::efnCompletado) {
        resultado = TEstadoFinNivel::efnCompletado;
      } else if (resultado != TEstadoFinNivel::efnCompletado && nave.EstFinNivel == TEstadoFinNivel::efnAbortado) {
        resultado = TEstadoFinNivel::efnAbortado;
      }
    }
    filas_[i] = fila;
  }
  p_.v.EstadoFinNivel = resultado;
  for (shell::DatosNave* nave : naves) {
    if (nave != nullptr) nave->HeAcabado = false;
  }
  p_.estado.PartidaIniciada = false;
  p_.chat.MostrarPanel(false);
  // The state moves to the chat unless it is already there or on its way.
  if (p_.estado.EstadoJuego != EstadoJuego::ejChat && p_.estado.EstadoJuego != EstadoJuego::ejPasarChat) {
    p_.estado.EstadoJuego = EstadoJuego::ejPasarChat;
  }
}

void StageSummary::RefrescarFilas() {
  const std::vector<shell::DatosNave*> naves = p_.jugadores.ListaJugadores();
  for (TCadenaFin& fila : filas_) {
    // Empty rows have no player index and are skipped.
    if (fila.IndiceJugador <= 0) continue;
    const auto nave = std::find_if(naves.begin(), naves.end(), [&fila](const shell::DatosNave* n) {
      return n != nullptr && n->Indice == fila.IndiceJugador;
    });
    if (nave == naves.end()) continue;  // it left: the row keeps its last values
    fila.Puntos = PuntosFila((*nave)->PuntosFase);
    fila.Medalla = MedallaDe(**nave);
    fila.EstadoFin = (*nave)->EstFinNivel;
  }
}

SDL_Point StageSummary::Origen() const {
  // The skin's position is rounded, and the x moved to where the screen starts.
  return {static_cast<int>(std::lround(p_.skin.chat_display.x)) + p_.pantalla.Desplazamiento(),
          static_cast<int>(std::lround(p_.skin.chat_display.y))};
}

void StageSummary::PintarMedallas() {
  // As with the texts, medals show only when PosChat is 0.
  if (p_.v.PosChat != 0) return;
  const platform::Picture* medalla = p_.imagenes.find("Medalla");
  const platform::Picture* medallaOnline = p_.imagenes.find("Medalla-Online");
  const SDL_Point origen = Origen();
  platform::Canvas& canvas = p_.pantalla.Canvas();
  auto dibujar = [&canvas](const platform::Picture* imagen, int x, int y) {
    // A missing picture, or one without patterns, is skipped.
    if (imagen != nullptr && imagen->patternCount() > 0) canvas.draw(*imagen, 0, x, y);
  };
  for (int r = 0; r < kFilas / 2; ++r) {
    const int y = origen.y + kAltoFila * (r + 1) + 4;
    const TCadenaFin& izquierda = filas_[static_cast<std::size_t>(r)];
    const TCadenaFin& derecha = filas_[static_cast<std::size_t>(r + kFilas / 2)];
    if (izquierda.Medalla) dibujar(medalla, origen.x + kColumnas[0].medalla, y);
    if (izquierda.MedallaOnline) dibujar(medallaOnline, origen.x + kXMedallaOnline, y);
    if (derecha.Medalla) dibujar(medalla, origen.x + kColumnas[1].medalla, y);
  }
}

void StageSummary::PintarResumen() {
  RefrescarFilas();
  // The rows are refreshed even when nothing is drawn.
  if (p_.estado.Minimizado || p_.v.PosChat != 0) return;
  const SDL_Point origen = Origen();
  shell::ConRegistro("ERROR al pintar el resumen", [this, origen] { PintarTextos(origen.x, origen.y); });
}

void StageSummary::PintarTextos(int x, int y) {
  if (const char* clave = ClaveTitulo(p_.v.EstadoFinNivel)) {
    const platform::TextStyle estilo = Verdana(kPuntosTitulo, true, false, ColorFin(p_.v.EstadoFinNivel));
    const std::string& titulo = p_.textos.Mensaje(clave);
    const int ancho = p_.pantalla.MedirTexto(estilo, titulo).x;
    // Centred in kAnchoTitulo: a title 200 wide starts at x + 10 + 136.
    p_.pantalla.EscribirTexto(estilo, titulo, x + 10 + (kAnchoTitulo - ancho) / 2, y + 9);
  }
  for (int r = 0; r < kFilas / 2; ++r) {
    const int yFila = y + kAltoFila * (r + 1) + 7;
    PintarFila(filas_[static_cast<std::size_t>(r)], r + 1, x, yFila);
    PintarFila(filas_[static_cast<std::size_t>(r + kFilas / 2)], r + 1 + kFilas / 2, x, yFila);
  }
}

void StageSummary::PintarFila(const TCadenaFin& fila, int numero, int x, int y) {
  // Numbers 1 to kFilas / 2 use the left column, the rest the right.
  const Columna& columna = kColumnas[numero <= kFilas / 2 ? 0 : 1];
  // The local player's row is written in italics, coloured by its result.
  const platform::TextStyle estilo = Verdana(kPuntosFilas, false, fila.Local, ColorFin(fila.EstadoFin));
  p_.pantalla.EscribirTexto(estilo, std::to_string(numero) + "º", x + columna.puesto, y);
  p_.pantalla.EscribirTexto(estilo, fila.Jugador, x + columna.nombre, y);
  // Points are right-aligned, ending at finPuntos.
  p_.pantalla.EscribirTexto(estilo, FormatoPuntos(fila.Puntos), x + columna.finPuntos, y, platform::TextAlign::Right);
}

}  // namespace vantrix::program

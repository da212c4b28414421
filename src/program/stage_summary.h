#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "program/game_ports.h"
#include "shell/players.h"

namespace vantrix::platform {
class ImageList;
}
namespace vantrix::language {
class Texts;
}
namespace vantrix::shell {
struct ShellState;
struct TSkin;
}  // namespace vantrix::shell
namespace vantrix::sound {
class Sound;
}

// The main window's end-of-stage summary (`ConstruirResumen`, `PintarResumen` and the medals): the
// ranking of up to eight ships by the stage just played, the mission's result and the medals, shown by
// the lobby in place of the chat display.
namespace vantrix::program {

struct GameVariables;

// `TCadenaFin`: one row of the summary.
struct TCadenaFin {
  std::string Jugador = "---------";  // the first 9 characters of the name
  std::int32_t Puntos = 0;            // the stage score
  bool Medalla = false;               // completed with points
  bool MedallaOnline = false;         // and first of more than one ship
  shell::TEstadoFinNivel EstadoFin = shell::TEstadoFinNivel::efnNada;
  bool Local = false;
  std::int16_t IndiceJugador = 0;  // the ship's slot; 0 for an empty row
};

class StageSummary final : public Summary {
 public:
  static constexpr int kFilas = 8;

  struct Piezas {
    shell::Players& jugadores;
    shell::ShellState& estado;
    GameVariables& v;
    ChatJuego& chat;
    sound::Sound& sonido;
    PantallaJuego& pantalla;
    const platform::ImageList& imagenes;
    const shell::TSkin& skin;
    const language::Texts& textos;
  };

  explicit StageSummary(Piezas piezas) : p_(piezas) {}

  // Builds the summary unless a ship is still in the stage (playing it, or in its end: the time bonus
  // and the fly-off), so the last ship to come back is the one that builds it.
  void ConstruirResumen() override;
  void PintarMedallas() override;
  void PintarResumen() override;

  // Rows 1 to 8 at 0 to 7 (FilasResumen).
  const std::array<TCadenaFin, kFilas>& Filas() const { return filas_; }

 private:
  bool AlguienJugando();
  void RefrescarFilas();
  void PintarTextos(int x, int y);
  void PintarFila(const TCadenaFin& fila, int numero, int x, int y);
  // The chat display's top-left corner on the canvas.
  SDL_Point Origen() const;

  Piezas p_;
  std::array<TCadenaFin, kFilas> filas_{};
};

// "000000": at least six digits, a minus sign before them when negative.
std::string FormatoPuntos(std::int64_t puntos);

}  // namespace vantrix::program

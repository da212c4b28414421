#pragma once

#include <string_view>

// The lobby's rules as pure functions of what it shows: which buttons may be pressed, the stage
// selector's steps, the LEDs, the overlay's alpha and the LCD's scrolling.
namespace vantrix::program {

enum class Rol { Offline, Servidor, Master, Cliente };

// 0 available, 1 available after a yes/no question, 2 not available (`motivo` says why).
struct Disponibilidad {
  int valor = 0;
  std::string_view motivo;  // a "Mensajes" key when valor is 2
  bool operator==(const Disponibilidad&) const = default;
};

struct SituacionLobby {
  Rol rol = Rol::Offline;
  bool faseElegida = false;
  bool superada = false;           // the chosen entry is passed
  bool nivelInsuficiente = false;  // NivelMaximo is below its level
  bool heAcabado = false;          // the local ship has finished its game
  bool partidaIniciada = false;
  bool todosTienenFase = true;
  bool todosEnLobby = true;
};

Disponibilidad DisponibilidadJugar(const SituacionLobby& s);
Disponibilidad DisponibilidadSalir(const SituacionLobby& s);
Disponibilidad DisponibilidadFase(const SituacionLobby& s);

// The selector's next entry: 10 with Ctrl, 5 with Shift, else 1; past the end it wraps to 0 and
// below 0 to the last entry.
int PasoSelector(int indice, int total, bool abajo, bool ctrl, bool shift);

// A player's LED: 2 without the stage, 1 with it and not playing, 0 playing.
int FrameLed(bool tieneFase, bool jugando);

// The cockpit's alpha: its own, unless two or more ships play with the panel closed and no summary.
int AlphaCockpit(int alphaPropia, bool panelAbierto, bool verResumen, int jugadores);

// One tick of a scrolling LCD text: left by moveCount / 32 pixels; once the text's right end is more
// than `margen` past the box's left, it starts again at `reinicio`.
double ScrollLCD(double posicion, double moveCount, int anchoTexto, int margen, double reinicio);

// The chat display's frame: towards `cerrar` frames - 1, or 0, by moveCount / 64.
double AnimarPosChat(double posChat, double moveCount, int frames, bool cerrar);

}  // namespace vantrix::program

/*
 * Pure rules behind the lobby's buttons, stage selector, LEDs, overlay and animations: each
 * function turns a SituacionLobby or a few numbers into a result and keeps no state between calls.
 * The availability checks run in a fixed order, and the first one that fails decides which message
 * key comes back.
 */
#include "program/lobby_rules.h"

#include <algorithm>

namespace vantrix::program {

namespace {

constexpr double kMsPorPixelLCD = 32.0;
constexpr double kMsPorFrameChat = 64.0;
constexpr int kAlphaConJuegoDetras = 120;

// Only valor 2 carries a motivo; the free and ask-first results leave it empty.
constexpr Disponibilidad kLibre{0, {}};
constexpr Disponibilidad kPreguntar{1, {}};
Disponibilidad NoPorque(std::string_view motivo) { return {2, motivo}; }

bool EligeFases(Rol rol) { return rol != Rol::Cliente; }

}  // namespace

Disponibilidad DisponibilidadJugar(const SituacionLobby& s) {
  // A client checks in this order, so a client with no stage chosen and no game started gets
  // "m52", not "m53".
  if (s.rol == Rol::Cliente) {
    if (!s.faseElegida) return NoPorque("m52");
    if (s.superada) return NoPorque("m49");
    if (s.nivelInsuficiente) return NoPorque("m50");
    if (s.heAcabado) return NoPorque("m51");
    if (!s.partidaIniciada) return NoPorque("m53");
    return kLibre;
  }
  if (!s.faseElegida) return NoPorque("m48");
  if (s.superada) return NoPorque("m49");
  if (s.nivelInsuficiente) return NoPorque("m50");
  if (s.rol == Rol::Offline) return kLibre;
  if (s.heAcabado) return NoPorque("m51");
  return s.todosTienenFase ? kLibre : kPreguntar;
}

Disponibilidad DisponibilidadSalir(const SituacionLobby& s) {
  return s.rol == Rol::Servidor && !s.todosEnLobby ? kPreguntar : kLibre;
}

Disponibilidad DisponibilidadFase(const SituacionLobby& s) {
  if (s.rol == Rol::Offline) return kLibre;
  // A client never chooses stages, so its stage button is unavailable and no motivo is given.
  if (!EligeFases(s.rol)) return {2, {}};
  return s.todosEnLobby ? kLibre : kPreguntar;
}

int PasoSelector(int indice, int total, bool abajo, bool ctrl, bool shift) {
  if (total <= 0) return -1;
  const int paso = ctrl ? 10 : shift ? 5 : 1;
  const int siguiente = indice + (abajo ? paso : -paso);
  // Wrapping lands on the end rather than carrying the remainder: indice 8, total 10, Shift down
  // gives 13, which returns 0, not 3.
  if (siguiente >= total) return 0;
  if (siguiente < 0) return total - 1;
  return siguiente;
}

int FrameLed(bool tieneFase, bool jugando) {
  if (!tieneFase) return 2;
  return jugando ? 0 : 1;
}

int AlphaCockpit(int alphaPropia, bool panelAbierto, bool verResumen, int jugadores) {
  return panelAbierto || verResumen || jugadores < 2 ? alphaPropia : kAlphaConJuegoDetras;
}

double ScrollLCD(double posicion, double moveCount, int anchoTexto, int margen, double reinicio) {
  const double nueva = posicion - moveCount / kMsPorPixelLCD;
  return nueva < -(anchoTexto + margen) ? reinicio : nueva;
}

double AnimarPosChat(double posChat, double moveCount, int frames, bool cerrar) {
  const double paso = moveCount / kMsPorFrameChat;
  // With frames 0 or 1 the upper limit is 0, so the display stays on its first frame; moveCount 32
  // moves half a frame.
  const double ultimo = std::max(frames - 1, 0);
  return cerrar ? std::min(posChat + paso, ultimo) : std::max(posChat - paso, 0.0);
}

}  // namespace vantrix::program

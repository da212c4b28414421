#pragma once

#include "shell/players.h"

// `OrdenPuntosFase` and `OrdenPuntosPartida`: the one ranking of ListaJugadores, by stage score while a
// game is under way, else by game score, highest first; equal scores by name in plain byte order. A
// missing ship goes after every ship, so the order stays a strict weak ordering a sort can rely on.
namespace vantrix::shell {

// Negative when `a` ranks before `b`, positive when after, 0 when they rank alike.
int OrdenPuntosFase(const DatosNave* a, const DatosNave* b) noexcept;
int OrdenPuntosPartida(const DatosNave* a, const DatosNave* b) noexcept;

// `a` ranks strictly before `b`: the form std::stable_sort takes.
struct AntesEnRanking {
  bool porFase = true;
  bool operator()(const DatosNave* a, const DatosNave* b) const noexcept {
    return (porFase ? OrdenPuntosFase(a, b) : OrdenPuntosPartida(a, b)) < 0;
  }
};

}  // namespace vantrix::shell

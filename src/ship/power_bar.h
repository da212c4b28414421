#pragma once

#include <cstdint>
#include <string>

// The nine cells of the power-up bar: speed, missile, double (normal shots), up laser, diagonal,
// ripple, laser, option and shield (cells 1 to 9). Their levels live in the ship.
namespace vantrix::ship {

class TJugador;

inline constexpr int kBarCells = 9;

// The level of cell 1..9 and its top (`maxOptions` is the top of the option cell).
int CellLevel(const TJugador& jugador, int celda);
int CellTop(int celda, int maxOptions);
bool AtTop(const TJugador& jugador, int celda, int maxOptions);
// The caption of the cell's next level; empty at the top.
std::string CellCaption(const TJugador& jugador, int celda, int maxOptions);
// The HUD pattern of a cell: 1 when selected, plus 2 at the top.
int CellPattern(const TJugador& jugador, int celda, int maxOptions);
// 4 shots per option, 8 with the 8-way beam.
std::int16_t NormalShotLimit(int nivelNormal);

}  // namespace vantrix::ship

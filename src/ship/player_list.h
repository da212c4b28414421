#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/sprite_handle.h"

namespace vantrix::platform {
class SpriteEngine;
}

// ListaJugadores with TablaJugadores, JugadorLocal and JugadorVisto: every ship in the game in ranking
// order, the ship of each player slot, the local ship, and the ship the camera follows. Ships are kept
// by handle; a ship leaves when it is freed.
namespace vantrix::ship {

class TJugador;

class PlayerList {
 public:
  explicit PlayerList(platform::SpriteEngine& engine) : engine_(engine) {}

  void Add(TJugador& jugador);
  // Takes the ship out of the list and the table; the camera goes to the next ship if it followed it.
  void Remove(const TJugador& jugador);

  // The ships still in the engine, in ranking order.
  std::vector<TJugador*> Ships() const;
  std::size_t Size() const { return handles_.size(); }
  // By stage score (`porFase`, while a game is under way) or game score, highest first, equal scores by
  // name (OrdenPuntosFase, OrdenPuntosPartida).
  void Sort(bool porFase);

  TJugador* InTable(int indice) const;
  // The ship takes slot `indice` (its Indice) in TablaJugadores, leaving the one it had.
  void Reslot(TJugador& jugador, int indice);
  TJugador* JugadorLocal() const;
  TJugador* JugadorVisto() const;
  void SetJugadorVisto(TJugador* jugador);
  // The camera goes to the ship after `actual` in the list (to none when it is the only one).
  void PassCamera(const TJugador& actual);

 private:
  TJugador* Resolve(platform::SpriteHandle handle) const;

  platform::SpriteEngine& engine_;
  std::vector<platform::SpriteHandle> handles_;
  std::map<int, platform::SpriteHandle> tabla_;
  platform::SpriteHandle local_;
  platform::SpriteHandle visto_;
};

}  // namespace vantrix::ship

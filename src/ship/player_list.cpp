/*
 * Keeps the players as engine handles in three views: an ordered list for ranking and camera
 * passing, a table from Indice to handle, and the local and camera-holder handles. Every lookup
 * goes through the engine, so ships that are gone read as null and are skipped. Sort also drops
 * them from the list. Removing the camera holder first passes the camera to the next live ship in
 * list order.
 */
#include "ship/player_list.h"

#include <algorithm>

#include "platform/sprite_engine.h"
#include "shell/ranking.h"
#include "ship/player_ship.h"

namespace vantrix::ship {

TJugador* PlayerList::Resolve(platform::SpriteHandle handle) const {
  // Only TJugador handles are stored here, which this cast relies on.
  return static_cast<TJugador*>(engine_.get(handle));
}

void PlayerList::Add(TJugador& jugador) {
  handles_.push_back(jugador.handle());
  // A later ship with the same Indice takes that slot; the earlier one stays in the list.
  tabla_[jugador.Indice] = jugador.handle();
  if (jugador.Local) local_ = jugador.handle();
}

void PlayerList::Remove(const TJugador& jugador) {
  const platform::SpriteHandle handle = jugador.handle();
  // The camera moves on before the ship leaves the list, because PassCamera finds its position
  // there.
  if (visto_ == handle) PassCamera(jugador);
  std::erase(handles_, handle);
  // Erased by handle, so every slot pointing at the ship goes.
  std::erase_if(tabla_, [&](const auto& entrada) { return entrada.second == handle; });
  if (local_ == handle) local_ = {};
}

std::vector<TJugador*> PlayerList::Ships() const {
  std::vector<TJugador*> lista;
  lista.reserve(handles_.size());
  for (const platform::SpriteHandle handle : handles_) {
    if (TJugador* jugador = Resolve(handle)) lista.push_back(jugador);
  }
  return lista;
}

void PlayerList::Sort(bool porFase) {
  // Dead handles are dropped first, so the comparator never gets null.
  std::erase_if(handles_, [this](platform::SpriteHandle handle) { return Resolve(handle) == nullptr; });
  const shell::AntesEnRanking antes{porFase};
  // stable_sort keeps the current order of ships the ranking comparator rates equal.
  std::stable_sort(handles_.begin(), handles_.end(), [&](platform::SpriteHandle a, platform::SpriteHandle b) {
    return antes(Resolve(a), Resolve(b));
  });
}

TJugador* PlayerList::InTable(int indice) const {
  const auto entrada = tabla_.find(indice);
  return entrada == tabla_.end() ? nullptr : Resolve(entrada->second);
}

void PlayerList::Reslot(TJugador& jugador, int indice) {
  const platform::SpriteHandle handle = jugador.handle();
  // The old slot is cleared first; a ship already at indice loses its slot in the table but stays
  // in the list.
  std::erase_if(tabla_, [&](const auto& entrada) { return entrada.second == handle; });
  jugador.Indice = static_cast<std::int16_t>(indice);
  tabla_[indice] = handle;
}

TJugador* PlayerList::JugadorLocal() const { return Resolve(local_); }

TJugador* PlayerList::JugadorVisto() const { return Resolve(visto_); }

void PlayerList::SetJugadorVisto(TJugador* jugador) {
  // The old holder loses TengoScroll before the new one gets it, so at most one holds it; null
  // leaves no holder.
  if (TJugador* anterior = JugadorVisto()) anterior->TengoScroll = false;
  visto_ = jugador != nullptr ? jugador->handle() : platform::SpriteHandle{};
  if (jugador != nullptr) jugador->TengoScroll = true;
}

void PlayerList::PassCamera(const TJugador& actual) {
  const auto posicion = std::find(handles_.begin(), handles_.end(), actual.handle());
  TJugador* siguiente = nullptr;
  if (posicion != handles_.end()) {
    // Walks forward with wraparound: with four ships and the current at position 3 it tries 0, 1,
    // then 2. If none resolves, or the ship is not in the list, nobody gets the camera.
    for (std::size_t paso = 1; paso < handles_.size() && siguiente == nullptr; ++paso) {
      const auto indice = (static_cast<std::size_t>(posicion - handles_.begin()) + paso) % handles_.size();
      siguiente = Resolve(handles_[indice]);
    }
  }
  SetJugadorVisto(siguiente);
}

}  // namespace vantrix::ship

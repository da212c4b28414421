#include "program/watched_ship.h"

#include <vector>

#include "ship/player_list.h"
#include "ship/player_ship.h"

namespace vantrix::program {

void CambiarJugadorVisto(ship::PlayerList& lista, bool siguiente) {
  const std::vector<ship::TJugador*> naves = lista.Ships();
  if (naves.size() <= 1) {
    lista.SetJugadorVisto(naves.empty() ? nullptr : naves.front());
    return;
  }
  const int n = static_cast<int>(naves.size());
  int indice = siguiente ? -1 : n;  // no watched ship: the search starts at an end
  for (int i = 0; i < n; ++i) {
    if (naves[static_cast<std::size_t>(i)] == lista.JugadorVisto()) indice = i;
  }
  // Two rounds: a search that wraps more than once has no candidate.
  for (int paso = 0; paso < 2 * n; ++paso) {
    indice = (indice + (siguiente ? 1 : -1) + n) % n;
    ship::TJugador& candidata = *naves[static_cast<std::size_t>(indice)];
    if (candidata.TengoScroll || !candidata.TengoLaFase) continue;
    for (ship::TJugador* nave : naves) nave->TengoScroll = false;
    lista.SetJugadorVisto(&candidata);
    return;
  }
  ship::TJugador* conScroll = nullptr;
  for (ship::TJugador* nave : naves) {
    if (conScroll == nullptr && nave->TengoScroll) conScroll = nave;
  }
  lista.SetJugadorVisto(conScroll);
}

}  // namespace vantrix::program

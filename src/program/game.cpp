/*
 * Gives the state handlers small helpers over the borrowed parts of Game: edge-detected input,
 * texts by key, a one-button notice, who picks the stages, and the catalogue entry the lobby
 * shows.
 */
#include "program/game.h"

#include "language/texts.h"
#include "platform/image_list.h"

namespace vantrix::program {

bool Game::Pulsado(std::uint64_t estado) const {
  // A bit held for two ticks is also in EstadoAnterior, so only the first tick of a press returns
  // true.
  return (entrada.Estados() & estado) != 0 && (shell.EstadoAnterior & estado) == 0;
}

std::string Game::Mensaje(std::string_view clave) const { return textos.Mensaje(clave); }

std::string Game::Boton(int numero) const { return textos.Boton(numero); }

void Game::Aviso(std::string texto) { preguntas.Preguntar(std::move(texto), "", Boton(1), ""); }

bool Game::EligeFases() const { return !online.Estoy_Conectado() || online.Soy_Servidor() || online.SoyMaster(); }

const stage::TBRMInfoMapa& Game::EntradaMostrada() const {
  // An index of -1 or one past the list's end falls back to InfoMapaActual instead of reading out
  // of range.
  if (v.IndiceMapa < 0 || v.IndiceMapa >= static_cast<int>(mapas.size())) return infoActual;
  return mapas[static_cast<std::size_t>(v.IndiceMapa)];
}

int Game::FramesDisplayChat() const { return imagenes.patternCount("DisplayChat"); }

}  // namespace vantrix::program

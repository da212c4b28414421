#pragma once

#include <cstdint>

namespace vantrix::shell {

// `EstadoJuego`, the game states, in their stored order: a ship's state travels online as this byte.
enum class EstadoJuego : std::uint8_t {
  ejPasarPreMenu,
  ejPasarMenu,
  ejMenu,
  ejPasarChat,
  ejChat,
  ejPasarFase,
  ejFase,
  ejFinFase,
  ejCreditos,
  ejActualizando,
};

}  // namespace vantrix::shell

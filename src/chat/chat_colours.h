#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace vantrix::chat {

inline constexpr std::uint32_t kColorSistema = 0xFF0000;    // "CPU" and "ERROR"
inline constexpr std::uint32_t kColorReservado = 0xFFFF00;  // the reserved name
inline constexpr std::uint32_t kColorMaster = 0x00FF00;     // the master's or the server's team
inline constexpr std::uint32_t kColorLocal = 0x00FFFF;
inline constexpr std::uint32_t kColorOtro = 0xC0C0C0;
inline constexpr std::uint32_t kColorDesconocido = 0xFFFFFF;

inline SDL_Color ColorSdl(std::uint32_t rgb) {
  return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

// Who a name is in the session, as the players' list tells.
enum class PapelJugador { NoEncontrado, MasterOServidor, Local, Otro };
using BuscarPapel = std::function<PapelJugador(std::string_view nombre)>;

// The colour of a chat author: the game's own authors and the reserved name first, whatever the
// players' list says, then the player's role in the session.
std::uint32_t ColorJugador(std::string_view nombre, const BuscarPapel& buscarPapel);

}  // namespace vantrix::chat

/*
 * Binds the online game to the game's parts and answers what needs no message handling: who is
 * master, the local team's ID, the shared-enemy digest, errors and chat. The parts bound by
 * Enlazar are optional, and the accessors here give null, an empty string or false once Desenlazar
 * has cleared them.
 */
#include "program/online_game.h"

#include <cstdio>

#include "program/game.h"
#include "program/ship_players.h"
#include "shell/log/log.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"

namespace vantrix::program {

OnlineGame::OnlineGame(const platform::Clock& reloj, const platform::Clock& relojJuego,
                       online::OnlineSettings ajustes, int tiempoEntreTramas)
    : relojReal_(reloj), motor_(reloj, relojJuego, *this, std::move(ajustes)) {
  motor_.TiempoEntreTramas = tiempoEntreTramas;
}

OnlineGame::~OnlineGame() = default;

void OnlineGame::Enlazar(const OnlineGameParts& partes) {
  partes_.emplace(partes);
  // The lambda keeps this object's address and sends the world's chat lines through Chat, so they
  // reach both the log and the game's chat.
  partes.naves.World().chatLine = [this](std::string_view autor, std::string_view texto) { Chat(autor, texto); };
}

// The game goes first when the program closes: from then on the engine's events reach nothing.
void OnlineGame::Desenlazar() { partes_.reset(); }

void OnlineGame::FijarDireccion(std::string direccion, int puerto) {
  DireccionPartida_ = std::move(direccion);
  PuertoPartida_ = puerto;
}

bool OnlineGame::SoyMaster() const {
  // Neither a server, an unbound game nor a closed connection is ever master. Master means an
  // IDMaster above 0 equal to the local ship's team: IDMaster 3 with a local IDEquipo 3 gives
  // true, and IDMaster 0 gives false.
  if (!Estoy_Conectado() || motor_.SoyServidor() || !partes_) return false;
  const int master = partes_->juego.shell.IDMaster;
  const ship::TJugador* local = NaveLocal();
  return master > 0 && local != nullptr && local->IDEquipo == master;
}

std::string OnlineGame::EnemigosCompartidos() const {
  // The set is read in ascending order. Each identifier's 32-bit pattern is xor-ed in and the
  // result multiplied, so one set of identifiers gives one digest on every machine.
  std::uint64_t mezcla = 14695981039346656037ULL;
  for (const std::int32_t id : compartidos_) {
    mezcla ^= static_cast<std::uint32_t>(id);
    mezcla *= 1099511628211ULL;
  }
  char texto[32];
  // The digest is sixteen zero-padded hex digits after the count, e.g. "3:" then those digits for
  // three enemies.
  std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(mezcla));
  return std::to_string(compartidos_.size()) + ":" + texto;
}

void OnlineGame::RecibirTramasPendientes() { motor_.RecibirTramasPendientes(); }

int OnlineGame::IDEquipoPropio() const {
  const online::TBRMEquipo* local = motor_.EquipoLocal();
  // 0 when the engine has no local team.
  return local != nullptr ? local->ID : 0;
}

bool OnlineGame::EquipoConectado(int idEquipo) const { return motor_.EquipoDesdeID(idEquipo) != nullptr; }

void OnlineGame::OnError(int codError, std::string_view texto) {
  shell::AnyadirLog("[ONLINE] ERROR : " + std::to_string(codError) + " - " + std::string(texto), true);
}

ship::TJugador* OnlineGame::NaveLocal() const {
  return partes_ ? partes_->naves.World().players.JugadorLocal() : nullptr;
}

std::string OnlineGame::Texto(std::string_view clave) const {
  return partes_ ? partes_->juego.Mensaje(clave) : std::string();
}

// Every line an online game shows is also kept in the log: what players and the game said is there
// to read after a game.
void OnlineGame::Chat(std::string_view autor, std::string_view texto) {
  shell::AnyadirLog("[CHAT] " + std::string(autor) + ": " + std::string(texto));
  if (partes_) partes_->juego.chat.Insertar(autor, texto);
}

void OnlineGame::ChatRemoto(std::string_view autor, std::string_view texto, bool privada) {
  shell::AnyadirLog("[CHAT] " + std::string(autor) + ": " + std::string(texto));
  if (partes_) partes_->juego.chat.InsertarRemota(autor, texto, privada);
}

}  // namespace vantrix::program

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/enemy_messages.h"
#include "online/game_messages.h"
#include "online/message_policy.h"
#include "online/online_engine.h"
#include "online/online_handler.h"
#include "online/refusal_log.h"
#include "shell/online_play.h"
#include "ship/ship_messages.h"

namespace vantrix::platform {
class Clock;
}
namespace vantrix::shell {
class Configuracion;
}
namespace vantrix::enemies {
class EnemyEngine;
class TEnemigo;
}  // namespace vantrix::enemies
namespace vantrix::ship {
class TJugador;
struct PositionMessage;
}  // namespace vantrix::ship
namespace vantrix::stage {
struct TBRMEvento;
struct TBRMInfoMapa;
}  // namespace vantrix::stage

// The main window's side of online play: the online engine with the game above it. It creates and
// joins games (`ConectarPartida`), leaves them (`AbandonarPartida`), removes players (`QuitarJugador`),
// answers the engine's events, applies the game messages it receives (`OnMensaje`) and sends the
// ships', enemies' and lobby's messages. Until a game is bound to it (`Enlazar`), it is only the engine.
namespace vantrix::program {

struct Game;
class ShipPlayers;

// What the online game reaches of the game.
struct OnlineGameParts {
  Game& juego;
  ShipPlayers& naves;
  enemies::EnemyEngine& enemigos;
  shell::Configuracion& configuracion;
};

class OnlineGame final : public shell::OnlinePlay,
                         public online::OnlineHandler,
                         public ship::ShipMessages,
                         public enemies::EnemyMessages {
 public:
  static constexpr int kVersion = 63;
  static constexpr int kMaxTiempoPedirJugador = 5000;

  // `reloj` is real time: the network's timers and the allowances never follow a fixed-step game clock.
  // `relojJuego` is the game's clock: the ages of batches keep to it, as the ships' lags they are
  // compared with grow by game time.
  OnlineGame(const platform::Clock& reloj, const platform::Clock& relojJuego, online::OnlineSettings ajustes,
             int tiempoEntreTramas);
  ~OnlineGame() override;
  OnlineGame(const OnlineGame&) = delete;
  OnlineGame& operator=(const OnlineGame&) = delete;

  void Enlazar(const OnlineGameParts& partes);
  void Desenlazar();

  // The game's address when joining (`DireccionPartida`, `PuertoPartida`).
  void FijarDireccion(std::string direccion, int puerto);
  const std::string& DireccionPartida() const { return DireccionPartida_; }
  int PuertoPartida() const { return PuertoPartida_; }

  // Creates (`crear`) or joins a game. Creating answers at once; joining answers when the server has
  // taken this machine in or the player gave up, so `alTerminar(conectado)` runs then. False (and
  // `alTerminar` never runs) when there is no address to join.
  bool ConectarPartida(bool crear, std::function<void(bool conectado)> alTerminar);
  bool Uniendose() const { return uniendose_; }
  // Closes the engine's game; the local ship goes back to slot 0.
  void AbandonarPartida();
  // Removes the first ship of `slot` (any remote one for slot 0; local ones only with `incluirLocal`).
  bool QuitarJugador(int slot, char motivo, bool incluirLocal);
  // A line typed here, for everyone (the server shows it when it passes it on).
  void EnviarChat(int indice, std::string_view texto);

  online::TBRMOnlineEngine& Motor() { return motor_; }
  const online::TBRMOnlineEngine& Motor() const { return motor_; }
  // Remote slots whose ships were seen playing in this run, for a run's report.
  int NavesRemotasVistas() const { return static_cast<int>(vistas_.size()); }
  // The enemies of the host's creations this machine made (a client) or announced (the host), as
  // "<count>:<digest of the identifiers>", for a run's report: equal on every machine of one game.
  std::string EnemigosCompartidos() const;

  // shell::OnlinePlay
  bool Estoy_Conectado() const override { return motor_.Conectado(); }
  bool Soy_Servidor() const override { return motor_.Conectado() && motor_.SoyServidor(); }
  bool SoyMaster() const override;
  void RecibirTramasPendientes() override;
  void EnviarTramasPendientes(int intervaloMs) override;
  int IDEquipoPropio() const override;
  bool EquipoConectado(int idEquipo) const override;
  void EnviarMaster(int idMaster) override;
  void EnviarEstado(const shell::DatosNave& nave, bool aTodos, bool desechable) override;
  void EnviarPuntos(const shell::DatosNave& nave) override;
  void EnviarArmas(const shell::DatosNave& nave) override;
  void EnviarListaJugadores() override;
  void EnviarInicio(int tiempoSegundos) override;
  void EnviarFase(std::string_view identificador) override;
  void CerrarPartida() override;
  void QuitarJugadorRemoto() override;

  // online::OnlineHandler
  void OnMensaje(online::TBRMEquipo& equipo, std::string_view texto, int tuTrama) override;
  void OnEquipoEntra(online::TBRMEquipo& equipo) override;
  void OnEquipoSale(online::TBRMEquipo& equipo) override;
  void OnEquipoCae(online::TBRMEquipo& equipo) override;
  void OnNuevoServidor(online::TBRMEquipo& equipo) override;
  void OnCierreManual() override;
  void OnDesconexion() override;
  void OnError(int codError, std::string_view texto) override;

  // ship::ShipMessages (Estoy_Conectado and Soy_Servidor are the port's above)
  int TiempoEntreTramas() const override { return motor_.TiempoEntreTramas; }
  void TramaPosicion(const ship::TJugador& jugador) override;
  void TramaArmas(const ship::TJugador& jugador, bool desechable) override;
  void TramaPuntos(const ship::TJugador& jugador) override;

  // enemies::EnemyMessages
  void AdjuntarTrama(const std::vector<std::uint8_t>& trama, bool primero, bool ultimo) override;
  void FinDeFase() override;
  void CreacionEnemigo(const stage::TBRMEvento& evento) override;

 private:
  // The flow.
  void IntentarUnion();
  void FinUnion(bool conectado);
  void ServidorRecibe(online::TBRMEquipo& equipo);
  void ClienteEntra(online::TBRMEquipo& equipo);
  void EquipoSeVa(online::TBRMEquipo& equipo, char motivo);
  // Leaving the game after the engine closed it or lost it, or the server refused us: `texto` first.
  void AcabarTrasAviso(const std::string& texto);
  void GrabarConexion();
  // A line of the game's own ("CPU", "ERROR"), and one another machine wrote.
  void Chat(std::string_view autor, std::string_view texto);
  void ChatRemoto(std::string_view autor, std::string_view texto, bool privada);
  std::string Texto(std::string_view clave) const;
  ship::TJugador* NaveLocal() const;
  void PonerLocalEnSlot(int slot);
  void AnotarJugadores();

  // Applying what arrived (online_game_receive.cpp, online_game_apply.cpp).
  ship::TJugador* NaveDeSlot(int slot) const;
  ship::TJugador* NaveRemota(int slot) const;
  ship::TJugador* NaveLlamada(std::string_view nombre) const;
  ship::TJugador* NaveDeEquipo(int id) const;
  ship::TJugador& CrearNaveRemota(const online::PlayerEntry& jugador);
  void SinNave(online::TBRMEquipo& equipo);
  online::PolicyView Vista() const;
  bool Admitir(online::TBRMEquipo& equipo, online::GameMessage& mensaje);
  // A refused message, told in the log without letting a hostile peer fill it; a peer that went.
  void Descartado(int id, std::string_view motivo, std::uint32_t ahora);
  void OlvidarRemitente(int id);
  void Aplicar(online::TBRMEquipo& equipo, const online::GameMessage& mensaje, int tuTrama);
  ship::TJugador* NaveDelMensaje(online::TBRMEquipo& equipo, int slot, bool pedirSiFalta);
  void AplicarAnuncio(online::TBRMEquipo& equipo, const online::PlayerDescription& jugador);
  void AplicarChat(online::TBRMEquipo& equipo, const online::Chat& linea);
  void MostrarPrivada(const ship::TJugador* remitente, const std::string& texto);
  void AplicarPosicion(ship::TJugador& nave, const ship::PositionMessage& posicion);
  void AplicarResultado(ship::TJugador& nave, char letra);
  void AplicarInicio(online::TBRMEquipo& equipo, std::uint64_t tiempoMs);
  void AplicarSeleccion(const online::StageSelection& seleccion);
  void FaseQueFalta(const std::string& identificador, const stage::TBRMInfoMapa* entrada);
  void AplicarFaltaFase(online::TBRMEquipo& equipo, int slot, bool otraCopia, const std::string& identificador);
  void AplicarFinFase();
  void MatarFinalDeFase();
  void AplicarVersion(int version, const std::string& direccion);
  void AplicarNombreUsado(const std::string& nombre);
  void AplicarMaster(online::TBRMEquipo& equipo, int id);
  void AplicarLista(const std::vector<online::PlayerEntry>& jugadores);
  void AplicarCreacion(const stage::TBRMEvento& evento);
  void AplicarPeticionEnemigo(online::TBRMEquipo& equipo, int id);
  void AplicarEstadoEnemigo(const online::EnemyState& estado, int tuTrama);
  void MoverEnemigo(enemies::TEnemigo& enemigo, const online::EnemyState& estado, int tuTrama);
  static stage::TBRMEvento Evento(const online::EnemyCreation& creacion);

  // The messages (online_game_send.cpp): built, then sent at once to one peer (0: the server) or to
  // everyone, or attached to the next batches.
  void Enviar(int id, const std::string& trama);
  void EnviarATodos(const std::string& trama);
  void Adjuntar(bool aTodos, const online::GameMessage& mensaje, bool desechable);
  // This machine's ship holds `slot`, its peer's ID: a joining client holds none until the server's
  // answer gives it its own.
  bool HablaPor(int slot) const;
  online::EnemyCreation Creacion(const stage::TBRMEvento& evento) const;
  std::int64_t TiempoQueQueda() const;
  std::string TramaSalida(int slot, char motivo) const;
  std::string TramaVersion() const;
  std::string TramaFaseActual() const;
  std::string TramaLista() const;
  std::string TramaChatServidor(std::string_view texto) const;
  std::string TramaAnuncio(const ship::TJugador& local) const;
  std::string TramaPedirLista() const;
  std::string TramaNombreUsado(std::string_view nombre) const;
  std::string TramaFaltaFase(int slot, bool otraCopia, std::string_view identificador) const;
  std::string TramaPedirEnemigo(int id) const;
  std::string TramaCreacionDe(enemies::TEnemigo& enemigo) const;

  static constexpr int kSinFaseSegundos = 300;  // the clock of a game started without a stage
  static constexpr int kMaxEnemigosDesconocidos = 40;

  const platform::Clock& relojReal_;
  online::TBRMOnlineEngine motor_;
  online::PeerRateLimit limiteChat_{online::PeerRateLimit::kChatLines};
  online::PeerRateLimit limiteListas_{online::PeerRateLimit::kPlayersLists};
  online::PeerRateLimit limitePeticiones_{online::PeerRateLimit::kRequests};
  online::PeerRateLimit limiteEstados_{online::PeerRateLimit::kEnemyStates};
  online::RefusalLog descartes_;
  std::optional<OnlineGameParts> partes_;
  std::string DireccionPartida_;
  int PuertoPartida_ = online::kDefaultPort;
  bool uniendose_ = false;
  bool cierrePedido_ = false;  // this machine closed the game: the engine's word of it is no news
  bool grabarConexion_ = false;  // a player arrived: the settings note that this machine is reachable
  std::optional<online::StageSelection> ultimaSeleccion_;
  int enemigosDesconocidos_ = 0;
  std::function<void(bool)> alTerminarUnion_;
  std::set<int> vistas_;
  std::set<std::int32_t> compartidos_;
};

}  // namespace vantrix::program

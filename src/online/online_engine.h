#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/connector.h"
#include "online/online_handler.h"
#include "online/peer.h"
#include "online/refusal_log.h"
#include "online/send_slots.h"
#include "online/tcp_connection.h"
#include "online/udp_socket.h"

namespace vantrix::platform {
class Clock;
}

// `TBRMOnlineEngine`: up to eight machines in a star. The server accepts TCP connections; every client
// keeps one to the server; each side may add a UDP socket for discardable traffic. The main loop calls
// `RecibirTramasPendientes` near the start of a tick and `EnviarTramasPendientes` at its end; the game
// attaches messages in between and hears back through its `OnlineHandler`.
//
// Everything a remote peer sends is checked before it acts: frame lengths, identifiers, the direction
// a frame may travel, who may announce what. Sockets never block the main thread; a peer that stops
// reading or floods is deactivated; peers are freed only once a receive step is over.
namespace vantrix::online {

struct OnlineSettings {
  bool envAsincrono = false;    // `ASincronoEnv`
  bool envThreadUnico = false;  // `ThreadUnico`
  bool recAsincrono = false;    // `ASincronoRec`
  int maxEquipos = 8;
  // The address a server listens on; empty listens on every address (tests keep to 127.0.0.1).
  std::string bindIp;
  int connectTimeoutMs = 5000;
  // Connections from one address that have not said hello yet.
  int maxPendingPerAddress = 2;
};

class TBRMOnlineEngine {
 public:
  static constexpr std::uint32_t MaxTiempoDesactivar = 15000;
  static constexpr std::uint32_t MaxTiempoParaCaer = 30000;
  static constexpr std::uint32_t kNeverActivatedMs = 9800;
  static constexpr std::uint32_t kReconnectMs = 4900;
  static constexpr std::uint32_t kReserveSwitchMs = 20000;
  static constexpr std::uint32_t kUdpSilenceMs = 20000;
  static constexpr std::uint32_t kUdpHelloMs = 5000;
  static constexpr int kUdpHelloTries = 5;
  static constexpr std::uint32_t kPingMs = 6000;
  static constexpr std::uint32_t kKeepAliveMs = 5000;
  static constexpr int kFramesPerPeer = 10;
  static constexpr int kFramesFromServer = 50;
  static constexpr int kUdpPerTick = 100;
  static constexpr int kAcceptsPerTick = 10;

  // `clock`, `batchClock` and `handler` are borrowed and outlive the engine. `clock` is real time: the
  // time-outs, keep-alives, pings and reconnections keep to it. `batchClock` is the game's time, which
  // the ages of batches (stamped on those sent, measured between those received) keep to, because
  // the game compares them with its ships' lags, which grow by game time; in a fixed-step run it runs
  // faster than real time.
  TBRMOnlineEngine(const platform::Clock& clock, const platform::Clock& batchClock, OnlineHandler& handler,
                   OnlineSettings settings = {});
  // Batches on real time too: for machines whose game keeps real time.
  TBRMOnlineEngine(const platform::Clock& clock, OnlineHandler& handler, OnlineSettings settings = {})
      : TBRMOnlineEngine(clock, clock, handler, std::move(settings)) {}
  ~TBRMOnlineEngine();
  TBRMOnlineEngine(const TBRMOnlineEngine&) = delete;
  TBRMOnlineEngine& operator=(const TBRMOnlineEngine&) = delete;

  // Hosts a game on `puerto` (0 takes a free port, see MiPuerto()). False when the name is refused or
  // the sockets cannot open.
  bool CrearPartida(int puerto, std::string_view nombre);
  // Starts joining the game at ip:puerto; the connection is made on a worker, so this returns at once.
  // True when the attempt started: the engine is then connected, and the hello reply raises
  // `OnEquipoEntra` for the local peer; a failed attempt raises `OnDesconexion`.
  bool UnirseAPartida(std::string_view ip, int puerto, int miPuerto, std::string_view nombre,
                      bool puedoSerServidor);
  // Leaves (or, on the server, closes) the game by the player's choice.
  void CerrarPartida();
  void SalirDePartida();
  bool CambiarServidorReserva(int id);
  // On the server: sends the client with that ID away as if it had left (everyone else hears it leave,
  // the game's `OnEquipoSale` runs, its connection closes), for a peer the game finds abusive. Safe
  // from a handler inside the receive step: the peer lives on, marked removed, until the step ends. It
  // may join again later as a newcomer. False for an unknown ID, the local peer, or on a client.
  bool DropPeer(int id, std::string_view motivo);
  // Simulates a network failure of the local peer.
  void Caida();
  void PermitirTramasUDP(bool estado);

  void AdjuntarTrama(bool aTodos, std::string_view trama, bool desechable);
  void EnviarTramasPendientes(int intervalo);
  bool EnviarTrama(int id, std::string_view trama, bool desechable);
  void RecibirTramasPendientes();

  // The peer with that ID, or null: an unknown ID never stands for the local peer.
  TBRMEquipo* EquipoDesdeID(int id) const;
  const std::vector<std::unique_ptr<TBRMEquipo>>& ListaEquipos() const { return equipos_; }
  TBRMEquipo* EquipoLocal() const { return local_; }
  TBRMEquipo* EquipoServidor() const { return servidor_; }

  bool Conectado() const { return Estoy_Conectado; }
  bool SoyServidor() const { return Soy_Servidor; }
  bool PermitirUDP() const { return Permitir_UDP; }
  int MiPuerto() const { return miPuerto_; }
  int IDReconexion() const { return ID_Reconexion; }
  const std::string& IPReconexion() const { return IP_Reconexion; }
  int PortReconexion() const { return Puerto_Reconexion; }
  bool Reconectando() const { return connector_.Busy(); }
  int TiempoEntreTramasRecibo() const { return TiempoTramasRecibo; }
  int TramasUDPAcetadas() const { return FTramasUDPAcetadas; }
  int TramasUDPDescartadas() const { return FTramasUDPDescartadas; }
  const SendSlots& Slots() const { return slots_; }
  // Send threads running now: the shared one and one per peer.
  int SendThreadCount() const;

  int TiempoEntreTramas = 60;
  int MaxEquipos() const { return settings_.maxEquipos; }

 private:
  // Sending.
  bool SendTo(TBRMEquipo& peer, std::string_view trama, bool desechable);
  bool SendTcp(TBRMEquipo& peer, std::string_view trama, bool desechable);
  void SendUdp(TBRMEquipo& peer, int channel, std::string_view trama);
  void FlushAll();

  // The receive step's parts.
  void AddLags(std::uint32_t elapsed);
  void ClientReconnection(std::uint32_t elapsed);
  void ServerTimeouts();
  void ClientTimeouts();
  void ReadServerTcp();
  void ReadClientTcp();
  void ReadUdp();
  void AcceptConnections();
  bool RoomForConnection() const;
  void Pings(std::uint32_t elapsed);
  void UdpUpkeep(std::uint32_t elapsed);
  void InstallConnection();
  void FinishStep();
  // One TCP frame from a peer, or the peer's connection failing.
  void TakeFrame(TBRMEquipo& peer, const std::string& frame);
  void PeerFailed(TBRMEquipo& peer, std::string_view trama, bool habiaTramas);
  void ClientError(std::string_view trama);

  // Dispatch.
  void ProcesarTrama(TBRMEquipo& peer, std::string_view frame, bool byUdp);
  void ServerHello(TBRMEquipo& peer, std::string_view frame);
  void ClientHello(std::string_view frame);
  void Leave(TBRMEquipo& peer, std::string_view frame);
  // The server tells every other client that `peer` left.
  void ForwardLeave(const TBRMEquipo& peer, std::string_view frame);
  void UdpHello(TBRMEquipo& peer, std::string_view frame);
  void PeerList(std::string_view frame);
  void PortOrReserve(TBRMEquipo& peer, std::string_view frame);
  void PingFrame(TBRMEquipo& peer);
  void UdpPermission(std::string_view frame);
  void Batch(TBRMEquipo& peer, std::string_view frame);
  // A frame of `peer`'s ignored for `reason`: `line` tells the first such one, later ones are counted,
  // so that a hostile peer cannot fill the log.
  void Ignored(const TBRMEquipo& peer, std::string_view reason, const std::string& line);
  void UdpDatagramIn(const UdpDatagram& datagram);

  // Peers and lifecycle.
  TBRMEquipo& AddPeer();
  int NuevoID() const;
  // At the maximum, the peer silent the longest makes room for a newcomer; false when none is silent.
  bool EvictSilentPeer(TBRMEquipo& newcomer);
  void EliminarEquipo(TBRMEquipo& peer);
  void DesactivarEquipo(TBRMEquipo& peer);
  void Fall(TBRMEquipo& peer);
  void StopConnection(TBRMEquipo& peer);
  void StartThreads(TBRMEquipo& peer);
  void SweepRemoved();
  void EnviarListaEquipos();
  void EnviarPing(TBRMEquipo& peer);
  void AnnounceReserve();
  void ChooseReserve();
  void RestartUdpHellos();
  void CerrarSockets();
  void DesconectarEquipos();
  void ResetLocalPeer();
  void PerderConexion();
  void Reconectar();
  bool ConvertirEnServidor();
  bool OpenServerSockets(int puerto);
  bool ValidName(std::string_view nombre) const;
  void StartGame(int miPuerto, std::string_view nombre);
  std::uint64_t Now() const;
  std::uint64_t BatchNow() const;
  std::string LocalCode() const;

  const platform::Clock& clock_;
  const platform::Clock& batchClock_;
  OnlineHandler& handler_;
  OnlineSettings settings_;

  std::vector<std::unique_ptr<TBRMEquipo>> equipos_;
  TBRMEquipo* local_ = nullptr;
  TBRMEquipo* servidor_ = nullptr;

  std::unique_ptr<TcpListener> listener_;
  std::unique_ptr<UdpSocket> udp_;
  std::unique_ptr<SendThread> sharedSendThread_;  // ring 0
  Connector connector_;

  bool Estoy_Conectado = false;
  bool Soy_Servidor = true;
  bool Permitir_UDP = true;
  bool ReconectarReserva = false;
  bool turnedToReserve_ = false;
  bool puedoSerServidor_ = false;
  int miPuerto_ = kDefaultPort;
  std::string NombreEquipoLocal;
  std::string IPServidor;
  std::string serverIp_;  // where a client connects (its `ServerAdress`)
  int serverPort_ = kDefaultPort;
  int ID_Reconexion = 0;
  std::string IP_Reconexion;
  int Puerto_Reconexion = kDefaultPort;

  SendSlots slots_;
  RefusalLog ignored_;
  int TiempoTramasRecibo = 1;
  int FTramasUDPAcetadas = 0;
  int FTramasUDPDescartadas = 0;
  std::uint32_t FLagEnviar = 0;
  std::uint32_t FLagReconexion = 0;
  std::uint32_t FLagPing = 0;
  std::uint32_t LagUDP = 0;
  int IntentoUDP = 0;
  int UltimoIDPing = 0;
  std::uint64_t ticksRtp_ = 0;
  std::uint64_t ticksEtp_ = 0;  // on the batch clock

  // A leave or close asked for inside a receive step runs once the step is over.
  bool inStep_ = false;
  bool pendingClose_ = false;
  bool pendingLeave_ = false;
  bool pendingLoss_ = false;
};

}  // namespace vantrix::online

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "online/frame_codec.h"

// `TBRMEquipo`, one peer of an online game: this machine, the server, or (on the server) a connected
// client; on a client, the other players are peers known only from the peer list.
namespace vantrix::online {

class TcpConnection;
class ReceiveThread;
class SendThread;

class TBRMEquipo {
 public:
  TBRMEquipo();
  ~TBRMEquipo();
  TBRMEquipo(const TBRMEquipo&) = delete;
  TBRMEquipo& operator=(const TBRMEquipo&) = delete;

  int ID = 0;  // 0 until given, then 1..MaxEquipos
  std::string Nombre;  // UTF-8
  bool FSoyLocal = false;
  bool Soy_Servidor = false;
  bool FConexionActiva = false;
  bool NuncaActivado = true;
  bool FUsarUDP = false;
  std::string FIP;  // "a.b.c.d"
  int FPuerto = kDefaultPort;
  bool FPuedoSerServidor = false;
  std::uint32_t FLagRecibir = 0;
  std::uint32_t FLagUltRecibido = 0;
  std::uint32_t FLagRecibirUDP = 0;
  int UltIndUDPRecibido = 0;
  int UltIndUDPEnviado = 0;
  std::uint32_t FPing = 0;
  bool EsperandoPing = false;
  std::uint64_t TicksSalidaPing = 0;
  std::uint64_t TicksTramaRecibo = 0;  // on the engine's batch clock (the game's time)
  int FTiempoAdjuntarTramasEnvio = 0;
  int FTiempoAdjuntarTramasRecibo = 0;
  int Aux = 0;

  // The connection (server: to this client; client: the server peer's), shared with its threads.
  std::shared_ptr<TcpConnection> connection;
  std::unique_ptr<ReceiveThread> receiveThread;
  std::unique_ptr<SendThread> sendThread;  // only with one send thread per peer
  // Removed during a receive step: the peer stays alive until the step ends.
  bool removed = false;

  bool SoyLocal() const { return FSoyLocal; }
  bool ConexionActiva() const { return FConexionActiva; }
  bool UsarUDP() const { return FUsarUDP; }
  std::uint32_t Ping() const { return FPing; }
  std::uint32_t LagRecibir() const { return FLagRecibir; }
  const std::string& IP() const { return FIP; }
  int Puerto() const { return FPuerto; }
  bool PuedoSerServidor() const { return FPuedoSerServidor; }
};

// Whether a reconnecting `newcomer` may take `old`'s ID: same name, `old` gone quiet or at the same
// address, and `old` neither this machine, the server nor the newcomer itself.
bool CanTakeOver(const TBRMEquipo& old, const TBRMEquipo& newcomer, const TBRMEquipo* local,
                 const TBRMEquipo* server);

}  // namespace vantrix::online

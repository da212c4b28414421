/*
 * Performs one receive step for each call of RecibirTramasPendientes, on the main thread. The step
 * measures capped elapsed time, installs a finished dial, ages lags, and runs time-outs and TCP
 * reads for the machine's role. It then reads UDP, accepts newcomers on the server, and sends
 * keep-alive, pings and UDP upkeep. FinishStep flushes output, handles failed connections, erases
 * removed peers, and then runs any deferred loss, close or leave. Each received frame or datagram
 * resets the FLagRecibir counters that the time-outs measure.
 */
#include "online/online_engine.h"

#include <algorithm>

#include "online/control_frames.h"
#include "online/io_threads.h"
#include "shell/log/log.h"

// The receive step: lags and time-outs, TCP frames, UDP datagrams, new connections, keep-alive, pings
// and UDP upkeep. Peers it removes stay alive until the step ends; a leave or close that the game asks
// for from inside the step runs after it.
namespace vantrix::online {

namespace {

// A stall of 10 s counts as 3000 ms, so a single long pause adds at most 3000 ms to every lag.
constexpr std::uint32_t kMaxElapsed = 3000;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
// Logs write flags as -1 and 0.
const char* Flag(bool value) { return value ? "-1" : "0"; }

}  // namespace

void TBRMOnlineEngine::RecibirTramasPendientes() {
  if (!Estoy_Conectado) return;
  if (local_ == nullptr) {
    shell::AnyadirLog("[ONLINE] ERROR EquipoLocal = nil");
    return;
  }
  inStep_ = true;
  const std::uint64_t now = Now();
  // The inner min makes the elapsed time 0 if the clock ever reads earlier than ticksRtp_, instead
  // of wrapping. Example: ticksRtp_ 5000 and now 12000 give 7000, which is capped to 3000.
  const auto elapsed = static_cast<std::uint32_t>(std::min<std::uint64_t>(now - std::min(ticksRtp_, now), kMaxElapsed));
  ticksRtp_ = now;
  // Done first, so a dial finished by the worker is read in this same step.
  InstallConnection();
  AddLags(elapsed);
  FLagEnviar += elapsed;
  if (Soy_Servidor) {
    ServerTimeouts();
    ReadServerTcp();
  } else {
    ClientReconnection(elapsed);
    ClientTimeouts();
    ReadClientTcp();
  }
  ReadUdp();
  if (Soy_Servidor) AcceptConnections();
  // A keep-alive goes out whenever FLagEnviar passes kKeepAliveMs.
  if (FLagEnviar > kKeepAliveMs) {
    FLagEnviar = 0;
    EnviarTrama(0, BuildKeepAlive(), false);
  }
  Pings(elapsed);
  UdpUpkeep(elapsed);
  FinishStep();
}

// Flushing first lets queued frames leave before failed connections are handled. On the server a
// failed peer is deactivated or removed; a client acts only on its server's connection. inStep_ is
// cleared before the sweep and the deferred calls, which would otherwise defer again. A loss
// outranks a close and a leave and clears them; a close clears a leave.
void TBRMOnlineEngine::FinishStep() {
  FlushAll();
  for (const auto& peer : equipos_) {
    if (peer->removed || !peer->connection || !peer->connection->Failed()) continue;
    if (Soy_Servidor) {
      PeerFailed(*peer, "", false);
    } else if (peer.get() == servidor_) {
      ClientError("");
    }
  }
  inStep_ = false;
  SweepRemoved();
  if (pendingLoss_) {
    pendingLoss_ = pendingClose_ = pendingLeave_ = false;
    PerderConexion();
  } else if (pendingClose_) {
    pendingClose_ = pendingLeave_ = false;
    CerrarPartida();
  } else if (pendingLeave_) {
    pendingLeave_ = false;
    SalirDePartida();
  }
}

// The server ages each remote peer's FLagRecibir. A client ages only its own, which stands for the
// time since the server last spoke. Every peer's UDP lag grows.
void TBRMOnlineEngine::AddLags(std::uint32_t elapsed) {
  for (const auto& peer : equipos_) {
    const bool counted = Soy_Servidor ? peer.get() != local_ : peer.get() == local_;
    if (counted) peer->FLagRecibir += elapsed;
    peer->FLagRecibirUDP += elapsed;
  }
}

// Time-outs have three tiers, checked in order. Past MaxTiempoParaCaer a peer falls and the
// handler is told. At MaxTiempoDesactivar an active peer is only deactivated, so it can come back,
// while its lag keeps growing toward the fall. A peer that never said hello is removed silently
// after kNeverActivatedMs.
void TBRMOnlineEngine::ServerTimeouts() {
  for (const auto& owned : equipos_) {
    TBRMEquipo& peer = *owned;
    if (&peer == local_ || &peer == servidor_ || peer.removed) continue;
    if (peer.FLagRecibir > MaxTiempoParaCaer) {
      shell::AnyadirLog("[ONLINE] disconnected remote team " + Quoted(peer.Nombre) + " by LagRecibir (" +
                        std::to_string(peer.FLagRecibir) + ") > MaxTiempoParaCaer (" +
                        std::to_string(MaxTiempoParaCaer) + ")");
      Fall(peer);
    } else if (peer.FConexionActiva && peer.FLagRecibir >= MaxTiempoDesactivar) {
      shell::AnyadirLog("[ONLINE] disconnected remote team " + Quoted(peer.Nombre) + " by LagRecibir (" +
                        std::to_string(peer.FLagRecibir) + ") > MaxTiempoDesactivar (" +
                        std::to_string(MaxTiempoDesactivar) + ")");
      DesactivarEquipo(peer);
    } else if (peer.NuncaActivado && peer.FLagRecibir >= kNeverActivatedMs) {
      EliminarEquipo(peer);
    }
  }
}

// The client uses the same tiers for itself. A fall ends the session through pendingLoss_.
// Deactivation closes the sockets and sets FLagReconexion so that the next step's
// ClientReconnection dials at once.
void TBRMOnlineEngine::ClientTimeouts() {
  if (local_->NuncaActivado && local_->FLagRecibir >= kNeverActivatedMs) {
    shell::AnyadirLog("[ONLINE] ERROR conecting. The server never answered the hello");
    pendingLoss_ = true;
  } else if (local_->FLagRecibir > MaxTiempoParaCaer) {
    handler_.OnEquipoCae(*local_);
    pendingLoss_ = true;
  } else if (local_->FConexionActiva && local_->FLagRecibir >= MaxTiempoDesactivar) {
    shell::AnyadirLog("[ONLINE] disconnected local team " + Quoted(local_->Nombre) + " by LagRecibir (" +
                      std::to_string(local_->FLagRecibir) + ") > MaxTiempoDesactivar (" +
                      std::to_string(MaxTiempoDesactivar) + ")");
    local_->FConexionActiva = false;
    FLagReconexion = kReconnectMs;
    CerrarSockets();
  }
}

void TBRMOnlineEngine::TakeFrame(TBRMEquipo& peer, const std::string& frame) {
  // A connection that has not said hello gets no more time for sending something else.
  TBRMEquipo* lagged = Soy_Servidor ? (peer.NuncaActivado ? nullptr : &peer) : local_;
  if (lagged != nullptr) {
    // FLagUltRecibido keeps the lag as it stood before the reset.
    lagged->FLagUltRecibido = lagged->FLagRecibir;
    lagged->FLagRecibir = 0;
  }
  ProcesarTrama(peer, frame, false);
}

// A failed synchronous read only marks the connection failed. The peer still joins the readers, so
// frames already buffered are taken, and FinishStep handles the failure. Each round takes at most
// one frame per peer, for up to kFramesPerPeer rounds, and stops at the first empty round.
// Example: A holding 5 frames and B holding 1 give rounds of A+B, then A alone four times, then an
// empty round.
void TBRMOnlineEngine::ReadServerTcp() {
  // Every peer's waiting bytes are read first; frames are then taken one peer at a time, so a busy
  // peer never starves the others.
  std::vector<TBRMEquipo*> readers;
  for (const auto& peer : equipos_) {
    if (peer.get() == local_ || peer->removed || !peer->connection || peer->connection->Failed()) continue;
    if (!peer->receiveThread && peer->connection->Read() != IoResult::Ok) peer->connection->MarkFailed();
    readers.push_back(peer.get());
  }
  bool any = false;
  for (int round = 0; round < kFramesPerPeer; ++round) {
    bool took = false;
    for (TBRMEquipo* peer : readers) {
      if (peer->removed || !peer->connection) continue;
      std::optional<std::string> frame;
      if (peer->receiveThread) {
        std::optional<ReceiveEntry> entry = peer->receiveThread->Ring().TryPop();
        // An error entry from the receive thread fails the peer at once.
        if (entry && entry->error) {
          PeerFailed(*peer, "~ERROR", true);
          continue;
        }
        if (entry) frame = std::move(entry->frame);
      } else {
        frame = peer->connection->NextFrame();
      }
      if (!frame) continue;
      took = any = true;
      TakeFrame(*peer, *frame);
    }
    if (!took) break;
  }
  if (any) {
    servidor_->FLagUltRecibido = servidor_->FLagRecibir;
    servidor_->FLagRecibir = 0;
  }
}

// The connection is held as a local shared_ptr. It stays alive even if a frame makes the engine
// drop server->connection, and the loop stops as soon as the two differ.
void TBRMOnlineEngine::ReadClientTcp() {
  TBRMEquipo* server = servidor_;
  if (server == nullptr || server == local_ || !server->connection || server->connection->Failed()) return;
  const std::shared_ptr<TcpConnection> connection = server->connection;
  const IoResult read = server->receiveThread ? IoResult::Ok : connection->Read();
  // Frames that came before a close are still taken.
  for (int i = 0; i < kFramesFromServer && server->connection == connection && !server->removed; ++i) {
    std::optional<std::string> frame;
    if (server->receiveThread) {
      std::optional<ReceiveEntry> entry = server->receiveThread->Ring().TryPop();
      if (entry && entry->error) {
        ClientError("~ERROR");
        return;
      }
      if (entry) frame = std::move(entry->frame);
    } else {
      frame = connection->NextFrame();
    }
    if (!frame) break;
    TakeFrame(*server, *frame);
  }
  // The failure is reported only if the connection is still the server's, so a failure on a
  // connection already replaced during the frames is ignored.
  if ((read != IoResult::Ok || connection->Failed()) && server->connection == connection) ClientError("");
}

void TBRMOnlineEngine::PeerFailed(TBRMEquipo& peer, std::string_view trama, bool habiaTramas) {
  shell::AnyadirLog("[ONLINE] disconnected remote team " + Quoted(peer.Nombre) + " by ERROR. Trama = " +
                    Quoted(trama) + "  ConexionActiva = " + Flag(peer.FConexionActiva) +
                    "  HabiaTramas = " + Flag(habiaTramas) + (peer.receiveThread ? "  ASINCRONO" : "  SINCRONO"));
  if (peer.NuncaActivado) {
    EliminarEquipo(peer);  // it never said hello: nothing to wait for
  } else {
    DesactivarEquipo(peer);
  }
}

void TBRMOnlineEngine::ClientError(std::string_view trama) {
  shell::AnyadirLog("[ONLINE] disconnected local team " + Quoted(local_->Nombre) + " by ERROR. Trama = " +
                    std::string(trama));
  if (local_->NuncaActivado) {
    // The server closed before it ever answered: the join failed, there is nothing to reconnect to.
    CerrarSockets();
    pendingLoss_ = true;
    return;
  }
  // Only the change from active to inactive makes the redial immediate; an already-inactive client
  // keeps its running timer.
  if (local_->FConexionActiva) FLagReconexion = kReconnectMs;
  local_->FConexionActiva = false;
  CerrarSockets();
}

void TBRMOnlineEngine::ReadUdp() {
  if (!udp_) return;
  // At most kUdpPerTick datagrams are read per step; the rest wait in the socket.
  for (int i = 0; i < kUdpPerTick; ++i) {
    const std::optional<UdpDatagram> datagram = udp_->Receive();
    if (!datagram) break;
    UdpDatagramIn(*datagram);
  }
}

// Datagrams that fail to decode are dropped. On the server, a negative channel means the source is
// not bound yet. Its only accepted use is a UDP hello with on set, naming an active peer whose TCP
// IP equals the source IP. The server then binds that ID to the exact address and port and
// answers. Otherwise the channel is the peer's ID. A client accepts only its own ID as the
// channel.
void TBRMOnlineEngine::UdpDatagramIn(const UdpDatagram& datagram) {
  const std::optional<Datagram> decoded = DecodeDatagram(datagram.data);
  if (!decoded) return;
  TBRMEquipo* peer = nullptr;
  if (Soy_Servidor) {
    local_->FUsarUDP = true;
    if (datagram.channel < 0) {
      // An unknown source may only introduce itself, as an active peer, from that peer's own address.
      const std::optional<UdpHelloFrame> hello = ParseUdpHello(decoded->frame);
      TBRMEquipo* claimed = hello && hello->on ? EquipoDesdeID(hello->id) : nullptr;
      if (claimed == nullptr || claimed == local_ || !claimed->FConexionActiva || claimed->FIP != datagram.sourceIp) {
        return;
      }
      if (!udp_->Bind(claimed->ID, datagram.sourceIp, datagram.sourcePort)) return;
      claimed->FUsarUDP = true;
      claimed->FLagRecibirUDP = 0;
      claimed->UltIndUDPRecibido = decoded->sequence;
      SendUdp(*claimed, claimed->ID, BuildUdpHello({claimed->ID, true}));
      return;
    }
    peer = EquipoDesdeID(datagram.channel);
  } else if (datagram.channel == local_->ID && local_->ID > 0) {
    peer = servidor_;  // only the server's exact address is bound to this channel
  }
  if (peer == nullptr || peer == local_ || !peer->FConexionActiva) return;
  TBRMEquipo& lagged = Soy_Servidor ? *peer : *local_;
  // The TCP silence counter is reset by UDP only when the lagged peer has no receive thread.
  if (!lagged.receiveThread) lagged.FLagRecibir = 0;
  peer->FLagRecibirUDP = 0;
  (Soy_Servidor ? peer : local_)->FUsarUDP = true;
  // Sequences that AcceptSequence rejects against the last accepted index are counted and dropped
  // unprocessed.
  if (!AcceptSequence(peer->UltIndUDPRecibido, decoded->sequence)) {
    ++FTramasUDPDescartadas;
    return;
  }
  peer->UltIndUDPRecibido = decoded->sequence;
  ++FTramasUDPAcetadas;
  ProcesarTrama(*peer, decoded->frame, true);
}

// Accepts up to kAcceptsPerTick connections per step. It refuses a connection when there is no
// room, or when the same IP already has maxPendingPerAddress connections waiting for their hello.
// At the maximum, NuevoID gives 0, which is the waiting state that RoomForConnection counts.
void TBRMOnlineEngine::AcceptConnections() {
  if (!listener_) return;
  for (int i = 0; i < kAcceptsPerTick; ++i) {
    std::unique_ptr<TcpConnection> connection = listener_->Accept();
    if (!connection) break;
    if (!RoomForConnection()) {
      shell::AnyadirLog("[ONLINE] ERROR The maximum number of connections has been exceeded: " +
                        std::to_string(settings_.maxEquipos));
      continue;
    }
    const std::string& ip = connection->RemoteIp();
    const auto waiting = std::count_if(equipos_.begin(), equipos_.end(), [&ip](const auto& p) {
      return !p->removed && p->NuncaActivado && p->connection && p->FIP == ip;
    });
    if (waiting >= settings_.maxPendingPerAddress) {
      shell::AnyadirLog("[ONLINE] ERROR connection by new client refused: too many connections without hello from " + ip);
      continue;
    }
    TBRMEquipo& peer = AddPeer();
    peer.ID = NuevoID();
    peer.FIP = ip;
    peer.connection = std::move(connection);
    StartThreads(peer);
    FLagReconexion = 0;
  }
}

// Below the maximum there is room; at it, a newcomer may still come in (without an ID yet) for each
// remote peer that has gone quiet: its hello then takes that peer over or takes its place.
bool TBRMOnlineEngine::RoomForConnection() const {
  // Example: with maxEquipos 4, 4 live peers, 2 of them silent and 1 waiting with ID 0, there is
  // room because 1 < 2. A second waiting newcomer would fill it.
  const auto live = std::count_if(equipos_.begin(), equipos_.end(), [](const auto& p) { return !p->removed; });
  if (live < settings_.maxEquipos) return true;
  const auto silent = std::count_if(equipos_.begin(), equipos_.end(), [this](const auto& p) {
    return !p->removed && p.get() != local_ && !p->FConexionActiva && !p->NuncaActivado;
  });
  const auto waiting = std::count_if(equipos_.begin(), equipos_.end(), [](const auto& p) { return !p->removed && p->ID == 0; });
  return waiting < silent;
}

// A client pings its server every kPingMs. The server pings one peer per kPingMs/count in round
// robin, so each peer is pinged about once every kPingMs. With 4 peers, a ping goes out every
// quarter of kPingMs.
void TBRMOnlineEngine::Pings(std::uint32_t elapsed) {
  FLagPing += elapsed;
  if (!Soy_Servidor) {
    if (FLagPing < kPingMs) return;
    FLagPing = 0;
    if (servidor_ != nullptr && servidor_ != local_ && servidor_->connection) EnviarPing(*servidor_);
    return;
  }
  const auto count = static_cast<std::uint32_t>(equipos_.size());
  if (count == 0 || FLagPing < kPingMs / count) return;
  FLagPing = 0;
  // The index advances even past the local or skipped peers, and the modulo keeps it inside a list
  // that has shrunk.
  UltimoIDPing = static_cast<int>((static_cast<std::uint32_t>(UltimoIDPing) + 1) % count);
  TBRMEquipo& peer = *equipos_[static_cast<std::size_t>(UltimoIDPing)];
  if (&peer != local_ && !peer.removed && peer.FConexionActiva && peer.connection) EnviarPing(peer);
}

void TBRMOnlineEngine::EnviarPing(TBRMEquipo& peer) {
  peer.EsperandoPing = true;
  // The send time is kept for measuring the round trip.
  peer.TicksSalidaPing = Now();
  EnviarTrama(peer.ID, BuildPing(), false);
}

// On the server, a peer silent on UDP for more than kUdpSilenceMs falls back to TCP: its channel
// is unbound and it is told over TCP with an off hello. A client does the same when its server
// goes silent. It then retries UDP hellos every kUdpHelloMs, up to kUdpHelloTries times, only
// while it has an ID, is active and UDP is allowed.
void TBRMOnlineEngine::UdpUpkeep(std::uint32_t elapsed) {
  if (Soy_Servidor) {
    for (const auto& peer : equipos_) {
      if (peer.get() == local_ || peer->removed || !peer->FUsarUDP || peer->FLagRecibirUDP <= kUdpSilenceMs) continue;
      peer->FUsarUDP = false;
      if (udp_) udp_->Unbind(peer->ID);
      EnviarTrama(peer->ID, BuildUdpHello({peer->ID, false}), false);
    }
    return;
  }
  if (servidor_ != nullptr && local_->FUsarUDP && servidor_->FLagRecibirUDP > kUdpSilenceMs) {
    local_->FUsarUDP = false;
    EnviarTrama(0, BuildUdpHello({local_->ID, false}), false);
  }
  if (!udp_ || !Permitir_UDP || local_->ID < 1 || local_->FUsarUDP || !local_->FConexionActiva ||
      IntentoUDP >= kUdpHelloTries || servidor_ == nullptr) {
    return;
  }
  LagUDP += elapsed;
  if (LagUDP < kUdpHelloMs) return;
  LagUDP = 0;
  ++IntentoUDP;
  SendUdp(*servidor_, local_->ID, BuildUdpHello({local_->ID, true}));
}

}  // namespace vantrix::online

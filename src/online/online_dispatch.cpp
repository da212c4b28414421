/*
 * Routes each received frame to the engine's handler for its kind, or to the game's OnlineHandler
 * for a game message. The hello pair activates peers and gives them IDs. The peer list keeps a
 * client's peers in step with the server. The port, reserve and leave frames keep track of where
 * clients go when the server is lost, and the UDP frames decide whether discardable traffic goes
 * by UDP.
 */
#include "online/online_engine.h"

#include <algorithm>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "shell/log/log.h"

// `ProcesarTrama` and the engine's own frames. Each frame kind travels one way only (a client cannot
// send what only a server sends, and the reverse), the engine's frames other than the UDP hello and the
// batch only by TCP, and an inactive peer is heard only through its hello.
namespace vantrix::online {

namespace {

// Refuses only the peer list and the UDP permission, the two frames a server sends to its clients.
bool ServerAccepts(int kind) {
  return kind != static_cast<int>(FrameKind::PeerList) && kind != static_cast<int>(FrameKind::UdpPermission);
}

// True for game messages (every kind up to kLastGameMessage), the UDP hello and the batch; any
// other engine frame arriving by UDP is dropped.
bool UdpCarries(int kind) {
  return kind <= kLastGameMessage || kind == static_cast<int>(FrameKind::UdpHello) ||
         kind == static_cast<int>(FrameKind::Batch);
}

}  // namespace

void TBRMOnlineEngine::ProcesarTrama(TBRMEquipo& peer, std::string_view raw, bool byUdp) {
  const std::string_view frame = UpToNul(raw);
  const int kind = KindOf(frame);
  if (kind == 0 || peer.removed) return;
  if (byUdp && !UdpCarries(kind)) return;
  // The refusal goes through Ignored, so a client that repeats a server-only frame is logged once
  // and then only counted.
  if (Soy_Servidor && !ServerAccepts(kind)) {
    const std::string reason = "ignored frame " + std::to_string(kind) + " from a client: only a server sends it";
    Ignored(peer, reason, "[ONLINE] " + reason);
    return;
  }
  if (!peer.FConexionActiva && kind != static_cast<int>(FrameKind::Hello)) return;
  // An exception from any handler, the game's included, is logged and costs only this frame.
  try {
    switch (static_cast<FrameKind>(kind)) {
      case FrameKind::Hello:
        if (Soy_Servidor) {
          ServerHello(peer, frame);
        } else {
          ClientHello(frame);
        }
        break;
      case FrameKind::Leave: Leave(peer, frame); break;
      case FrameKind::KeepAlive: break;
      case FrameKind::UdpHello: UdpHello(peer, frame); break;
      case FrameKind::PeerList: PeerList(frame); break;
      case FrameKind::Port: PortOrReserve(peer, frame); break;
      case FrameKind::Ping: PingFrame(peer); break;
      case FrameKind::UdpPermission: UdpPermission(frame); break;
      case FrameKind::Batch: Batch(peer, frame); break;
      // Game messages outside a batch reach the game with -1 where Batch passes the batch's age.
      default: handler_.OnMensaje(peer, frame, -1); break;
    }
  } catch (const std::exception& e) {
    shell::LogError(e, "[ONLINE] ERROR checking online message");
  }
}

void TBRMOnlineEngine::Ignored(const TBRMEquipo& peer, std::string_view reason, const std::string& line) {
  for (const std::string& told : ignored_.Refused(peer.ID, reason, line, static_cast<std::uint32_t>(Now()))) {
    shell::AnyadirLog(told);
  }
}

std::string TBRMOnlineEngine::LocalCode() const {
  const std::string address = Soy_Servidor ? (IPServidor.empty() ? "0.0.0.0" : IPServidor) : serverIp_;
  return CodigoDireccion(NombreEquipoLocal, address);
}

void TBRMOnlineEngine::ServerHello(TBRMEquipo& peer, std::string_view frame) {
  if (peer.FConexionActiva) return;  // a second hello from an active peer changes nothing
  const std::optional<HelloFrame> hello = ParseHello(frame);
  const std::optional<AddressCode> code = hello ? DecodificarCodigoDireccion(hello->codigo) : std::nullopt;
  // A hello that does not parse, a code that does not decode, or an empty name removes the
  // connection.
  if (!code || code->nombre.empty()) {
    shell::AnyadirLog("[ONLINE] ERROR invalid hello from " + peer.FIP);
    EliminarEquipo(peer);
    return;
  }
  // Loopback is never stored; the first other address a client reports becomes IPServidor, and a
  // later different one is only logged.
  if (code->direccion != "127.0.0.1") {
    if (IPServidor.empty()) {
      IPServidor = code->direccion;
    } else if (code->direccion != IPServidor) {
      shell::AnyadirLog("[ONLINE] client " + peer.FIP + " reached this game as " + code->direccion +
                        ", known as " + IPServidor);
    }
  }
  servidor_->FConexionActiva = true;
  servidor_->NuncaActivado = false;
  peer.FConexionActiva = true;
  peer.NuncaActivado = false;
  peer.FLagRecibir = 0;
  peer.Nombre = code->nombre;
  std::replace(peer.Nombre.begin(), peer.Nombre.end(), '~', '-');  // '~' separates the peer list
  if (peer.connection) peer.FIP = peer.connection->RemoteIp();
  // A reconnecting client takes its old ID back when its old peer is gone quiet or was at the same
  // address; never the local peer's, the server's or its own.
  TBRMEquipo* old = hello->id != 0 ? EquipoDesdeID(hello->id) : nullptr;
  const bool takeOver = old != nullptr && CanTakeOver(*old, peer, local_, servidor_);
  // A takeover removes the old peer and drops the UDP binding of the newcomer's current ID. The
  // newcomer then gets the old ID with UDP off. No OnEquipoEntra and no UDP permission frame
  // follow.
  if (takeOver) {
    const int id = old->ID;
    EliminarEquipo(*old);
    if (udp_) udp_->Unbind(peer.ID);
    peer.ID = id;
    peer.FUsarUDP = false;
    peer.UltIndUDPRecibido = 0;
  } else {
    // A newcomer still at ID 0 has no slot, so a silent peer must make way; when none can,
    // EvictSilentPeer has already removed it.
    if (peer.ID == 0 && !EvictSilentPeer(peer)) return;
    handler_.OnEquipoEntra(peer);
    EnviarTrama(peer.ID, BuildUdpPermission(Permitir_UDP), false);
  }
  // The newcomer or taker-over gets its ID, the local ID and the local code, then every client
  // gets the new list.
  EnviarTrama(peer.ID, BuildHello({peer.ID, local_->ID, LocalCode()}), false);
  EnviarListaEquipos();
}

bool TBRMOnlineEngine::EvictSilentPeer(TBRMEquipo& newcomer) {
  // Only peers that were active and have since been deactivated qualify; of two with FLagRecibir
  // 3000 and 12000, the 12000 one falls, and on a tie the earlier one stays chosen.
  TBRMEquipo* silent = nullptr;
  for (const auto& peer : equipos_) {
    if (peer->removed || peer.get() == local_ || peer->FConexionActiva || peer->NuncaActivado) continue;
    if (silent == nullptr || peer->FLagRecibir > silent->FLagRecibir) silent = peer.get();
  }
  if (silent == nullptr) {
    shell::AnyadirLog("[ONLINE] ERROR The maximum number of connections has been exceeded: " +
                      std::to_string(settings_.maxEquipos));
    EliminarEquipo(newcomer);
    return false;
  }
  const int id = silent->ID;
  Fall(*silent);
  newcomer.ID = id;
  return true;
}

void TBRMOnlineEngine::ClientHello(std::string_view frame) {
  const std::optional<HelloFrame> hello = ParseHello(frame);
  const std::optional<AddressCode> code = hello ? DecodificarCodigoDireccion(hello->codigo) : std::nullopt;
  // The reply is ignored unless both IDs lie in 1..maxEquipos, they differ, and the server's peer
  // exists.
  if (!code || hello->id < 1 || hello->id > settings_.maxEquipos || hello->serverId < 1 ||
      hello->serverId > settings_.maxEquipos || hello->serverId == hello->id || servidor_ == nullptr) {
    return;
  }
  // OnEquipoEntra is raised for the server's peer and for the local peer only on first activation,
  // so a repeated hello only refreshes their IDs and names.
  const bool firstServer = servidor_->NuncaActivado;
  servidor_->ID = hello->serverId;
  servidor_->Nombre = code->nombre;
  servidor_->FConexionActiva = true;
  servidor_->NuncaActivado = false;
  if (firstServer) handler_.OnEquipoEntra(*servidor_);
  const bool firstLocal = local_->NuncaActivado;
  local_->ID = hello->id;
  local_->FConexionActiva = true;
  turnedToReserve_ = false;
  local_->NuncaActivado = false;
  local_->FLagRecibir = 0;
  if (firstLocal) handler_.OnEquipoEntra(*local_);
  if (udp_) {
    udp_->Bind(local_->ID, servidor_->FIP, serverPort_);
    RestartUdpHellos();
    LagUDP = kUdpHelloMs;  // the first UDP hello leaves with the next step
  }
  local_->FPuerto = miPuerto_;
  // Tells the server this machine's ID, its port and whether it can serve; a client's ID 0
  // addresses the server.
  EnviarTrama(0, BuildPort({local_->ID, miPuerto_, puedoSerServidor_}), false);
}

void TBRMOnlineEngine::Leave(TBRMEquipo& peer, std::string_view frame) {
  const std::optional<int> id = ParseLeave(frame);
  if (!id) return;
  if (Soy_Servidor) {
    // A client may only announce its own leave; the frame goes to the other clients before the
    // peer is removed, and then the list is sent again.
    if (*id != peer.ID) {
      Ignored(peer, "ignored leave of another team",
              "[ONLINE] ignored leave of team " + std::to_string(*id) + " sent by team " + std::to_string(peer.ID));
      return;
    }
    ForwardLeave(peer, frame);
    handler_.OnEquipoSale(peer);
    EliminarEquipo(peer);
    EnviarListaEquipos();
    return;
  }
  // On a client, an unknown ID or the local one is ignored; OnEquipoSale runs before removal.
  TBRMEquipo* leaving = EquipoDesdeID(*id);
  if (leaving == nullptr || leaving == local_) return;
  handler_.OnEquipoSale(*leaving);
  const bool serverLeft = leaving == servidor_;
  EliminarEquipo(*leaving);
  if (!serverLeft) return;
  // Without a known reserve, the loss waits in pendingLoss_ for the step to end. When the reserve
  // is this machine, it becomes the server. Otherwise it drops its sockets and reconnects to the
  // reserve, and FLagReconexion starts the wait over.
  if (ID_Reconexion <= 0 || IP_Reconexion.empty()) {
    pendingLoss_ = true;
    return;
  }
  if (ID_Reconexion == local_->ID) {
    ConvertirEnServidor();
    return;
  }
  shell::AnyadirLog("[ONLINE] disconnected local team by reconnect to new Server");
  CerrarSockets();
  local_->FConexionActiva = false;
  ReconectarReserva = true;
  FLagReconexion = 0;
}

void TBRMOnlineEngine::ForwardLeave(const TBRMEquipo& peer, std::string_view frame) {
  for (const auto& other : equipos_) {
    if (other.get() != local_ && other.get() != &peer && !other->removed) EnviarTrama(other->ID, frame, false);
  }
}

void TBRMOnlineEngine::UdpHello(TBRMEquipo& peer, std::string_view frame) {
  const std::optional<UdpHelloFrame> hello = ParseUdpHello(frame);
  if (!hello) return;
  if (Soy_Servidor) {
    if (hello->id != peer.ID) return;  // only about the sender itself
    // Off stops UDP to this client. On uses UDP only if this machine has a socket; it then
    // restarts the received sequence and echoes the hello by UDP.
    if (!hello->on) {
      peer.FUsarUDP = false;
      return;
    }
    peer.FUsarUDP = udp_ != nullptr;
    peer.UltIndUDPRecibido = 0;
    if (udp_) SendUdp(peer, peer.ID, BuildUdpHello({peer.ID, true}));
    return;
  }
  if (hello->id != local_->ID) return;
  if (hello->on) {
    local_->FUsarUDP = udp_ != nullptr;
  } else {
    local_->FUsarUDP = false;
    RestartUdpHellos();
  }
}

void TBRMOnlineEngine::RestartUdpHellos() {
  IntentoUDP = 0;
  LagUDP = 0;
  if (servidor_ != nullptr) servidor_->UltIndUDPRecibido = 0;
}

void TBRMOnlineEngine::PeerList(std::string_view frame) {
  // Every peer is marked with Aux 1, and each listed ID clears its mark. A listed ID this client
  // does not know is added as active and announced to the game.
  for (const auto& peer : equipos_) peer->Aux = 1;
  for (const PeerEntry& entry : ParsePeerList(frame, settings_.maxEquipos)) {
    if (TBRMEquipo* known = EquipoDesdeID(entry.id)) {
      // The local ship keeps its own name whatever the list says.
      if (known != local_) known->Nombre = entry.nombre;
      known->Aux = 0;
      continue;
    }
    TBRMEquipo& peer = AddPeer();
    peer.ID = entry.id;
    peer.Nombre = entry.nombre;
    peer.FConexionActiva = true;
    peer.NuncaActivado = false;
    handler_.OnEquipoEntra(peer);
  }
  // Peers the list no longer names fall, except the local peer and the server's peer.
  for (const auto& peer : equipos_) {
    if (peer->Aux == 1 && peer.get() != local_ && peer.get() != servidor_ && !peer->removed) Fall(*peer);
  }
}

void TBRMOnlineEngine::PortOrReserve(TBRMEquipo& peer, std::string_view frame) {
  // The same frame kind is a reserve announcement on a client and a client's port on the server.
  if (!Soy_Servidor) {
    const std::optional<ReserveFrame> reserve = ParseReserve(frame);
    if (!reserve) return;
    ID_Reconexion = reserve->id;
    IP_Reconexion = reserve->ip;
    Puerto_Reconexion = reserve->puerto;
    return;
  }
  const std::optional<PortFrame> port = ParsePort(frame);
  if (!port || port->id != peer.ID) return;
  peer.FPuerto = port->puerto;
  peer.FPuedoSerServidor = port->puedoSerServidor;
  // The first client able to serve with a known address becomes the reserve while none is set; the
  // reserve is announced after every port frame.
  if (ID_Reconexion == 0 && peer.FPuedoSerServidor && !peer.FIP.empty()) {
    ID_Reconexion = peer.ID;
    IP_Reconexion = peer.FIP;
    Puerto_Reconexion = peer.FPuerto;
  }
  AnnounceReserve();
}

void TBRMOnlineEngine::PingFrame(TBRMEquipo& peer) {
  // The reply to our own ping sets FPing to half the round trip: sent at 1000, back at 1080, FPing
  // becomes 40. Any other ping is echoed back.
  if (peer.EsperandoPing) {
    peer.FPing = static_cast<std::uint32_t>((Now() - peer.TicksSalidaPing) / 2);
    peer.EsperandoPing = false;
    return;
  }
  if (&peer != local_) EnviarTrama(Soy_Servidor ? peer.ID : 0, BuildPing(), false);
}

void TBRMOnlineEngine::UdpPermission(std::string_view frame) {
  const std::optional<bool> allowed = ParseUdpPermission(frame);
  if (!allowed) return;
  // Only a server sends this frame, so a client adopts the setting and restarts its UDP hellos.
  Permitir_UDP = *allowed;
  RestartUdpHellos();
}

void TBRMOnlineEngine::Batch(TBRMEquipo& peer, std::string_view frame) {
  const std::optional<BatchFrame> batch = ParseBatch(frame);
  if (!batch) return;
  // Two batches read at one moment of the game (one tick) are one arrival: the second keeps the
  // interval the first measured, as a zero would make every enemy state in it look late.
  const std::uint64_t now = BatchNow();
  // The interval is kept in 16 bits: with TicksTramaRecibo at 1000 and now at 1060, it becomes 60.
  if (now != peer.TicksTramaRecibo) {
    peer.FTiempoAdjuntarTramasRecibo = static_cast<int>((now - peer.TicksTramaRecibo) & 0xFFFF);
    peer.TicksTramaRecibo = now;
  }
  // Holds the age the sender stamped; an empty batch updates the timing but reaches no handler.
  TiempoTramasRecibo = batch->age;
  if (!batch->messages.empty()) handler_.OnMensaje(peer, batch->messages, batch->age);
}

}  // namespace vantrix::online

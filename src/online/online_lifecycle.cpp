/*
 * Runs the life of an online session on the main thread. CrearPartida hosts: it opens the listener
 * and UDP socket and makes the local peer the server with a fresh ID. UnirseAPartida starts the
 * asynchronous connector, and InstallConnection later hands its result to the server peer and
 * sends the hello. When a client's server goes quiet, ClientReconnection redials it or turns to
 * the announced reserve, and the reserve itself becomes server through ConvertirEnServidor. Peers
 * are only marked removed while inStep_ is set, and leaving or losing the game from inside a step
 * is deferred through the pending flags.
 */
#include "online/online_engine.h"

#include <SDL.h>

#include <algorithm>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "online/io_threads.h"
#include "online/net_library.h"
#include "online/wire_text.h"
#include "shell/log/log.h"

// Creating and joining games, peers coming and going, reconnection, the reserve server taking over,
// and leaving.
namespace vantrix::online {

namespace {

// One budget shared by every connection's last flush in DesconectarEquipos, not a budget per
// connection: if the first flush uses 300 ms, the rest share the remaining 200.
constexpr int kCloseFlushMs = 500;
// Error code given to OnError when the net library or the server sockets can not start.
constexpr int kCanNotStart = 6;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// A name is refused when it is empty, longer than kMaxNameLength as WireLength measures it, or
// holds a '~'; the refusal is logged.
bool TBRMOnlineEngine::ValidName(std::string_view nombre) const {
  const bool valid = !nombre.empty() && WireLength(nombre) <= kMaxNameLength &&
                     nombre.find('~') == std::string_view::npos;
  if (!valid) shell::AnyadirLog("[ONLINE] ERROR the name " + Quoted(nombre) + " can not be used online");
  return valid;
}

// Clears the session state: DesconectarEquipos leaves a single new local peer, and counters, lags
// and reserve data go to zero. Both clocks restart at now, so the first receive step does not
// count the idle time before it. The shared send thread is made only if none exists, because
// SalirDePartida may already have made one.
void TBRMOnlineEngine::StartGame(int miPuerto, std::string_view nombre) {
  DesconectarEquipos();
  NombreEquipoLocal = std::string(nombre);
  miPuerto_ = miPuerto;
  IPServidor.clear();
  slots_.Clear();
  FTramasUDPAcetadas = FTramasUDPDescartadas = 0;
  FLagEnviar = FLagPing = FLagReconexion = LagUDP = 0;
  IntentoUDP = UltimoIDPing = 0;
  ID_Reconexion = 0;
  IP_Reconexion.clear();
  Puerto_Reconexion = kDefaultPort;
  ReconectarReserva = false;
  ticksRtp_ = Now();
  ticksEtp_ = BatchNow();
  if (settings_.envAsincrono && !sharedSendThread_) sharedSendThread_ = std::make_unique<SendThread>();
}

// miPuerto_ takes the port the listener reports, and the UDP socket opens on that port. A UDP
// failure is not fatal: Permitir_UDP becomes false and the game runs over TCP alone.
bool TBRMOnlineEngine::OpenServerSockets(int puerto) {
  if (!EnsureNetLibrary()) {
    handler_.OnError(kCanNotStart, "Can not Init SDL Net\r\n" + std::string(SDL_GetError()));
    return false;
  }
  listener_ = TcpListener::Open(settings_.bindIp, puerto);
  if (!listener_) {
    handler_.OnError(kCanNotStart, "Can not Create Game Server\r\nport " + std::to_string(puerto));
    return false;
  }
  miPuerto_ = listener_->Port();
  udp_ = UdpSocket::Open(miPuerto_);
  Permitir_UDP = udp_ != nullptr;
  return true;
}

// Returns true without doing anything when already connected, even as a client. StartGame must
// come before the local_ fields are set, since it replaces local_ with a new peer.
bool TBRMOnlineEngine::CrearPartida(int puerto, std::string_view nombre) {
  if (Estoy_Conectado) return true;
  if (!ValidName(nombre)) return false;
  StartGame(puerto, nombre);
  if (!OpenServerSockets(puerto)) return false;
  Soy_Servidor = true;
  Estoy_Conectado = true;
  // With only the local peer present, NuevoID gives 1.
  local_->ID = NuevoID();
  local_->Nombre = NombreEquipoLocal;
  local_->FConexionActiva = true;
  local_->NuncaActivado = false;
  local_->FPuerto = miPuerto_;
  handler_.OnEquipoEntra(*local_);
  return true;
}

// Estoy_Conectado becomes true while the dial is still pending. The result arrives in
// InstallConnection, and a refused first join ends there through pendingLoss_. The net library is
// checked before StartGame, so a failure leaves the previous session untouched. local_ keeps ID 0
// here.
bool TBRMOnlineEngine::UnirseAPartida(std::string_view ip, int puerto, int miPuerto, std::string_view nombre,
                                      bool puedoSerServidor) {
  if (Estoy_Conectado) return true;
  if (!ValidName(nombre)) return false;
  if (!EnsureNetLibrary()) {
    handler_.OnError(kCanNotStart, "Can not Init SDL Net\r\n" + std::string(SDL_GetError()));
    return false;
  }
  StartGame(miPuerto, nombre);
  // Only IPv4 travels in the address code: the IPv6 loopback is dialled, and named, as 127.0.0.1.
  serverIp_ = ip == "::1" ? std::string("127.0.0.1") : std::string(ip);
  serverPort_ = puerto;
  puedoSerServidor_ = puedoSerServidor;
  local_->Nombre = NombreEquipoLocal;
  local_->Soy_Servidor = false;
  local_->FPuedoSerServidor = puedoSerServidor;
  local_->FPuerto = miPuerto;
  Soy_Servidor = false;
  Estoy_Conectado = true;
  connector_.Start(serverIp_, serverPort_, settings_.connectTimeoutMs);
  return true;
}

// The worker's connection is installed here, on the main thread: the server peer takes it, a UDP
// socket opens, and the hello leaves.
void TBRMOnlineEngine::InstallConnection() {
  // Runs at the start of every receive step. It returns while the connector is busy, and it never
  // runs on the server. A refusal before the first activation ends the join. After activation the
  // refusal is only logged, and ClientReconnection dials again later.
  std::unique_ptr<TcpConnection> connection;
  if (Soy_Servidor || !connector_.Finished(connection)) return;
  if (!connection) {
    shell::AnyadirLog(local_->NuncaActivado ? "[ONLINE] ERROR conecting. Server refuse connection"
                                            : "[ONLINE] ERROR reconecting. Server refuse connection");
    if (local_->NuncaActivado) pendingLoss_ = true;
    return;
  }
  const bool toReserve = ReconectarReserva;
  // When switching to the reserve, its existing peer (found by ID_Reconexion) is reused, so it
  // keeps its ID and name. Otherwise a new peer is added and inherits the local NuncaActivado.
  TBRMEquipo* server = toReserve ? EquipoDesdeID(ID_Reconexion) : servidor_;
  if (server == nullptr || server == local_) {
    server = &AddPeer();
    server->NuncaActivado = local_->NuncaActivado;
  }
  // Exactly one peer is marked as server.
  for (const auto& peer : equipos_) peer->Soy_Servidor = false;
  server->Soy_Servidor = true;
  server->FConexionActiva = true;
  server->FIP = connection->RemoteIp();
  server->UltIndUDPRecibido = 0;
  server->connection = std::move(connection);
  servidor_ = server;
  local_->FUsarUDP = false;
  udp_ = UdpSocket::Open(0);
  Permitir_UDP = udp_ != nullptr;
  RestartUdpHellos();
  StartThreads(*server);
  // The hello carries the local ID, which is 0 on a first join.
  EnviarTrama(0, BuildHello({local_->ID, 0, LocalCode()}), false);
  EnviarPing(*server);
  // Only a switch to the reserve is reported; reconnecting to the same server is silent.
  if (toReserve) handler_.OnNuevoServidor(*server);
  ReconectarReserva = false;
}

// Does nothing while an attempt is running, so repeated calls do not restart it. The reserve's
// address is used only when both its ID and IP are known; otherwise the last server is dialled
// again.
void TBRMOnlineEngine::Reconectar() {
  if (connector_.Busy()) return;
  CerrarSockets();
  if (ReconectarReserva && ID_Reconexion > 0 && !IP_Reconexion.empty()) {
    serverIp_ = IP_Reconexion;
    serverPort_ = Puerto_Reconexion;
  }
  connector_.Start(serverIp_, serverPort_, settings_.connectTimeoutMs);
}

// Acts only on a client that has been active and is now inactive. AddLags keeps growing the local
// FLagRecibir, and at kReserveSwitchMs the client turns to the reserve once. Setting
// FLagReconexion to kReconnectMs lets the check below pass in this same call. Otherwise a retry
// happens every kReconnectMs. A client that is itself the reserve becomes the server instead of
// dialling itself.
void TBRMOnlineEngine::ClientReconnection(std::uint32_t elapsed) {
  if (local_->FConexionActiva || local_->NuncaActivado) return;
  FLagReconexion += elapsed;
  if (local_->FLagRecibir >= kReserveSwitchMs && !ReconectarReserva && !turnedToReserve_) {
    ReconectarReserva = true;
    turnedToReserve_ = true;  // once per silence: the reserve's answer may take a few ticks
    FLagReconexion = kReconnectMs;  // the reserve is tried at once
    // Fall removes the old server peer, which clears servidor_ and keeps the local peer inactive.
    if (servidor_ != nullptr && servidor_ != local_) Fall(*servidor_);
  }
  if (FLagReconexion < kReconnectMs) return;
  FLagReconexion = 0;
  if (ReconectarReserva && ID_Reconexion == local_->ID && ID_Reconexion > 0) {
    ConvertirEnServidor();
  } else {
    Reconectar();
  }
}

// Cancels any pending dial before closing sockets. If the server sockets fail to open, the session
// ends through pendingLoss_. Remote peers keep their entries but lose their connections and go
// inactive. They remain as silent peers until their clients reconnect or ServerTimeouts drops
// them. The reserve data is cleared.
bool TBRMOnlineEngine::ConvertirEnServidor() {
  connector_.Cancel();
  CerrarSockets();
  if (!OpenServerSockets(miPuerto_)) {
    pendingLoss_ = true;
    return false;
  }
  Soy_Servidor = true;
  Estoy_Conectado = true;
  for (const auto& peer : equipos_) {
    peer->Soy_Servidor = false;
    peer->FUsarUDP = false;
    if (peer.get() == local_) continue;
    StopConnection(*peer);
    peer->FConexionActiva = false;
  }
  local_->Soy_Servidor = true;
  local_->FConexionActiva = true;
  local_->FLagRecibir = 0;
  servidor_ = local_;
  ID_Reconexion = 0;
  IP_Reconexion.clear();
  Puerto_Reconexion = kDefaultPort;
  ReconectarReserva = false;
  handler_.OnNuevoServidor(*local_);
  return true;
}

// The returned reference stays valid across later push_backs because each peer is heap-owned;
// SweepRemoved is what frees it.
TBRMEquipo& TBRMOnlineEngine::AddPeer() {
  equipos_.push_back(std::make_unique<TBRMEquipo>());
  return *equipos_.back();
}

// Returns the lowest ID from 1 to maxEquipos that EquipoDesdeID does not find, or 0 when all are
// taken. With IDs 1 and 3 held, the result is 2.
int TBRMOnlineEngine::NuevoID() const {
  for (int id = 1; id <= settings_.maxEquipos; ++id) {
    if (EquipoDesdeID(id) == nullptr) return id;
  }
  return 0;
}

void TBRMOnlineEngine::StartThreads(TBRMEquipo& peer) {
  if (!peer.connection) return;
  // A per-peer send thread exists only on a server using asynchronous sends that are not on a
  // single shared thread.
  if (settings_.recAsincrono) peer.receiveThread = std::make_unique<ReceiveThread>(peer.connection);
  if (settings_.envAsincrono && !settings_.envThreadUnico && Soy_Servidor) {
    peer.sendThread = std::make_unique<SendThread>();
  }
}

// Threads stop before the connection is released, in the same order as the peer's destructor. On
// the server, the peer's UDP channel binding is also freed.
void TBRMOnlineEngine::StopConnection(TBRMEquipo& peer) {
  peer.receiveThread.reset();
  peer.sendThread.reset();
  if (peer.connection) peer.connection->Abandon();
  peer.connection.reset();
  if (udp_ && Soy_Servidor && peer.ID > 0 && &peer != local_) udp_->Unbind(peer.ID);
}

void TBRMOnlineEngine::DesactivarEquipo(TBRMEquipo& peer) {
  peer.FConexionActiva = false;
  peer.FUsarUDP = false;
  StopConnection(peer);
}

// The handler hears of a fall only for a peer that was once active and whose name no other live
// peer carries. If P1 has already come back as a new peer while its old entry times out, nothing
// is reported. The server then resends the peer list.
void TBRMOnlineEngine::Fall(TBRMEquipo& peer) {
  const bool sameName = std::any_of(equipos_.begin(), equipos_.end(), [&peer](const auto& other) {
    return other.get() != &peer && !other->removed && other->Nombre == peer.Nombre;
  });
  if (!peer.NuncaActivado && !sameName) handler_.OnEquipoCae(peer);
  EliminarEquipo(peer);
  if (Soy_Servidor) EnviarListaEquipos();
}

// Repeated calls and the local peer are ignored. Log lines that ignored_ held for this peer are
// written out. Losing the server peer marks the local peer inactive, which starts reconnection.
// Losing the reserve on the server makes it choose another. Inside a step, the erase waits for
// FinishStep so that loops over equipos_ stay valid.
void TBRMOnlineEngine::EliminarEquipo(TBRMEquipo& peer) {
  if (peer.removed || &peer == local_) return;
  if (peer.connection) shell::AnyadirLog("[ONLINE] Disconnect team " + Quoted(peer.Nombre));
  for (const std::string& untold : ignored_.Forget(peer.ID)) shell::AnyadirLog(untold);
  StopConnection(peer);
  peer.removed = true;
  if (&peer == servidor_) {
    servidor_ = nullptr;
    local_->FConexionActiva = false;
  }
  if (Soy_Servidor && peer.ID == ID_Reconexion) ChooseReserve();
  if (!inStep_) SweepRemoved();
}

void TBRMOnlineEngine::SweepRemoved() {
  std::erase_if(equipos_, [](const auto& peer) { return peer->removed; });
}

// A server-only kick, returning false otherwise. The leave is forwarded and the handler told only
// when the peer had been active.
bool TBRMOnlineEngine::DropPeer(int id, std::string_view motivo) {
  TBRMEquipo* peer = EquipoDesdeID(id);
  if (!Estoy_Conectado || !Soy_Servidor || peer == nullptr || peer == local_) return false;
  shell::AnyadirLog("[ONLINE] dropped remote team " + Quoted(peer->Nombre) + " (" + std::to_string(id) +
                    "): " + std::string(motivo));
  if (!peer->NuncaActivado) {
    ForwardLeave(*peer, BuildLeave(id));
    handler_.OnEquipoSale(*peer);
  }
  EliminarEquipo(*peer);
  EnviarListaEquipos();
  return true;
}

// Takes the first live remote peer, in list order, that can be server and has a known IP. If none
// qualifies, ID 0 and an empty IP are still announced, and Reconectar then keeps dialling the old
// server.
void TBRMOnlineEngine::ChooseReserve() {
  ID_Reconexion = 0;
  IP_Reconexion.clear();
  Puerto_Reconexion = kDefaultPort;
  for (const auto& peer : equipos_) {
    if (peer->removed || peer.get() == local_ || !peer->FPuedoSerServidor || peer->FIP.empty()) continue;
    ID_Reconexion = peer->ID;
    IP_Reconexion = peer->FIP;
    Puerto_Reconexion = peer->FPuerto;
    break;
  }
  AnnounceReserve();
}

bool TBRMOnlineEngine::CambiarServidorReserva(int id) {
  TBRMEquipo* peer = EquipoDesdeID(id);
  if (!Soy_Servidor || peer == nullptr || peer == local_ || peer->FIP.empty() || !peer->FPuedoSerServidor) {
    return false;
  }
  ID_Reconexion = peer->ID;
  IP_Reconexion = peer->FIP;
  Puerto_Reconexion = peer->FPuerto;
  AnnounceReserve();
  return true;
}

void TBRMOnlineEngine::AnnounceReserve() {
  EnviarTrama(0, BuildReserve({ID_Reconexion, Puerto_Reconexion, IP_Reconexion}), false);
}

void TBRMOnlineEngine::EnviarListaEquipos() {
  std::vector<PeerEntry> entries;
  for (const auto& peer : equipos_) {
    // A peer that has gone quiet after being active stays listed; a newcomer appears only once it
    // is active.
    if (!peer->removed && (peer->FConexionActiva || !peer->NuncaActivado)) entries.push_back({peer->ID, peer->Nombre});
  }
  EnviarTrama(0, BuildPeerList(entries), false);
}

// Server only; UDP can not be allowed without a socket.
void TBRMOnlineEngine::PermitirTramasUDP(bool estado) {
  if (!Soy_Servidor) return;
  Permitir_UDP = estado && udp_ != nullptr;
  local_->FUsarUDP = Permitir_UDP;
  EnviarTrama(0, BuildUdpPermission(Permitir_UDP), false);
}

// On a client this also ends the server connection. The server's per-peer connections are not
// touched here.
void TBRMOnlineEngine::CerrarSockets() {
  if (!Soy_Servidor && servidor_ != nullptr && servidor_ != local_) StopConnection(*servidor_);
  if (listener_) shell::AnyadirLog("[ONLINE] Disconnect Server Socket");
  listener_.reset();
  udp_.reset();
  local_->FUsarUDP = false;
}

// The new local peer counts as server until a join says otherwise.
void TBRMOnlineEngine::ResetLocalPeer() {
  auto peer = std::make_unique<TBRMEquipo>();
  peer->FSoyLocal = true;
  peer->Soy_Servidor = true;
  local_ = servidor_ = peer.get();
  equipos_.push_back(std::move(peer));
}

void TBRMOnlineEngine::DesconectarEquipos() {
  // Threads go first, with a last pass of the send threads, so that what was queued (a leave) still
  // reaches the socket before it closes.
  for (const auto& peer : equipos_) {
    peer->receiveThread.reset();
    peer->sendThread.reset();
  }
  sharedSendThread_.reset();
  // The deadline is shared by all the flushes below.
  const std::uint64_t deadline = SteadyMs() + kCloseFlushMs;
  for (const auto& peer : equipos_) {
    if (!peer->connection) continue;
    shell::AnyadirLog("[ONLINE] Disconnect Team: " + Quoted(peer->Nombre));
    const std::uint64_t now = SteadyMs();
    // Once the deadline has passed, each remaining flush gets 0 ms.
    peer->connection->FlushBeforeClose(static_cast<int>(deadline > now ? deadline - now : 0));
    peer->connection.reset();
  }
  equipos_.clear();
  ResetLocalPeer();
}

// Deferred while a step runs. Cancelling the connector first stops a dial that is still in
// progress. The idle state has Soy_Servidor true, matching ResetLocalPeer. The shared send thread
// is recreated because DesconectarEquipos destroyed it.
void TBRMOnlineEngine::SalirDePartida() {
  if (!Estoy_Conectado) return;
  if (inStep_) {
    pendingLeave_ = true;
    return;
  }
  connector_.Cancel();
  DesconectarEquipos();
  CerrarSockets();
  IPServidor.clear();
  Estoy_Conectado = false;
  Soy_Servidor = true;
  slots_.Clear();
  if (settings_.envAsincrono) sharedSendThread_ = std::make_unique<SendThread>();
}

// Deferred while a step runs; the handler hears OnDesconexion only after the teardown.
void TBRMOnlineEngine::PerderConexion() {
  if (inStep_) {
    pendingLoss_ = true;
    return;
  }
  SalirDePartida();
  handler_.OnDesconexion();
}

void TBRMOnlineEngine::CerrarPartida() {
  if (!Estoy_Conectado) return;
  if (inStep_) {
    pendingClose_ = true;
    return;
  }
  // The leave is queued before the teardown, so DesconectarEquipos's flush gives it up to
  // kCloseFlushMs to go out.
  if (local_->ID > 0) EnviarTrama(0, BuildLeave(local_->ID), false);
  SalirDePartida();
  handler_.OnCierreManual();
}

// Client only. It closes the sockets as if the network had failed. FLagReconexion starts at 0, so
// the first redial waits a full kReconnectMs.
void TBRMOnlineEngine::Caida() {
  if (Soy_Servidor || !Estoy_Conectado) return;
  shell::AnyadirLog("[ONLINE] manually disconnected local team by simulate network failure");
  local_->FConexionActiva = false;
  CerrarSockets();
  FLagReconexion = 0;
  IPServidor.clear();
}

}  // namespace vantrix::online

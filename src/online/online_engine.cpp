/*
 * Builds the engine and carries its sending side. Messages attached between steps wait in slots_,
 * and each EnviarTramasPendientes wraps the due payloads into batches for the peers due this time.
 * EnviarTrama picks the recipients, SendTo picks UDP or TCP, and SendTcp either queues the frame
 * on a send thread or writes it and flushes.
 */
#include "online/online_engine.h"

#include <algorithm>
#include <utility>

#include "online/control_frames.h"
#include "online/io_threads.h"
#include "platform/clock.h"
#include "shell/log/log.h"

namespace vantrix::online {

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

TBRMOnlineEngine::TBRMOnlineEngine(const platform::Clock& clock, const platform::Clock& batchClock,
                                   OnlineHandler& handler, OnlineSettings settings)
    : clock_(clock), batchClock_(batchClock), handler_(handler), settings_(std::move(settings)) {
  // Keeps maxEquipos within 2..SendSlots::kSlots: 0 becomes 2, and anything above kSlots becomes
  // kSlots.
  settings_.maxEquipos = std::clamp(settings_.maxEquipos, 2, SendSlots::kSlots);
  ResetLocalPeer();
  if (settings_.envAsincrono) sharedSendThread_ = std::make_unique<SendThread>();
  shell::AnyadirLog(std::string("[ONLINE] Create Engine.  RecAsincrono=") + TrueFalse(settings_.recAsincrono) +
                    "   EnvAsincrono=" + TrueFalse(settings_.envAsincrono) +
                    "   ThreadEnvUnico=" + TrueFalse(settings_.envThreadUnico));
}

TBRMOnlineEngine::~TBRMOnlineEngine() {
  // The connector is cancelled, and every peer's threads and the shared send thread are released
  // before the peers themselves are destroyed.
  connector_.Cancel();
  for (auto& peer : equipos_) {
    peer->receiveThread.reset();
    peer->sendThread.reset();
  }
  sharedSendThread_.reset();
}

std::uint64_t TBRMOnlineEngine::Now() const { return clock_.monotonicMs(); }

std::uint64_t TBRMOnlineEngine::BatchNow() const { return batchClock_.monotonicMs(); }

TBRMEquipo* TBRMOnlineEngine::EquipoDesdeID(int id) const {
  // IDs below 1 are never found, so a peer still at ID 0 cannot be looked up; removed peers are
  // skipped.
  if (id < 1) return nullptr;
  for (const auto& peer : equipos_) {
    if (!peer->removed && peer->ID == id) return peer.get();
  }
  return nullptr;
}

int TBRMOnlineEngine::SendThreadCount() const {
  int count = sharedSendThread_ ? 1 : 0;
  for (const auto& peer : equipos_) count += peer->sendThread ? 1 : 0;
  return count;
}

void TBRMOnlineEngine::AdjuntarTrama(bool aTodos, std::string_view trama, bool desechable) {
  if (!Estoy_Conectado) return;  // nothing attached while offline would ever be sent
  slots_.Attach(aTodos, trama, desechable);
}

void TBRMOnlineEngine::EnviarTramasPendientes(int intervalo) {
  const std::uint64_t now = BatchNow();
  // A batch clock behind ticksEtp_ gives an elapsed time of 0 instead of a wrapped value.
  const std::uint64_t elapsed = now - std::min(ticksEtp_, now);
  ticksEtp_ = now;
  slots_.SetCount(SendSlots::SlotCount(TiempoEntreTramas, intervalo));
  const int n = slots_.Count();
  SendSlots::Due due = slots_.Take(elapsed);
  // Oversized payloads are logged here, even while offline.
  for (const std::size_t size : due.oversized) {
    shell::AnyadirLog("[ONLINE] ERROR online message is larger than the maximum size: " + std::to_string(size));
  }
  if (!Estoy_Conectado || servidor_ == nullptr || local_ == nullptr) return;
  for (const auto& peer : equipos_) {
    // The server sends to every peer but itself, a client only to the server; ReliableTo and
    // DiscardableTo decide, from the peer's ID and the slot, who is due now.
    const bool destination = Soy_Servidor ? peer.get() != local_ : peer.get() == servidor_;
    if (!destination || peer->removed) continue;
    if (SendSlots::ReliableTo(peer->ID, due.slot, n)) {
      for (const auto& payload : due.reliable) EnviarTrama(peer->ID, BuildBatch(due.age, payload), false);
      if (!due.reliable.empty()) peer->FTiempoAdjuntarTramasEnvio = due.age;
    }
    if (SendSlots::DiscardableTo(peer->ID, due.slot, n)) {
      for (const auto& payload : due.discardable) EnviarTrama(peer->ID, BuildBatch(due.age, payload), true);
    }
  }
  FlushAll();
}

bool TBRMOnlineEngine::EnviarTrama(int id, std::string_view trama, bool desechable) {
  // Nothing to send counts as success: offline, an empty frame, or no peer besides the local one.
  if (!Estoy_Conectado || trama.empty() || equipos_.size() <= 1 || servidor_ == nullptr || local_ == nullptr) {
    return true;
  }
  // A client sends everything to the server, whatever id says.
  if (!Soy_Servidor) return SendTo(*servidor_, trama, desechable);
  bool sent = true;
  // A connection that has not said hello is nobody yet: nothing of the game reaches it.
  for (const auto& peer : equipos_) {
    if (peer.get() == local_ || peer->removed || peer->NuncaActivado || (id != 0 && peer->ID != id)) continue;
    // SendTo runs before the && so every later peer is still tried after a failure; the result is
    // false if any send failed.
    sent = SendTo(*peer, trama, desechable) && sent;
  }
  return sent;
}

bool TBRMOnlineEngine::SendTo(TBRMEquipo& peer, std::string_view trama, bool desechable) {
  // UDP carries only discardable frames, and only with a socket, permission and UDP on for this
  // link: per peer on the server, the local flag on a client.
  const bool udpOn = Soy_Servidor ? peer.FUsarUDP : local_->FUsarUDP;
  if (desechable && udp_ && Permitir_UDP && udpOn) {
    SendUdp(peer, Soy_Servidor ? peer.ID : local_->ID, trama);
    return true;
  }
  if (!peer.connection) return false;
  return SendTcp(peer, trama, desechable);
}

bool TBRMOnlineEngine::SendTcp(TBRMEquipo& peer, std::string_view trama, bool desechable) {
  if (trama.size() > static_cast<std::size_t>(kMaxFrameLength)) {
    shell::AnyadirLog("[ONLINE] ERROR online message is larger than the maximum size: " +
                      std::to_string(trama.size()));
    return false;
  }
  FLagEnviar = 0;
  if (settings_.envAsincrono) {
    // The peer's own send thread is used when it has one, otherwise the shared one.
    SendThread* thread = peer.sendThread ? peer.sendThread.get() : sharedSendThread_.get();
    if (thread == nullptr) return false;
    if (thread->Queue(SendEntry{peer.connection, std::string(trama), desechable, SteadyMs()})) return true;
    if (!desechable) peer.connection->MarkFailed();  // reliability is lost: the peer must reconnect
    return false;
  }
  // Synchronous sending succeeds only when the flush reports Ok.
  if (!peer.connection->Queue(trama)) return false;
  return peer.connection->Flush() == IoResult::Ok;
}

void TBRMOnlineEngine::SendUdp(TBRMEquipo& peer, int channel, std::string_view trama) {
  // The sequence advances before encoding, so each datagram to this peer carries a new number; a
  // failed send is only logged.
  peer.UltIndUDPEnviado = NextSequence(peer.UltIndUDPEnviado);
  if (!udp_->Send(channel, EncodeDatagram(peer.UltIndUDPEnviado, trama))) {
    shell::AnyadirLog("[ONLINE] ERROR sending UDP online message");
  }
}

void TBRMOnlineEngine::FlushAll() {
  if (settings_.envAsincrono) return;  // the send threads own the output side
  for (const auto& peer : equipos_) {
    if (peer->connection && !peer->connection->Failed()) peer->connection->Flush();
  }
}

}  // namespace vantrix::online

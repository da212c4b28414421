#include "hostile_client.h"

#include <thread>

#include "online/peer.h"

namespace vantrix::online::testing {

namespace {

constexpr auto kStep = std::chrono::milliseconds(5);

}  // namespace

HostileClient::HostileClient() {
  OnlineSettings settings;
  settings.bindIp = "127.0.0.1";
  engine_ = std::make_unique<TBRMOnlineEngine>(clock_, *this, settings);
  engine_->TiempoEntreTramas = 30;
}

HostileClient::~HostileClient() { Stop(); }

bool HostileClient::Join(int port, const std::string& name, std::chrono::seconds limit) {
  // A false here means the join could not even begin; success is known only once Connected turns
  // true in the loop below.
  if (!engine_->UnirseAPartida("127.0.0.1", port, kDefaultPort, name, false)) return false;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end && !Connected()) Pump(kStep);
  return Connected();
}

// Once the host has let go of it, the engine stops at once: left to itself it would reconnect as a
// newcomer within a few steps.
void HostileClient::Pump(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  do {
    if (!engine_) return;
    // Read before receiving, so only a connection lost during this very receive stops the engine;
    // a client not yet joined is left running.
    const bool was = Connected();
    engine_->RecibirTramasPendientes();
    if (was && !Connected()) return Stop();
    engine_->EnviarTramasPendientes(15);
    std::this_thread::sleep_for(kStep);
  } while (std::chrono::steady_clock::now() < end);
}

void HostileClient::Send(std::string_view frame) {
  if (engine_) engine_->EnviarTrama(0, frame, false);
}

bool HostileClient::Connected() const {
  return engine_ && engine_->Conectado() && engine_->EquipoLocal()->ConexionActiva();
}

void HostileClient::Stop() { engine_.reset(); }

int HostileClient::Id() const { return engine_ ? engine_->EquipoLocal()->ID : 0; }

int HostileClient::IdOf(std::string_view name) const {
  if (!engine_) return 0;
  for (const auto& peer : engine_->ListaEquipos()) {
    // Removed peers are skipped, so a departed peer's ID is never returned.
    if (!peer->removed && peer->Nombre == name) return peer->ID;
  }
  return 0;
}

void HostileClient::OnMensaje(TBRMEquipo& equipo, std::string_view texto, int) {
  // One text can hold several messages, as with a batch; each is kept with its sender's ID, in
  // arrival order.
  for (GameMessage& message : ReadMessages(texto)) heard_.push_back({equipo.ID, std::move(message)});
}

void HostileClient::OnEquipoSale(TBRMEquipo& equipo) { gone_.push_back(equipo.ID); }

// A fall is recorded exactly like a leave, so Gone cannot tell them apart.
void HostileClient::OnEquipoCae(TBRMEquipo& equipo) { gone_.push_back(equipo.ID); }

}  // namespace vantrix::online::testing

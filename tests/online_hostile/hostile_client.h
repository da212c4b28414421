#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/game_messages.h"
#include "online/online_engine.h"
#include "online/online_handler.h"
#include "platform/clock.h"

// A client that joins a game host properly, through the online engine, and then sends whatever bytes
// it is told to. It keeps every game message the host sends it: what the host passes on shows what it
// accepted.
namespace vantrix::online::testing {

struct Heard {
  int from = 0;  // the sending peer's ID
  GameMessage message;
};

class HostileClient final : public OnlineHandler {
 public:
  HostileClient();
  ~HostileClient() override;

  // Joins 127.0.0.1:`port` as `name`; true once the host gave it an ID, within `limit`.
  bool Join(int port, const std::string& name, std::chrono::seconds limit);
  // Lets the engine receive and send for `span` (a few ms per step); it stops for good when the host
  // lets go of it.
  void Pump(std::chrono::milliseconds span);
  // A frame sent at once (a game message, a batch or an engine frame).
  void Send(std::string_view frame);
  // True while the host still has this client as an active peer.
  bool Connected() const;
  // Closes the engine without a word (the host let go of it, or the test is over).
  void Stop();

  int Id() const;
  // The ID of the peer the engine knows by `name`, 0 for none.
  int IdOf(std::string_view name) const;
  const std::vector<Heard>& HeardSoFar() const { return heard_; }
  // The IDs of the peers the engine heard leave or fall, in order.
  const std::vector<int>& Gone() const { return gone_; }

  // OnlineHandler: the messages are kept, peers leaving noted, the rest is the engine's business.
  void OnMensaje(TBRMEquipo& equipo, std::string_view texto, int tuTrama) override;
  void OnEquipoSale(TBRMEquipo& equipo) override;
  void OnEquipoCae(TBRMEquipo& equipo) override;
  void OnEquipoEntra(TBRMEquipo&) override {}
  void OnNuevoServidor(TBRMEquipo&) override {}
  void OnCierreManual() override {}
  void OnDesconexion() override {}
  void OnError(int, std::string_view) override {}

 private:
  platform::SystemClock clock_;
  std::unique_ptr<TBRMOnlineEngine> engine_;
  std::vector<Heard> heard_;
  std::vector<int> gone_;
};

}  // namespace vantrix::online::testing

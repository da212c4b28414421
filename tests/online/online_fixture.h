#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/online_engine.h"
#include "platform/clock.h"
#include "support/free_port.h"

// Engines on 127.0.0.1 with one manual clock, pumped round by round in bounded loops.
namespace vantrix::online::testing {

// Records what the engine tells the game, as short texts ("entra 2", "cae 3", "mensaje 2 <text>").
class RecordingHandler final : public OnlineHandler {
 public:
  void OnMensaje(TBRMEquipo& equipo, std::string_view texto, int tuTrama) override;
  void OnEquipoEntra(TBRMEquipo& equipo) override { events.push_back("entra " + std::to_string(equipo.ID)); }
  void OnEquipoSale(TBRMEquipo& equipo) override { events.push_back("sale " + std::to_string(equipo.ID)); }
  void OnEquipoCae(TBRMEquipo& equipo) override { events.push_back("cae " + std::to_string(equipo.ID)); }
  void OnNuevoServidor(TBRMEquipo& equipo) override { events.push_back("servidor " + std::to_string(equipo.ID)); }
  void OnCierreManual() override { events.push_back("cierre"); }
  void OnDesconexion() override { events.push_back("desconexion"); }
  void OnError(int codError, std::string_view) override { events.push_back("error " + std::to_string(codError)); }

  int Count(const std::string& event) const;
  // Messages received, as "<sender ID>:<text>", and the batch ages that came with them.
  std::vector<std::string> messages;
  std::vector<int> ages;
  std::vector<std::string> events;
  // Runs inside OnMensaje (a game that leaves the game from a message handler).
  std::function<void()> onMessage;
};

struct Machine {
  RecordingHandler handler;
  std::unique_ptr<TBRMOnlineEngine> engine;
};

using vantrix::testing::FreePort;

class Network {
 public:
  explicit Network(OnlineSettings settings = {});
  ~Network();

  platform::ManualClock clock;
  OnlineSettings settings;
  std::vector<std::unique_ptr<Machine>> machines;

  Machine& Host(const std::string& name = "Host");
  // Joins go to a host on `port` that runs in another process.
  void UseHostPort(int port) { hostPort_ = port; }
  // Joins the host's game and pumps until the hello reply made the new peer active. `port` is the
  // machine's own port (where it would serve as the reserve).
  Machine& Join(const std::string& name, bool canServe = false, int port = 0);
  Machine& Joining(const std::string& name, bool canServe = false, int port = 0);
  int HostPort() const { return hostPort_; }

  // One round: every connected engine receives, then sends with a 15 ms interval; the clock moves on
  // by `stepMs` afterwards.
  void Round(std::uint64_t stepMs = 15);
  // Rounds (each also waiting a millisecond of real time for the sockets) until `done` holds; false
  // when it never did within `maxRounds`.
  bool PumpUntil(const std::function<bool()>& done, int maxRounds = 2000, std::uint64_t stepMs = 15);
  // Advances virtual time by `ms` in steps, pumping as it goes.
  void Advance(std::uint64_t ms, std::uint64_t stepMs = 100);

 private:
  int hostPort_ = 0;
};

// A bare TCP peer driven by hand: sends raw bytes or frames, reads what arrives.
class RawPeer {
 public:
  RawPeer(int port);
  ~RawPeer();
  bool Connected() const { return fd_ >= 0; }
  void SendBytes(const std::string& bytes);
  void SendFrame(const std::string& frame);
  // Frames received so far (reads what is waiting, without blocking).
  std::vector<std::string> Received();
  // True once the other side closed the connection.
  bool Closed();

 private:
  int fd_ = -1;
  bool closed_ = false;
  std::string buffer_;
};

std::string Hello(int id, const std::string& name);

}  // namespace vantrix::online::testing

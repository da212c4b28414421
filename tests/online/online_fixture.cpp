/*
 * Builds test networks of engines on loopback. A Network owns a manual clock, shared settings and
 * a list of Machines; each Machine is an engine that reports to its own RecordingHandler. Host has
 * to come before Joining or Join, because joins dial the port that Host stores, unless UseHostPort
 * set one. Tests then drive every engine through Round, PumpUntil or Advance. RawPeer is a
 * hand-driven TCP socket that puts a two-byte length pair before each frame and splits what it
 * reads back into frames.
 */
#include "online_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "online/frame_reassembler.h"

namespace vantrix::online::testing {

// The sender ID and text, and the age, go into two parallel vectors, so messages[i] matches
// ages[i]. The callback runs only after both are recorded.
void RecordingHandler::OnMensaje(TBRMEquipo& equipo, std::string_view texto, int tuTrama) {
  messages.push_back(std::to_string(equipo.ID) + ":" + std::string(texto));
  ages.push_back(tuTrama);
  if (onMessage) onMessage();
}

int RecordingHandler::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

// The bind address is always forced to loopback, whatever the given settings say.
Network::Network(OnlineSettings s) : clock(0, 1000), settings(std::move(s)) { settings.bindIp = "127.0.0.1"; }

// Every machine and its engine are destroyed here in the body, before the clock and settings
// members the engines were built with.
Network::~Network() { machines.clear(); }

Machine& Network::Host(const std::string& name) {
  // Machines are held by unique_ptr, so the references returned here stay valid when later pushes
  // grow the vector.
  auto machine = std::make_unique<Machine>();
  machine->engine = std::make_unique<TBRMOnlineEngine>(clock, machine->handler, settings);
  machine->engine->TiempoEntreTramas = 30;
  machine->engine->CrearPartida(0, name);
  // Later joins dial this port; a second Host call overwrites it.
  hostPort_ = machine->engine->MiPuerto();
  machines.push_back(std::move(machine));
  return *machines.back();
}

Machine& Network::Joining(const std::string& name, bool canServe, int port) {
  auto machine = std::make_unique<Machine>();
  machine->engine = std::make_unique<TBRMOnlineEngine>(clock, machine->handler, settings);
  machine->engine->TiempoEntreTramas = 30;
  // A port of 0 stands for kDefaultPort as the machine's own port.
  machine->engine->UnirseAPartida("127.0.0.1", hostPort_, port == 0 ? kDefaultPort : port, name, canServe);
  machines.push_back(std::move(machine));
  return *machines.back();
}

Machine& Network::Join(const std::string& name, bool canServe, int port) {
  Machine& machine = Joining(name, canServe, port);
  // The result of PumpUntil is not checked: after the default 2000 rounds the machine is returned
  // whether or not it became active.
  PumpUntil([&machine] { return machine.engine->EquipoLocal()->ConexionActiva(); });
  return machine;
}

void Network::Round(std::uint64_t stepMs) {
  for (auto& machine : machines) {
    if (machine->engine) machine->engine->RecibirTramasPendientes();
  }
  // All machines receive before any sends, so a frame sent in this round is read in the next round
  // at the earliest.
  for (auto& machine : machines) {
    if (machine->engine && machine->engine->Conectado()) machine->engine->EnviarTramasPendientes(15);
  }
  // The clock moves only after the traffic of the round.
  clock.advanceMs(stepMs);
}

bool Network::PumpUntil(const std::function<bool()>& done, int maxRounds, std::uint64_t stepMs) {
  for (int round = 0; round < maxRounds; ++round) {
    if (done()) return true;
    Round(stepMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One last check after the final round. With the defaults, that covers 2000 × 15 = 30000 virtual
  // ms.
  return done();
}

void Network::Advance(std::uint64_t ms, std::uint64_t stepMs) {
  // The number of rounds rounds up: Advance(250, 100) runs 3 rounds and moves the clock 300 ms.
  for (std::uint64_t passed = 0; passed < ms; passed += stepMs) {
    Round(stepMs);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

RawPeer::RawPeer(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // On a failed connect, fd_ stays -1, so Connected is false and SendBytes does nothing.
  if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

RawPeer::~RawPeer() {
  if (fd_ >= 0) close(fd_);
}

void RawPeer::SendBytes(const std::string& bytes) {
  // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
  if (fd_ >= 0) send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void RawPeer::SendFrame(const std::string& frame) { SendBytes(EncodePair(static_cast<int>(frame.size())) + frame); }

std::vector<std::string> RawPeer::Received() {
  char chunk[65536];
  for (;;) {
    // Drains without blocking. A return of 0 is an orderly close by the other side.
    const ssize_t got = recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got == 0) closed_ = true;
    if (got <= 0) break;
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
  std::vector<std::string> frames;
  std::size_t used = 0;
  // A frame that is not complete stays in buffer_ for the next call. For example, a header saying
  // 10 with only 5 bytes after it stops the loop.
  while (buffer_.size() - used >= 2) {
    const int length = DecodePair(static_cast<std::uint8_t>(buffer_[used]), static_cast<std::uint8_t>(buffer_[used + 1]));
    if (buffer_.size() - used < 2 + static_cast<std::size_t>(length)) break;
    frames.push_back(buffer_.substr(used + 2, static_cast<std::size_t>(length)));
    used += 2 + static_cast<std::size_t>(length);
  }
  buffer_.erase(0, used);
  return frames;
}

bool RawPeer::Closed() {
  // Any frames parsed by this call are discarded; only the close flag is reported.
  Received();
  return closed_;
}

std::string Hello(int id, const std::string& name) { return BuildHello({id, 0, CodigoDireccion(name, "127.0.0.1")}); }

}  // namespace vantrix::online::testing

/*
 * Runs the real online engine as host or joiner and prints its events, one stamped line each,
 * through PrintingHandler. RunEnginePeer points the log at its folder, then builds the engine over
 * a system clock, the handler and the settings, and either creates or joins a game. It then ticks
 * every 15 ms: receive what is pending, attach one reliable message, send. The loop ends when the
 * time is up or the engine is no longer connected. The exit code is 1 when the handler saw a
 * disconnection, and 0 otherwise.
 */
#include "engine_peer.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "online/online_engine.h"
#include "online/online_handler.h"
#include "platform/clock.h"
#include "shell/log/log.h"

namespace vantrix::netpeer {
namespace {

using namespace vantrix::online;

// Wire text as one readable line: bytes outside printable ASCII as \xNN.
std::string Readable(std::string_view text) {
  // For example, the bytes 0x05 'a' '\' become "\x05a\x5C". The backslash is escaped as well, so
  // an escape in the output can't be confused with a real one.
  std::string line;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '\\') {
      line += c;
    } else {
      // This holds four characters, such as "\x1F", plus the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    }
  }
  return line;
}

// Prints each event as it happens, stamped with the time since the start.
class PrintingHandler final : public OnlineHandler {
 public:
  // The clock is held by reference, so it must outlive the handler; RunEnginePeer declares it
  // first.
  explicit PrintingHandler(const platform::Clock& clock) : clock_(clock), start_(clock.monotonicMs()) {}

  void Print(const std::string& line) {
    std::printf("%8llu ms  %s\n", static_cast<unsigned long long>(clock_.monotonicMs() - start_), line.c_str());
    // Flushing each line makes the output show up at once even when stdout is a pipe.
    std::fflush(stdout);
  }
  void OnMensaje(TBRMEquipo& equipo, std::string_view texto, int tuTrama) override {
    Print("mensaje " + std::to_string(equipo.ID) + " age " + std::to_string(tuTrama) + " " + Readable(texto));
  }
  void OnEquipoEntra(TBRMEquipo& equipo) override {
    Print(equipo.SoyLocal() ? "local " + std::to_string(equipo.ID)
                            : "entra " + std::to_string(equipo.ID) + " " + equipo.Nombre);
  }
  void OnEquipoSale(TBRMEquipo& equipo) override { Print("sale " + std::to_string(equipo.ID)); }
  void OnEquipoCae(TBRMEquipo& equipo) override { Print("cae " + std::to_string(equipo.ID)); }
  void OnNuevoServidor(TBRMEquipo& equipo) override { Print("servidor " + std::to_string(equipo.ID)); }
  void OnCierreManual() override { Print("cierre"); }
  void OnDesconexion() override {
    // `lost` is read after the loop to choose the exit code 1.
    Print("desconexion");
    lost = true;
  }
  void OnError(int codError, std::string_view texto) override {
    Print("error " + std::to_string(codError) + " " + Readable(texto));
  }

  bool lost = false;

 private:
  const platform::Clock& clock_;
  std::uint64_t start_;
};

}  // namespace

int RunEnginePeer(const EngineRun& run) {
  shell::EstablecerCarpetaLog(run.logFolder);
  const platform::SystemClock clock;
  PrintingHandler handler(clock);
  OnlineSettings settings;
  // Only a host binds to the address; a joiner uses it as the game to dial.
  if (run.host) settings.bindIp = run.address;
  TBRMOnlineEngine engine(clock, handler, settings);
  engine.TiempoEntreTramas = 30;
  if (run.host) {
    if (!engine.CrearPartida(run.port, run.name)) {
      std::fprintf(stderr, "netpeer: can not host a game on %s:%d\n", run.address.c_str(), run.port);
      return 1;
    }
    handler.Print("hosting " + std::to_string(engine.MiPuerto()));
  } else if (!engine.UnirseAPartida(run.address, run.port, run.reservePort == 0 ? kDefaultPort : run.reservePort,
                                    run.name, run.reservePort != 0)) {
    std::fprintf(stderr, "netpeer: can not join %s:%d as \"%s\"\n", run.address.c_str(), run.port, run.name.c_str());
    return 1;
  }
  constexpr auto kTick = std::chrono::milliseconds(15);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(run.seconds);
  // Sleeping until a fixed schedule, and not for a fixed time, keeps the ticks at 15 ms apart on
  // average. A late tick leaves `next` in the past, so the following ticks run without sleeping
  // until they catch up.
  auto next = std::chrono::steady_clock::now();
  for (int tick = 0; std::chrono::steady_clock::now() < end && engine.Conectado(); ++tick) {
    engine.RecibirTramasPendientes();
    // One reliable game message a tick, the way a stage in play keeps the batches full.
    engine.AdjuntarTrama(true, "\x05" + run.name + " " + std::to_string(tick) + ";", false);
    // The tick's length is passed as the time elapsed since the last send.
    engine.EnviarTramasPendientes(static_cast<int>(kTick.count()));
    next += kTick;
    std::this_thread::sleep_until(next);
  }
  // The game is closed only if the engine still holds it; after a disconnection there is nothing
  // to close.
  if (engine.Conectado()) engine.CerrarPartida();
  return handler.lost ? 1 : 0;
}

}  // namespace vantrix::netpeer

// A host with seven clients on 127.0.0.1 exchanging the traffic of a busy stage: every machine's
// position each tick (discardable), a hundred enemy states from the host (discardable), weapons and a
// chat line now and then (reliable). Measures the host's receive step and send step per tick, with and
// without the send and receive threads. Run: build/bench/online_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/null_online_handler.h"
#include "online/online_engine.h"
#include "platform/clock.h"

namespace {

using namespace vantrix::online;

constexpr int kClients = 7;

struct Stage {
  explicit Stage(OnlineSettings settings) {
    settings.bindIp = "127.0.0.1";
    host = std::make_unique<TBRMOnlineEngine>(clock, handler, settings);
    host->TiempoEntreTramas = 30;
    host->CrearPartida(0, "Host");
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(std::make_unique<TBRMOnlineEngine>(clock, handler, settings));
      clients.back()->TiempoEntreTramas = 30;
      clients.back()->UnirseAPartida("127.0.0.1", host->MiPuerto(), 0, "P" + std::to_string(i), false);
      for (int round = 0; round < 2000 && !clients.back()->EquipoLocal()->ConexionActiva(); ++round) {
        Tick(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  void Tick(bool traffic) {
    if (traffic) Attach();
    host->RecibirTramasPendientes();
    for (auto& client : clients) client->RecibirTramasPendientes();
    host->EnviarTramasPendientes(15);
    for (auto& client : clients) client->EnviarTramasPendientes(15);
    clock.advanceMs(15);
    ++tick;
  }

  void Attach() {
    const std::string position = "\x02" + std::string(24, 'p');
    const std::string enemy = "\x07" + std::string(16, 'e');
    host->AdjuntarTrama(true, position, true);
    for (int i = 0; i < 100; ++i) host->AdjuntarTrama(true, enemy, true);
    if (tick % 20 == 0) host->AdjuntarTrama(true, "\x06" + std::string(12, 'w'), false);
    for (auto& client : clients) {
      client->AdjuntarTrama(true, position, true);
      if (tick % 66 == 0) client->AdjuntarTrama(true, "\x0C" "hola a todos", false);
    }
  }

  vantrix::platform::ManualClock clock{0, 1000};
  NullOnlineHandler handler;
  std::unique_ptr<TBRMOnlineEngine> host;
  std::vector<std::unique_ptr<TBRMOnlineEngine>> clients;
  int tick = 0;
};

void RunHost(benchmark::State& state, OnlineSettings settings) {
  Stage stage(std::move(settings));
  for (auto _ : state) {
    state.PauseTiming();
    stage.Attach();
    for (auto& client : stage.clients) client->EnviarTramasPendientes(15);
    std::this_thread::sleep_for(std::chrono::microseconds(200));  // the clients' frames reach the host
    state.ResumeTiming();
    stage.host->RecibirTramasPendientes();
    stage.host->EnviarTramasPendientes(15);
    state.PauseTiming();
    for (auto& client : stage.clients) client->RecibirTramasPendientes();
    stage.clock.advanceMs(15);
    ++stage.tick;
    state.ResumeTiming();
  }
  state.counters["peers"] = static_cast<double>(stage.host->ListaEquipos().size());
}

void BM_HostTickSync(benchmark::State& state) { RunHost(state, {}); }
BENCHMARK(BM_HostTickSync)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_HostTickThreads(benchmark::State& state) {
  OnlineSettings settings;
  settings.envAsincrono = true;
  settings.recAsincrono = true;
  RunHost(state, settings);
}
BENCHMARK(BM_HostTickThreads)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();

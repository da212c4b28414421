// A host with seven clients on 127.0.0.1 exchanging the traffic of a busy stage: every machine's
// position each tick (discardable), a hundred enemy states from the host (discardable), weapons and a
// chat line now and then (reliable). Measures the host's receive step and send step per tick, with and
// without the send and receive threads. Then the game's messages (game_host_traffic.h): the built game
// hosting CIUDADELA's guardian fight for seven clients, its online work per tick timed and printed.
// The program folder (pictures and stages) comes from VANTRIX_PROGRAM_DIR, else build/bin.
// Run: build/bench/online_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game_host_traffic.h"
#include "online/null_online_handler.h"
#include "online/online_engine.h"
#include "platform/clock.h"
#include "shell/log/log.h"
#include "shell/replay.h"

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

void Carga(const char* cuando) {
  std::ifstream carga("/proc/loadavg");
  std::string linea;
  std::getline(carga, linea);
  std::printf("load average %s: %s\n", cuando, linea.c_str());
}

// The host flies the hand-written replay that fights the Iron Citadel's guardians with the full power-up;
// the measure starts among them.
constexpr int kHastaLaLucha = 2000;

int PartidaDelJuego() {
  // The host is the game as a headless run makes it: no display, no sound card.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* entorno = std::getenv("VANTRIX_PROGRAM_DIR");
  const std::filesystem::path datos =
      std::filesystem::temp_directory_path() / ("online_bench_" + std::to_string(getpid()));
  std::ifstream fichero(std::filesystem::path(VANTRIX_SOURCE_DIR) / "tests/program/replays/ciudadela_boss.txt");
  const std::string texto((std::istreambuf_iterator<char>(fichero)), std::istreambuf_iterator<char>());
  vantrix::shell::LecturaReplay lectura = vantrix::shell::LeerReplay(texto);
  if (!lectura.replay) {
    std::fprintf(stderr, "online_bench: the boss replay: %s\n", lectura.error.c_str());
    return 1;
  }
  int resultado = 0;
  {
    vantrix::bench::PartidaDeOcho partida(entorno != nullptr ? entorno : "build/bin", datos, *lectura.replay);
    const std::string error = partida.Preparar();
    if (error.empty()) {
      partida.Avanzar(kHastaLaLucha);
      Carga("before");
      partida.Medir(600);
      Carga("after");
    } else {
      std::fprintf(stderr, "online_bench: %s\n", error.c_str());
      resultado = 1;
    }
  }
  vantrix::shell::ShutdownLog();  // its file goes into the scratch data folder, which goes too
  std::filesystem::remove_all(datos);
  return resultado;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return PartidaDelJuego();
}

// The sound engine's cost per tick on SDL2_mixer with the dummy audio driver: the update that every
// tick runs first, and a busy tick that starts 30 sounds (a screen full of shots and explosions).
// Goal: well under 0.2 ms per tick. Run: build/bench/sound_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "sound/sdl_mixer.h"
#include "sound/sound_engine.h"
#include "support/tone_wav.h"

namespace {

namespace fs = std::filesystem;
using vantrix::sound::SdlMixer;
using vantrix::sound::TBRMSonidoEngine;

// Every sound name the game plays, so that look-ups search a table as full as the game's.
constexpr const char* kNames[] = {
    "MenuMover",    "MenuAceptar",  "MenuCancelar",   "MenuStart",    "Pause",        "CogerArma",
    "JugadorEntra", "JugadorSale",  "CogerCapsula",   "Vida",         "ColisionBarrera", "Resucitar",
    "DisparoNormal", "Ripple",      "Laser",          "Meteo",        "Screw",        "UpLaser",
    "Muerte",       "Explosion1",   "Explosion2",     "Explosion3",   "Explosion4",   "DisparoFallado",
    "DisparoEnemigo", "Disparo1",   "Disparo2",       "Disparo3",     "RobarOption",  "Esqueleto",
    "BurbujaRota",  "ColumnaCae",   "ColumnaToque",   "ColumnaRota",  "CHAT",         "ERROR",
};

// The engine with the game's capacities, every sound loaded, and one track playing.
class Fixture {
 public:
  Fixture() : folder_(fs::temp_directory_path() / "vantrix-sound-bench") {
    fs::create_directories(folder_);
    WriteFile("tone.wav", vantrix::testing::ToneWav(300, 660));
    WriteFile("track.wav", vantrix::testing::ToneWav(2000, 110));
    std::string list;
    for (const char* name : kNames) list += std::string("[") + name + "]\nFichero=tone.wav\n";
    WriteFile("Sonidos.ini", list);
    engine_ = std::make_unique<TBRMSonidoEngine>(true, true, 100, 15, nullptr, std::make_unique<SdlMixer>());
    engine_->CargarSonidosFicheroIni(folder_ / "Sonidos.ini", folder_);
    engine_->CargarMusica("Mapa1", folder_ / "track.wav");
    engine_->ReproducirMusica("Mapa1", -1, 0);
  }
  ~Fixture() {
    engine_.reset();
    fs::remove_all(folder_);
  }
  TBRMSonidoEngine& engine() { return *engine_; }

 private:
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen((folder_ / name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  fs::path folder_;
  std::unique_ptr<TBRMSonidoEngine> engine_;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_Update(benchmark::State& state) {
  TBRMSonidoEngine& engine = Shared().engine();
  for (auto _ : state) engine.Update();
}
BENCHMARK(BM_Update);

// One busy tick: the update, then 30 sounds of the kinds a fight plays, in any case as the code names
// them. The channels are freed between ticks, outside the timing, so that every start reaches the mixer.
void BM_TickWith30Sounds(benchmark::State& state) {
  TBRMSonidoEngine& engine = Shared().engine();
  const char* burst[] = {"DisparoNormal", "Explosion1", "Laser", "explosion2", "Ripple", "CogerCapsula"};
  const int before = engine.Started().TotalSounds();
  for (auto _ : state) {
    engine.Update();
    for (int i = 0; i < 30; ++i) benchmark::DoNotOptimize(engine.ReproducirSonido(burst[i % 6]));
    state.PauseTiming();
    engine.PararCanal(-1);
    state.ResumeTiming();
  }
  // 30 when every start reached the mixer and found a channel.
  state.counters["started per tick"] =
      static_cast<double>(engine.Started().TotalSounds() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickWith30Sounds)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

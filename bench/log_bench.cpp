// The cost of adding a log line (time stamp, password masking, append) and of the digests used for
// passwords and cheat words. Run: build/bench/log_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "shell/log/log.h"
#include "shell/util/md5.h"

namespace {

using vantrix::shell::Log;

void BM_AddLine(benchmark::State& state) {
  vantrix::platform::ManualClock clock(1766687405);
  Log log(clock);
  log.SetFolder(std::filesystem::temp_directory_path() / "vantrix-log-bench");
  const std::string line = "[ONLINE] ERROR : conexión perdida con el equipo 3";
  for (auto _ : state) log.Add(line);
  log.Shutdown();  // after the timed loop: writes what was added
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "vantrix-log-bench");
}
BENCHMARK(BM_AddLine);

void BM_MaskRequestAddress(benchmark::State& state) {
  const std::string url =
      "https://vantrix.invalid/"
      "records.php?Nombre=ana&Pas=0123456789abcdef0123456789abcdef&Mapa=7&Puntos=123456";
  for (auto _ : state) benchmark::DoNotOptimize(vantrix::shell::OcultarContrasenyas(url));
}
BENCHMARK(BM_MaskRequestAddress);

void BM_MD5Text(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vantrix::shell::MD5Texto("contraseña segura"));
}
BENCHMARK(BM_MD5Text);

}  // namespace

BENCHMARK_MAIN();

// The cost of the text a lobby or title frame draws: twenty TrueType strings through the cache of
// rendered strings, next to the same strings rendered again every frame (a cache with no room), and a
// HUD line in a bitmap font. Software renderer, no window. Run: build/bench/text_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/canvas.h"
#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/text_renderer.h"

namespace {

using namespace vantrix::platform;

// For a binary at build/bench/text_bench this gives build/bin: two folders up from the executable,
// then bin. It reads /proc/self/exe, so it works on Linux only.
std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
}

// Twenty different lines, e.g. "JUGADOR 3   0012111", so each line needs its own cache entry.
std::vector<std::string> lobbyStrings() {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i)
    lines.push_back("JUGADOR " + std::to_string(i) + "   0012" + std::to_string(i * 37));
  return lines;
}

void drawLobbyText(benchmark::State& state, std::size_t cacheBytes) {
  FontRegistry fonts;
  fonts.scan(programFolder() / "Fonts");
  std::string error;
  auto canvas = Canvas::createHeadless(640, error);
  if (!canvas) return state.SkipWithError(error.c_str());
  TextRenderer text(fonts, canvas->renderer(), cacheBytes);
  const TextStyle style{"Verdana", 10, true, false, {255, 7, 8, 255}};
  const auto lines = lobbyStrings();
  for (auto _ : state) {
    canvas->beginScene();
    for (std::size_t i = 0; i < lines.size(); ++i)
      text.draw(style, lines[i], 20, 20 + 20 * static_cast<int>(i));
  }
  // The rate is read once after the loop, so it covers every iteration that ran.
  state.counters["hit_rate"] = static_cast<double>(text.cacheStats().hits) /
                               static_cast<double>(text.cacheStats().hits + text.cacheStats().misses);
}

void BM_LobbyTextCached(benchmark::State& state) { drawLobbyText(state, TextRenderer::kDefaultCacheBytes); }
BENCHMARK(BM_LobbyTextCached)->Unit(benchmark::kMicrosecond);

void BM_LobbyTextUncached(benchmark::State& state) { drawLobbyText(state, 0); }
BENCHMARK(BM_LobbyTextUncached)->Unit(benchmark::kMicrosecond);

void BM_HudLineBitmapFont(benchmark::State& state) {
  std::string error;
  auto canvas = Canvas::createHeadless(640, error);
  if (!canvas) return state.SkipWithError(error.c_str());
  ImageList pictures;
  loadDxgPackage(pictures, programFolder() / "Graficos" / "graficos.dxg");
  // The alphabet lists the picture's cells in order, one per character.
  BitmapFont font(pictures.share("FontsGrandesAzul"), "0123456789?!©®[]ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (!font.picture()) return state.SkipWithError("graficos.dxg has no FontsGrandesAzul");
  for (auto _ : state) {
    canvas->beginScene();
    // Two seven-digit counters per frame, near the two ends of the 640-pixel line.
    font.textOut(*canvas, 124, 7, "0001234");
    font.textOut(*canvas, 496, 7, "0098765");
  }
}
BENCHMARK(BM_HudLineBitmapFont)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

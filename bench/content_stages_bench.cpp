// Loads each stage of the program folder's "Mapas" (our own stages, as the content build installs them)
// the way the game does, scenery and events included, and prints the median time of five loads.
//
//   build/bench/content_stages_bench [program folder]   (default: ../bin next to this program)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "stage/stage_catalogue.h"
#include "stage/stage_scenery.h"

namespace {

namespace fs = std::filesystem;

template <typename Work>
double medianMs(int runs, Work work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const fs::path program =
      argc > 1 ? fs::path(argv[1]) : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
  // Archives are unpacked under "Mapas" while they are played: work on a copy.
  const fs::path copy = fs::temp_directory_path() / "vantrix_content_stages_bench";
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy(program / "Mapas", copy / "Mapas", fs::copy_options::recursive);

  vantrix::stage::ListaMapas list;
  vantrix::platform::ImageList previews;
  const double catalogue = medianMs(
      5, [&] { vantrix::stage::CargarListaMapas(list, copy / "Mapas", "Vantrix", nullptr, previews); });
  std::printf("catalogue of our %zu stages: %.1f ms\n", list.size(), catalogue);
  for (const auto& entry : list) {
    int error = 0;
    std::size_t events = 0;
    const double load = medianMs(5, [&] {
      vantrix::platform::SpriteEngine engine(640, 480);
      vantrix::stage::ParametrosMapa parameters;
      parameters.PathMapa = copy / "Mapas" / entry.Carpeta;
      parameters.PathPrivado = program;
      vantrix::stage::StageScenery stage(engine, parameters, nullptr, {});
      error = stage.Error();
      events = stage.Eventos().ListaEventosEnemigos.size() + stage.Eventos().ListaOtrosEventos.size();
    });
    std::printf("%s (%s): %.1f ms per load with scenery and %zu events (goal < 150 ms), load error %d\n",
                entry.Identificador.c_str(), entry.DesdeZIP ? "archive" : "folder", load, events, error);
  }
  fs::remove_all(copy);
  return 0;
}

#pragma once

// The battle benchmarks fight over a stage of the program folder: its main pictures (the ships, their
// weapons) go into `imagenes`, and the stage brings its scenery, settings and enemy pictures.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "stage/stage_scenery.h"

namespace vantrix::bench {

inline std::unique_ptr<stage::StageScenery> CargarFase(platform::SpriteEngine& engine, platform::ImageList& imagenes,
                                                       const std::filesystem::path& programa,
                                                       const std::string& fase) {
  const auto graficos = programa / "Graficos" / "graficos.dxg";
  if (std::filesystem::is_regular_file(graficos)) platform::loadDxgPackage(imagenes, graficos);
  stage::ParametrosMapa parametros;
  parametros.PathMapa = programa / "Mapas" / fase;
  parametros.PathPrivado = programa;
  return std::make_unique<stage::StageScenery>(engine, parametros, &imagenes, stage::OpcionesEscenario{});
}

}  // namespace vantrix::bench

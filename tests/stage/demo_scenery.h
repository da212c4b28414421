#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "scenery_fixture.h"
#include "stage/stage_scenery.h"
#include "stage_test_support.h"
#include "support/temp_dir.h"

namespace vantrix::stage::testing {

// The hand-written stage of fixtures/DEMO01 loaded with all its scenery, as the game loads it.
class EscenarioDemo : public ::testing::Test {
 protected:
  EscenarioDemo() {
    const std::filesystem::path demo = EscribirDemo01(dir_ / "Mapas", dir_ / "Programa");
    // Stars of the key colour only: present, but they leave the frame's colours alone.
    principal_.add("Estrellas", Liso(16, 16, 0xFF000000));
    ParametrosMapa parametros;
    parametros.PathMapa = demo;
    parametros.PathPrivado = dir_ / "Programa";
    escenario_ = std::make_unique<StageScenery>(engine_, parametros, &principal_, OpcionesEscenario{});
  }

  vantrix::testing::TempDir dir_;
  platform::SpriteEngine engine_{640, 480};
  platform::ImageList principal_;
  std::unique_ptr<StageScenery> escenario_;
};

}  // namespace vantrix::stage::testing

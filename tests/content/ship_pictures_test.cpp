#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/solid_mask.h"

// The pictures of the ship, its weapons, the explosions and the HUD as graficos.dxg holds them, with
// the layouts content/STYLE.md promises to the code that animates them.
namespace vantrix::content {
namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
  const char* folder = std::getenv("VANTRIX_PROGRAM_DIR");
  return folder != nullptr ? fs::path(folder) : fs::path();
}

class ShipPicturesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    list_ = new platform::ImageList();
    const auto report = platform::loadDxgPackage(*list_, ProgramFolder() / "Graficos" / "graficos.dxg");
    for (const auto& error : report.errors) ADD_FAILURE() << error;
  }
  static void TearDownTestSuite() {
    delete list_;
    list_ = nullptr;
  }
  static const platform::Picture* Find(const std::string& name) { return list_->find(name); }

 private:
  static platform::ImageList* list_;
};

platform::ImageList* ShipPicturesTest::list_ = nullptr;

struct Layout {
  std::vector<std::string> names;
  int patternWidth;
  int patternHeight;
  int patterns;
  bool blankPatterns = false;  // a font's space is an empty cell
};

// The table of content/STYLE.md, "Ship, weapons and HUD pictures".
const Layout kLayouts[] = {
    {{"Jugador1", "Jugador2", "Jugador3", "Jugador4", "Jugador5", "Jugador6", "Jugador7", "Jugador8"},
     44,
     26,
     10},
    {{"DisparoNormal"}, 16, 16, 32},
    {{"DisparoMissile", "DisparoLandMissile", "DisparoHawkMissile", "DisparoHommingMissile"}, 16, 16, 4},
    {{"DisparoRipple"}, 32, 64, 8},
    {{"DisparoSuperRipple"}, 40, 96, 8},
    {{"DisparoLaserDer", "DisparoLaser", "DisparoLaserIzq"}, 32, 8, 4},
    {{"DisparoMeteoDer", "DisparoMeteo", "DisparoMeteoIzq"}, 32, 32, 4},
    {{"DisparoScreewDer", "DisparoScreew", "DisparoScreewIzq"}, 32, 56, 4},
    {{"DisparoLaserOrigen", "DisparoMeteoOrigen"}, 32, 32, 4},
    {{"DisparoScreewOrigen"}, 32, 48, 4},
    {{"DisparoDiagonal1", "DisparoDiagonal2"}, 24, 32, 3},
    {{"DisparoUpLaser"}, 32, 10, 3},
    {{"Option", "OptionSuelto"}, 24, 16, 8},
    {{"Llama"}, 32, 5, 4},
    {{"Shield1"}, 16, 44, 60},
    {{"Shield2"}, 112, 42, 50},
    {{"Capsula"}, 24, 16, 8},
    {{"CogerArma"}, 64, 64, 8},
    {{"CogerSpeed"}, 64, 26, 8},
    {{"ExplosionMuerte"}, 64, 64, 12},
    {{"Explosion1"}, 32, 32, 8},
    {{"Explosion2"}, 48, 48, 10},
    {{"Explosion3"}, 64, 64, 10},
    {{"Explosion4"}, 96, 96, 12},
    {{"ChoqueDisparo"}, 16, 16, 6},
    {{"arma_fondo", "arma_speed", "arma_missile", "arma_normal", "arma_uplaser", "arma_diagonal",
      "arma_ripple", "arma_laser", "arma_option", "arma_shield"},
     44,
     32,
     4},
    {{"arma_recuadro_fondo", "arma_recuadro"}, 251, 20, 1},
    {{"BarraVelocidad"}, 4, 10, 16},
    {{"BarraVelocidadBloqueada"}, 64, 10, 1},
    {{"marcador"}, 638, 36, 1},
    {{"PosNave1", "PosNave2"}, 8, 9, 1},
    {{"Start"}, 80, 16, 1},
    {{"GameOver", "TimeOver"}, 120, 16, 1},
    {{"vida"}, 18, 11, 1},
    {{"FontsPequesAzul", "FontsPequesVerde", "FontsPequesRojo", "FontsPequesAmarillo"}, 8, 10, 89, true},
    {{"FontsGrandesAzul", "FontsGrandesAmarillo", "FontsGrandesRojo"}, 16, 16, 64, true},
};

int SolidPixels(const platform::Picture& picture, int pattern) {
  int solid = 0;
  for (int y = 0; y < picture.patternHeight(); ++y) {
    for (int x = 0; x < picture.patternWidth(); ++x) solid += platform::solidAt(picture, pattern, x, y);
  }
  return solid;
}

// A missing name draws nothing and a wrong count makes the game animate into the wrong block, so every
// name is there with its size and count; an empty pattern would blink out of an animation.
TEST_F(ShipPicturesTest, EveryPictureHasItsLayoutAndDrawsInEveryPattern) {
  for (const Layout& layout : kLayouts) {
    for (const std::string& name : layout.names) {
      SCOPED_TRACE(name);
      const platform::Picture* picture = Find(name);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->patternWidth(), layout.patternWidth);
      EXPECT_EQ(picture->patternHeight(), layout.patternHeight);
      ASSERT_EQ(picture->patternCount(), layout.patterns);
      if (layout.blankPatterns) continue;
      for (int pattern = 0; pattern < layout.patterns; ++pattern) {
        EXPECT_GT(SolidPixels(*picture, pattern), 0) << "pattern " << pattern;
      }
    }
  }
}

// The ship is hit where its four probe points meet something: they must lie on the hull in every
// frame, or shots would pass through a visible ship.
TEST_F(ShipPicturesTest, TheShipsProbePointsLieOnTheHullInEveryFrame) {
  struct Probe {
    int x, y;
  };
  constexpr Probe kProbes[] = {{33, 15}, {12, 11}, {19, 17}, {26, 13}};
  for (int slot = 1; slot <= 8; ++slot) {
    const platform::Picture* ship = Find("Jugador" + std::to_string(slot));
    ASSERT_NE(ship, nullptr) << slot;
    for (int frame = 0; frame < ship->patternCount(); ++frame) {
      for (const Probe& probe : kProbes) {
        EXPECT_TRUE(platform::solidAt(*ship, frame, probe.x, probe.y))
            << "Jugador" << slot << " frame " << frame << " at " << probe.x << "," << probe.y;
      }
    }
  }
}

}  // namespace
}  // namespace vantrix::content

/*
 * Builds and moves the three enemy beams. Each constructor goes through LaserShot, which picks the
 * picture, the sound and the stage's animation by index, and then sets size, power and speed.
 * Speed arrives in hundredths and is stored divided by 100. Each Mover step moves the beam and
 * culls it once it is off screen. It then tests the ships with MargenesLaser for its kind, and
 * only if a ship has not killed it does it let the scenery stop it. Kind 1 also tracks its
 * parent's height, kind 2 breaks barriers at its front, and kind 3 checks its whole length.
 */
#include "enemies/laser_shots.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/enemy.h"
#include "ship/ship_sprite.h"
#include "sound/sound.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// Kind 1 widens from this on each move until it reaches Largo.
constexpr int kAnchoInicial = 20;
// LagLaser must exceed this many accumulated ms before kind 3 tests the scenery along its length.
constexpr int kEsperaLaser3 = 400;
// Spacing of kind 3's probes: a beam 100 wide is probed at k = 0..6, from x to x + 96.
constexpr int kPasoLaser3 = 16;
// A falling kind 3 beam dies once its screen y passes this plus twice its height.
constexpr double kLimiteBajada = 460;
// Top and bottom in `alto`ths, right and left in `largo`ths of the beam's height.
struct Fracciones {
  int arriba, derecha, abajo, izquierda, alto, largo;
};
// Indexed by kind − 1. MargenesLaser clamps the kind to 1..3 first, so any kind reads one of these
// rows.
constexpr Fracciones kFracciones[] = {{24, 14, 26, 45, 59, 162}, {3, 2, 3, 4, 12, 75}, {3, 2, 3, 2, 12, 75}};

}  // namespace

LaserShot::LaserShot(platform::SpriteEngine& engine, EnemyWorld& world, int indice, bool conSonido,
                     bool siempreLuz)
    : TDisparoEnemigo(engine, world) {
  const std::string n = std::to_string(indice);
  ImagenDeFase(("Laser" + n).c_str());
  if (conSonido) world.ship.sound.ReproducirSonido("Disparo" + n);
  // The stage's list is read at indice − 1, so indice must lie within the map's laser list.
  if (const stage::TBRMMapa* mapa = world.Mapa()) {
    const stage::TBRMInfoLaserMapa& laser = mapa->Lasers[static_cast<std::size_t>(indice - 1)];
    animSpeed = laser.AniSpd / 8192.0;
    animPause = laser.AniPau;
  }
  stretch = true;
  if (siempreLuz || world.ship.Lights()) drawMode = platform::DrawMode::Add;
}

stage::Margenes MargenesLaser(int clase, int alto) {
  // Each margin is alto × numerator / denominator, rounded to nearest. With alto 24 and the row
  // {3, 2, 3, 4, 12, 75}: top 6, right 0.64 → 1, bottom 6, left 1.28 → 1.
  const Fracciones& f = kFracciones[static_cast<std::size_t>(std::clamp(clase, 1, 3) - 1)];
  const auto parte = [alto](int numerador, int denominador) {
    return static_cast<std::int16_t>(std::lrint(alto * static_cast<double>(numerador) / denominador));
  };
  return {parte(f.arriba, f.alto), parte(f.derecha, f.largo), parte(f.abajo, f.alto),
          parte(f.izquierda, f.largo)};
}

TDisparoEnemigo1::TDisparoEnemigo1(platform::SpriteEngine& engine, EnemyWorld& world, bool conSonido,
                                   int largo, int alto, int potencia, int velocidad)
    : LaserShot(engine, world, 1, conSonido, true) {
  // Largo is read from width before width is overwritten with the starting size; in the other
  // order the target would always be 20.
  Largo = static_cast<std::int16_t>(largo != 0 ? largo : width);
  if (alto != 0) height = alto;
  width = kAnchoInicial;
  Potencia = static_cast<std::int16_t>(potencia);
  Velocidad = velocidad / 100.0;
}

void TDisparoEnemigo1::Mover(int e) {
  x -= e * Velocidad;
  // Width gains the rounded distance moved plus 2, so the right end creeps right while the left
  // end advances. With e = 16 and Velocidad 0.5, x drops 8 and width grows 10. The last step may
  // overshoot Largo.
  if (width < Largo) width += static_cast<int>(std::lrint(e * Velocidad)) + 2;
  const TEnemigo* padre = Padre();
  // The beam follows the parent's height only while its right end is still past the parent's x.
  if (padre != nullptr && x + width > padre->x) y = padre->y + DesplazamientoY;
  // The beam dies two widths past the left edge, or as soon as its parent is gone or dead.
  if (ship::ScreenXOf(*this) < -2.0 * width || padre == nullptr || padre->HeMuerto) {
    kill();
    return;
  }
  ContactoConNaves(MargenesLaser(1, height));
  // Only the left end at mid-height is tested against solid tiles.
  if (!dead() && SolidoEn(x, YCentro())) kill();
}

TDisparoEnemigo2::TDisparoEnemigo2(platform::SpriteEngine& engine, EnemyWorld& world, bool conSonido,
                                   int largo, int alto, int potencia, int velocidad)
    : LaserShot(engine, world, 2, conSonido, false) {
  if (largo != 0) width = largo;
  if (alto != 0) height = alto;
  Potencia = static_cast<std::int16_t>(potencia);
  Velocidad = velocidad / 100.0;
}

void TDisparoEnemigo2::Mover(int e) {
  x -= e * Velocidad;
  // The beam dies two widths past the left edge of the screen.
  if (ship::ScreenXOf(*this) < -2.0 * width) {
    kill();
    return;
  }
  ContactoConNaves(MargenesLaser(2, height));
  if (dead()) return;
  // Barriers at the front are broken without stopping the beam; only a solid tile or a base ends
  // it.
  RompeBarrerasEn(x, YCentro());
  if (SolidoEn(x, YCentro()) || BaseEn(x, YCentro())) kill();
}

TDisparoEnemigo3::TDisparoEnemigo3(platform::SpriteEngine& engine, EnemyWorld& world, bool conSonido,
                                   bool sube, int potencia, int velocidad)
    : LaserShot(engine, world, 3, conSonido, false),
      Sube(sube),
      PotenciaRestante(static_cast<std::int16_t>(potencia)) {
  Potencia = PotenciaRestante;
  Velocidad = velocidad / 100.0;
}

void TDisparoEnemigo3::Mover(int e) {
  // Accumulated time, compared with kEsperaLaser3 before scenery hits count.
  LagLaser += e;
  // Fixed to the scenery: the common move adds the scroll back.
  x -= engine().scrollDeltaX();
  y -= engine().scrollDeltaY();
  // Besides cancelling the scroll, the beam drifts left at a quarter of its speed and widens at
  // half.
  x -= e * Velocidad / 4;
  // Growth keeps its fraction. With e = 16 and Velocidad 0.1, the first step adds 0.8 (width +0).
  // The second reaches 1.6 (width +1) and leaves 0.6.
  crecimiento_ += e * Velocidad / 2;
  const double entero = std::floor(crecimiento_);
  width += static_cast<int>(entero);
  crecimiento_ -= entero;
  if (Sube) {
    y -= e * Velocidad;
    if (ship::ScreenYOf(*this) < -2.0 * height) kill();
  } else {
    y += e * Velocidad;
    if (ship::ScreenYOf(*this) > 2.0 * height + kLimiteBajada) kill();
  }
  if (dead()) return;
  ContactoConNaves(MargenesLaser(3, height));
  // The ship test may already have killed the beam, and the scenery counts only after the initial
  // wait.
  if (!dead() && LagLaser > kEsperaLaser3 && ChocaALoLargo()) kill();
}

// Probes from x every 16 pixels. Each barrier broken costs one unit of PotenciaRestante, which
// persists across moves. The beam ends when that unit count reaches zero or below, or when a probe
// meets a solid tile or a base. A beam with power 0 ends at its first barrier.
bool TDisparoEnemigo3::ChocaALoLargo() {
  const double cy = YCentro();
  for (int k = 0; k <= width / kPasoLaser3; ++k) {
    const double px = x + kPasoLaser3 * k;
    if (RompeBarreraEn(px, cy)) {
      --PotenciaRestante;
      if (PotenciaRestante <= 0) return true;
    }
    if (SolidoEn(px, cy) || BaseEn(px, cy)) return true;
  }
  return false;
}

}  // namespace vantrix::enemies

#pragma once

#include <cstdint>

#include "enemies/enemy_shot.h"

// The beams of installations and bosses: `TDisparoEnemigo1` (grows to its length and follows its
// boss), `TDisparoEnemigo2` (breaks every barrier it crosses) and `TDisparoEnemigo3` (fixed to the
// scenery, growing, rising or falling, breaking as many tiles as its power).
namespace vantrix::enemies {

// What the three beams share: the picture of the stage's enemy list, the sound, the speed, the drawing.
// The margins of the ship test for a beam of kind `clase` (1..3) and height `alto`: shares of the
// height that leave the beam's glow out.
stage::Margenes MargenesLaser(int clase, int alto);

class LaserShot : public TDisparoEnemigo {
 protected:
  // `indice` 1..3: picture "Laser<n>", sound "Disparo<n>" when `conSonido`, the stage's animation of
  // that laser. Drawn as an additive stretch when `siempreLuz` or the alpha-channel option is on.
  LaserShot(platform::SpriteEngine& engine, EnemyWorld& world, int indice, bool conSonido, bool siempreLuz);
};

class TDisparoEnemigo1 final : public LaserShot {
 public:
  // `largo` and `alto` of 0 take the picture's size; the beam starts 20 pixels wide.
  TDisparoEnemigo1(platform::SpriteEngine& engine, EnemyWorld& world, bool ConSonido, int largo, int alto,
                   int potencia, int velocidad);

  std::int16_t Largo = 0;

 private:
  void Mover(int e) override;
};

class TDisparoEnemigo2 final : public LaserShot {
 public:
  TDisparoEnemigo2(platform::SpriteEngine& engine, EnemyWorld& world, bool ConSonido, int largo, int alto,
                   int potencia, int velocidad);

 private:
  void Mover(int e) override;
};

class TDisparoEnemigo3 final : public LaserShot {
 public:
  TDisparoEnemigo3(platform::SpriteEngine& engine, EnemyWorld& world, bool ConSonido, bool sube,
                   int potencia, int velocidad);

  bool Sube = false;
  std::int32_t LagLaser = 0;
  std::int16_t PotenciaRestante = 0;

 private:
  void Mover(int e) override;
  bool ChocaALoLargo();

  double crecimiento_ = 0;  // the part of a pixel the width has still to grow
};

}  // namespace vantrix::enemies

#pragma once

#include "enemies/installation.h"

// The installations that only play their frames or move along the screen: `TBase5` (pulses and
// rests), `TBase11` (a shutter that closes), `TBase12` (static) and `TBase15` (an elevator that
// stays as a wreck).
namespace vantrix::enemies {

class TBase5 final : public TBase {
 public:
  TBase5(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);

  double VelocidadAnimacion = 0;

 private:
  void Mover(int e) override;
};

class TBase11 final : public TBase {
 public:
  TBase11(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

 private:
  void Mover(int e) override;
};

class TBase12 final : public TBase {
 public:
  TBase12(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

 private:
  void Mover(int) override {}
};

class TBase15 final : public TBase {
 public:
  TBase15(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
          std::uint16_t Capsula);

  bool Subiendo = true;
  bool PrimeraVezMuerto = true;  // the wreck's frames are still to be played
  bool PrimeraPasada = true;

 private:
  void Mover(int e) override;
};

}  // namespace vantrix::enemies

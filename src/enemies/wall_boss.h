#pragma once

#include "enemies/boss.h"

// `TMonstruo6`, a wall: it wakes when the shell's lock lifts (three blasts at its upper mouths), then
// fires its beams and a missile from each of mouths 1..6. Beaten, it goes at once.
namespace vantrix::enemies {

class TMonstruo6 final : public TMonstruo {
 public:
  TMonstruo6(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);

  double AnimSpeed = 0;  // the settings' speed, for when it wakes
  bool Desbloqueado = false;

 private:
  void Mover(int e) override;
  void Despertar();
  void Disparar();
};

}  // namespace vantrix::enemies

#pragma once

#include <array>

#include "enemies/boss.h"

// `TMonstruo9`, a fortress held by six supports, three above it and three below. It is beaten when
// every support is shot down, and goes at once.
namespace vantrix::enemies {

class TMonstruo9 final : public TMonstruo {
 public:
  static constexpr int kSoportes = 6;

  TMonstruo9(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
             std::string_view SubTipo, bool FinalNivel);
  ~TMonstruo9() override;

  // Places its supports around it (the factory does it once the fortress stands where it goes).
  void Preparar(const stage::TBRMEvento&) override;
  void Matar() override;

  std::array<platform::SpriteHandle, kSoportes + 1> Soporte;  // 1..6
  std::array<bool, kSoportes + 1> MatarSoporte{};
  std::array<bool, kSoportes + 1> SoporteMuerto{};

 private:
  void Mover(int e) override;
  void AplicarValores(int valor1, int valor2) override;
  void Colocar(int i, platform::Sprite& soporte) const;
  // The bits 2^(i + 1) of the supports that went down this move.
  int Revisar();

  bool armado_ = false;
};

}  // namespace vantrix::enemies

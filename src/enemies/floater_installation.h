#pragma once

#include <array>
#include <vector>

#include "enemies/installation.h"

// `TBase8`, a tentacled floater: a body that drifts with the scroll and shrinks as it is hit, with up
// to two arms of seven segments that reach above and below it. Shooting an arm's joint takes the arm.
namespace vantrix::enemies {

class TBase8 final : public TBase {
 public:
  static constexpr int kSegmentos = 7;
  static constexpr int kArticulacion = 3;
  static constexpr int kBrazoPerdido = 249;

  struct Brazo {
    std::vector<platform::SpriteHandle> ListaBrazo;  // segment 0 at the body, the tip last
    double Angulo = 0;
    std::int32_t PuntoSigo = 200;  // 0..399 across the body
    bool MatarBrazo = false;
    bool Perdido = false;  // gone, or never there for this subtype
  };

  TBase8(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, std::string_view SubTipo,
         std::uint16_t Capsula);
  ~TBase8() override;

  // Its arms go with it, silently.
  void Matar() override;

  std::array<Brazo, 2> Brazos;
  std::int32_t AltoOriginal = 0;
  std::int32_t AnchoOriginal = 0;
  std::int32_t UltNumToques = 0;
  double PixelsPorToque = 0;

 private:
  void Mover(int e) override;
  void AplicarValoresOnline(int valor1, int valor2) override;
  void CrearBrazos();
  void MoverBrazo(int i, int e);
  void Encoger();
  int ValorBrazo(const Brazo& brazo) const;

  bool armado_ = false;
};

}  // namespace vantrix::enemies

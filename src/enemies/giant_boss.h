#pragma once

#include <array>
#include <vector>

#include "enemies/boss.h"

// `TMonstruo11`, the giant: a body on a two-part leg with an eye that opens in shooting windows and is
// its weak point, and two arms of 19 pieces that sway, draw in, strike at the nearest ship with their
// claws and return.
namespace vantrix::enemies {

class TMonstruo11 final : public TMonstruo {
 public:
  static constexpr int kPiezas = 19;
  static constexpr int kVentana = 4000;       // ms of a shooting window
  static constexpr int kEntreRafagas = 300;   // ms between bursts in a window
  static constexpr int kBalanceo = 8000;      // ms of swaying before the arms draw in
  static constexpr double kBarrido = 150;     // YSigo sweeps this far around the centre
  static constexpr int kRetirada = 1;         // the second online value: the arms start drawing in

  // `AguanteToquesBrazo1` and 2: a claw stands four times as many hits (none: it cannot be hurt).
  TMonstruo11(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t IDEnemigo, int Z,
              std::string_view SubTipo, bool FinalNivel, int AguanteToquesBrazo1, int AguanteToquesBrazo2);
  ~TMonstruo11() override;

  // It starts moving vertically at its speed.
  void Preparar(const stage::TBRMEvento&) override { DireccionY = Velocidad; }
  void Matar() override;

  std::array<std::vector<platform::SpriteHandle>, 2> ListaBrazo;  // the claw last
  platform::SpriteHandle PiernaSup;
  platform::SpriteHandle PiernaInf;
  platform::SpriteHandle Ojo;
  double XAnt = 0;
  double YAnt = 0;
  std::int16_t Paso = 1;  // 1 sway, 2 draw in, 3 strike, 4 return
  double YSigo = 0;
  std::int32_t Direccion = 1;
  std::int32_t TiempoDisparando = 3000;
  std::array<std::int16_t, 2> AguanteToquesBrazo{};

 private:
  void Mover(int e) override;
  void AplicarValores(int valor1, int valor2) override;
  void CaerPartes(int e, double caida) override;
  void Armar();
  void ColocarCuerpo();
  void Ventana(int e);
  void Disparar();
  void Fases(int e);
  void MoverBrazo(int brazo, int e, double dx, double dy);
  void Anclar(int brazo, double& ax, double& ay) const;
  // Where the claw rests while the arm sways.
  void Reposo(int brazo, double& hx, double& hy) const;
  void Quitar();

  bool armado_ = false;
  double ojo_ = 0;        // the eye's opening, frame 0 (shut) to its last
  std::int32_t lagPaso_ = 0;
  double yInicio_ = 0;    // it bobs around where it was placed
};

}  // namespace vantrix::enemies

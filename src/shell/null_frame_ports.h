#pragma once

#include <vector>

#include "shell/frame_ports.h"

// Stand-ins for the engines that are not part of the program yet: each does nothing, reports
// "nothing there", and claims no work done.
namespace vantrix::shell {

class SonidoNulo final : public SonidoTick {
 public:
  void Update() override {}
};

class JugadoresNulos final : public JugadoresTick {
 public:
  std::vector<ResumenJugador> ListaJugadores() const override { return {}; }
};

class FaseNula final : public FaseTick {
 public:
  bool HayFase() const override { return false; }
  void EventosEnemigos() override {}
  ResultadoEventosScroll OtrosEventos() override { return {}; }
};

// The world offset until the sprite engine holds it.
class MundoEnMemoria final : public MundoTick {
 public:
  double X() const override { return x_; }
  double Y() const override { return y_; }
  void Fijar(double x, double y) override {
    x_ = x;
    y_ = y;
  }

 private:
  double x_ = 0;
  double y_ = 0;
};

}  // namespace vantrix::shell

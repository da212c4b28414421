#pragma once

#include "shell/frame_ports.h"

namespace vantrix::program {

struct Game;

// The scroll increments for the next tick (the loop applies them to the world offset). A negative
// increment is dropped once the world offset on its axis is 0 or more, so the scroll never runs back
// past the stage's start.
struct IncrementosScroll {
  double x = 0;
  double y = 0;
};
IncrementosScroll CalcularIncrementos(double factorX, double factorY, double velocidadScroll,
                                      double moveCount, double mundoX, double mundoY);

// Starting, playing and finishing a stage: ejPasarFase, ejFase and ejFinFase.
class StageStates {
 public:
  explicit StageStates(Game& juego) : j_(juego) {}
  void PasarFase();
  void Fase();
  void FinFase();

 private:
  void PrepararChatDeJuego();
  void LeerEscenario();
  void PintarInicio();
  void ColocarMundo();
  void MoverYPintar();
  void PintarPantalla();
  void AcabarVuelo();

  Game& j_;
};

// The loop's view of the loaded stage: its events, and the end of the stage when its event fires.
class StageArea final : public shell::FaseTick {
 public:
  explicit StageArea(Game& juego) : j_(juego) {}
  bool HayFase() const override;
  void EventosEnemigos() override;
  shell::OtherEvents OtrosEventos() override;

 private:
  Game& j_;
};

}  // namespace vantrix::program

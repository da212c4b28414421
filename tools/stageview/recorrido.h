#pragma once

#include "sound/null_sound.h"
#include "stage/null_enemies.h"
#include "stage/scroll_events.h"
#include "stage/scroll_step.h"
#include "stage/stage_scenery.h"

namespace vantrix::stageview {

// The game around a stage as the viewer plays it: nobody else, no enemies (their stops never hold),
// no music, always in the playing state until the end event.
class PartidaVista : public stage::PartidaEventos {
 public:
  double& FactorScrollX() override { return factorX; }
  double& FactorScrollY() override { return factorY; }
  bool MusicaPermitida() const override { return false; }
  bool AntesDeEmpezar() const override { return false; }
  bool Jugando() const override { return !terminada; }
  void TerminarFase() override { terminada = true; }

  double factorX = 1;
  double factorY = 0;
  bool terminada = false;
};

// Flies a loaded stage's camera from its start the way the game scrolls it, tick by tick.
class Recorrido {
 public:
  static constexpr double kTickMs = 15;
  static constexpr int kVelocidadScroll = 6;  // the players' default

  explicit Recorrido(stage::StageScenery& escenario, platform::SpriteEngine& engine);

  // One playing tick; false once the stage has ended, or, for a stage without an end event, once the
  // camera reached the map's end (an end event may lie beyond it: the flight goes on to it).
  bool Tick();
  // Applies the events covering a camera placed at (x, y) as if it had stayed there for long: layers,
  // stars and clouds fully faded in.
  void Situar(double x, double y);

  bool Terminada() const { return partida_.terminada; }
  double CamaraX() const;
  double CamaraY() const;

 private:
  stage::StageScenery& escenario_;
  platform::SpriteEngine& engine_;
  sound::NullSound sonido_;
  stage::NullEnemies enemigos_;
  PartidaVista partida_;
  stage::EscenaEventos escena_;
  stage::IncrementoScroll paso_;
  bool hayFin_ = false;
};

}  // namespace vantrix::stageview

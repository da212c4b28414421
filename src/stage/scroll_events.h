#pragma once

#include "shell/frame_ports.h"
#include "sound/sound.h"
#include "stage/enemies.h"

namespace vantrix::stage {

class CampoEstrellas;
class CapasFondo;
class TBRMMapa;

// What the events read and change of the game around the stage.
class PartidaEventos {
 public:
  virtual ~PartidaEventos() = default;
  virtual double& FactorScrollX() = 0;
  virtual double& FactorScrollY() = 0;
  // The game is under way, the stage has no result yet, the local player has lives and time remains,
  // and the stage-end state has not begun: music events apply.
  virtual bool MusicaPermitida() const = 0;
  // Still in the state before the stage starts: speed events wait.
  virtual bool AntesDeEmpezar() const = 0;
  virtual bool Jugando() const = 0;  // the playing state
  // The end of the stage: tells the other machines (message 105) while online, and enters the
  // stage-end state.
  virtual void TerminarFase() = 0;
};

// Everything an update of the other events works on.
struct EscenaEventos {
  TBRMMapa& mapa;
  EventosMapa& eventos;
  CapasFondo* capas = nullptr;          // the stage's layers, when made
  CampoEstrellas* estrellas = nullptr;  // the star fields and clouds, when made
  sound::Sound& sonido;
  PartidaEventos& partida;
  const Enemies& enemigos;  // scroll stops wait for an enemy
};

// The other events for a camera at (camaraX, camaraY), `ms` milliseconds after the previous tick:
// music, layer and star fades, scroll stops and speeds, end of stage; then the fades out and the music
// stop for what no event covered. The loop brings the scroll factors back (1 and 0) on the axes no
// speed event covered, unless the scroll is stopped.
// Events whose music or layer does not exist are deleted; the stop-for-seconds counter is the stage's
// LagEvento.
shell::OtherEvents ActualizarScroll(EscenaEventos& escena, double camaraX, double camaraY, double ms);

// The same speed as the factors move: `valor` towards `objetivo` by ms/1024, without passing it.
double AcercarFactor(double valor, double objetivo, double ms);

}  // namespace vantrix::stage

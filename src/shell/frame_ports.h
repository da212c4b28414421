#pragma once

#include <cstdint>

#include "shell/game_state.h"

// What one tick calls of the main window itself: its input, the loaded stage, the game states, the
// world offset and the main-thread queue. The engines the tick calls have ports of their own (sound,
// online play, web lobby, players).
namespace vantrix::shell {

class ControlesTick {
 public:
  virtual ~ControlesTick() = default;
  virtual std::uint64_t Estados() const = 0;  // the input state bits as last read
  virtual void Leer() = 0;                    // keyboard and joystick, once per tick
  // The shell keys of keyboard and joystick, and the joystick as the pointer outside play.
  virtual void TeclasShell() = 0;
};

// What one update of a stage's other events found.
struct OtherEvents {
  bool eventoFactorX = false;  // a scroll speed event covered the camera: it sets that factor
  bool eventoFactorY = false;
  bool scrollParado = false;  // a scroll stop holds the factors where they are
  bool finDeFase = false;     // the stage's end event fired
};

class FaseTick {
 public:
  virtual ~FaseTick() = default;
  virtual bool HayFase() const = 0;  // a stage is loaded
  // Evaluates the stage's enemy events against the ships in ejFase and creates their enemies.
  virtual void EventosEnemigos() = 0;
  // Evaluates the other events (music, fades, scroll speed and stops, end of stage).
  virtual OtherEvents OtrosEventos() = 0;
};

enum class FinEstado { Seguir, TerminarTick };

class EstadosTick {
 public:
  virtual ~EstadosTick() = default;
  // Runs the handler of `estado`; TerminarTick skips the stage area and online send steps.
  virtual FinEstado Ejecutar(EstadoJuego estado) = 0;
};

class TareasTick {
 public:
  virtual ~TareasTick() = default;
  virtual void EjecutarPendientes() = 0;  // the work worker threads queued for the main thread
};

// The world offset: the sprite engine's own X and Y, never positive.
class MundoTick {
 public:
  virtual ~MundoTick() = default;
  virtual double X() const = 0;
  virtual double Y() const = 0;
  // The world's place after this tick's scroll; what it moved is the scroll the riders follow.
  virtual void Fijar(double x, double y) = 0;
};

}  // namespace vantrix::shell

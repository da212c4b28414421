#pragma once

#include <cstdint>
#include <vector>

#include "shell/game_state.h"

// What one tick calls, one small interface per engine. The engines of later subsystems plug in here;
// until then the null implementations of null_frame_ports.h stand in and do nothing.
namespace vantrix::shell {

class SonidoTick {
 public:
  virtual ~SonidoTick() = default;
  virtual void Update() = 0;  // fades and queued music
};

class OnlineTick {
 public:
  virtual ~OnlineTick() = default;
  virtual bool Estoy_Conectado() const = 0;
  virtual bool Soy_Servidor() const = 0;
  virtual void RecibirTramasPendientes() = 0;
  virtual void EnviarTramasPendientes(int intervaloMs) = 0;
  // The team of this machine (the host's own team).
  virtual int IDEquipoPropio() const = 0;
  // True while the team is still in the engine's ListaEquipos.
  virtual bool EquipoConectado(int idEquipo) const = 0;
  // Message kind 110 with the new master, to everyone.
  virtual void EnviarMaster(int idMaster) = 0;
  // Refreshes the hosted game's entry on the web lobby.
  virtual void RefrescarPublicacion() = 0;
};

class ControlesTick {
 public:
  virtual ~ControlesTick() = default;
  virtual std::uint64_t Estados() const = 0;  // the input state bits as last read
  virtual void Leer() = 0;                    // keyboard and joystick, once per tick
  virtual void MapearJoystick() = 0;          // joystick buttons as shell keys, joystick as mouse
};

// What the tick needs to know of a ship in ListaJugadores.
struct ResumenJugador {
  int idEquipo = 0;
  bool local = false;
  bool tengoLaFase = false;
  EstadoJuego estado = EstadoJuego::ejPasarPreMenu;
};

class JugadoresTick {
 public:
  virtual ~JugadoresTick() = default;
  virtual std::vector<ResumenJugador> ListaJugadores() const = 0;  // in ranking order
};

struct ResultadoEventosScroll {
  bool velocidadActiva = false;  // a scroll speed event set the factors in this tick
  bool scrollParado = false;
};

class FaseTick {
 public:
  virtual ~FaseTick() = default;
  virtual bool HayFase() const = 0;  // a stage is loaded
  // Evaluates the stage's enemy events against the ships in ejFase and creates their enemies.
  virtual void EventosEnemigos() = 0;
  // Evaluates the other events (music, fades, scroll speed and stops, end of stage).
  virtual ResultadoEventosScroll OtrosEventos() = 0;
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
  virtual void Fijar(double x, double y) = 0;
};

}  // namespace vantrix::shell

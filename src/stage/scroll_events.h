#pragma once

#include <string>

namespace vantrix::stage {

class CampoEstrellas;
class CapasFondo;
class TBRMMapa;
struct EventosMapa;

// The music the stage's events ask for. The sound engine implements it; SonidoEventosNulo until then.
class SonidoEventos {
 public:
  virtual ~SonidoEventos() = default;
  virtual std::string MusicaSonando() const = 0;  // identifier of the music playing, "" for none
  virtual void VolumenMusica(int volumen) = 0;
  // Queues a music (by identifier) to start with a fade-in once the current one has stopped.
  virtual void EncolarMusica(const std::string& nombre, int bucles, int fundidoMs) = 0;
  virtual void PararMusica(int fundidoMs) = 0;  // fades the current music out
  virtual void PararMusicaYa() = 0;
};

class SonidoEventosNulo final : public SonidoEventos {
 public:
  std::string MusicaSonando() const override { return {}; }
  void VolumenMusica(int) override {}
  void EncolarMusica(const std::string&, int, int) override {}
  void PararMusica(int) override {}
  void PararMusicaYa() override {}
};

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
  // The enemy with this identifier (0..62499) is alive.
  virtual bool EnemigoVivo(int id) const = 0;
  // The end of the stage: tells the other machines (message 105) while online, and enters the
  // stage-end state.
  virtual void TerminarFase() = 0;
};

// What an update of the other events found.
struct ResultadoScroll {
  bool eventoFactorX = false;  // a kind-5 event covered the camera
  bool eventoFactorY = false;
  bool scrollParado = false;
};

// Everything Scroll.Update works on.
struct EscenaEventos {
  TBRMMapa& mapa;
  EventosMapa& eventos;
  CapasFondo* capas = nullptr;          // the stage's layers, when made
  CampoEstrellas* estrellas = nullptr;  // the star fields and clouds, when made
  SonidoEventos& sonido;
  PartidaEventos& partida;
};

// Scroll.Update: the other events for a camera at (camaraX, camaraY), `ms` milliseconds after the
// previous tick: music, layer and star fades, scroll stops and speeds, end of stage; then the fades
// out, the music stop and the return of the scroll factors (1 and 0) for what no event covered.
// Events whose music or layer does not exist are deleted; the stop-for-seconds counter is the stage's
// LagEvento.
ResultadoScroll ActualizarScroll(EscenaEventos& escena, double camaraX, double camaraY, double ms);

// The same speed as the factors move: `valor` towards `objetivo` by ms/1024, without passing it.
double AcercarFactor(double valor, double objetivo, double ms);

}  // namespace vantrix::stage

#pragma once

#include <string>
#include <string_view>

#include "program/game.h"
#include "program/lobby_rules.h"

namespace vantrix::shell {
struct TSkinGrafico;
struct TSkinTexto;
}  // namespace vantrix::shell

namespace vantrix::program {

struct Game;

// The lobby (ejPasarChat, ejChat): a cockpit over the stage with the stage selector, its preview and
// LCD, one LED and name per player, the lives, the chat display and four buttons.
class Lobby {
 public:
  explicit Lobby(Game& juego) : j_(juego) {}
  // Entering the lobby (one tick).
  void PasarChat();
  // One lobby tick.
  void Tick();

  Rol RolLocal() const;
  SituacionLobby Situacion() const;
  // Play: the stage starts for this machine and, when it picks the stages, for everyone.
  void Empezar();

 private:
  struct Disponibles {
    Disponibilidad jugar;
    Disponibilidad salir;
    Disponibilidad fase;
    int chat = 2;  // 0 panel open, 1 a line waits, 2 neither
  };

  void Camara();
  void Dibujar(const Disponibles& disponibles);
  void DibujarCabina(int alpha);
  void DibujarGrafico(std::string_view imagen, const shell::TSkinGrafico& grafico, int frame, int alpha);
  void DibujarVidas();
  void DibujarLeds();
  void DibujarPreview(int alpha);
  void DibujarBanderas();
  void DibujarTextos(const Disponibles& disponibles, bool escribiendo);
  void DibujarLCD();
  void DibujarJugadores();
  void DibujarEtiqueta(const Disponibles& disponibles, bool escribiendo);
  void AnimarDisplay();
  Disponibles CalcularDisponibles() const;
  bool Escribiendo() const;
  int AlphaSuperpuesta(int alphaPropia) const;

  void Botones(const Disponibles& disponibles);
  void BotonChat();
  void BotonJugar(const Disponibilidad& jugar);
  void BotonSalir(const Disponibilidad& salir);
  void BotonFase(const Disponibilidad& fase);
  void ElegirEntrada(const Disponibilidad& fase);
  void Elegir(const std::string& identificador);
  void Mover(OpcionLobby destino);

  Game& j_;
};

}  // namespace vantrix::program

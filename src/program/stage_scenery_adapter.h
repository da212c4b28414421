#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/sprite_handle.h"
#include "program/game.h"
#include "program/game_ports.h"
#include "shell/shell_state.h"
#include "stage/events_file.h"
#include "stage/scroll_events.h"

namespace vantrix::platform {
class ImageList;
class SpriteEngine;
}  // namespace vantrix::platform
namespace vantrix::stage {
class CampoEstrellas;
class CapaMapa;
}  // namespace vantrix::stage

namespace vantrix::program {

// The scenery of the loaded stage from the stage engine: map objects, events, star fields and clouds,
// background layers. Enemies are not part of the game yet: the enemy events and the field clearing
// wait for them.
class StageSceneryAdapter final : public EscenarioJuego, private stage::PartidaEventos {
 public:
  // `principal` holds the star and cloud pictures; `aleatorio(n)` gives 0..n-1.
  StageSceneryAdapter(platform::SpriteEngine& sprites, const platform::ImageList& principal,
                 shell::ShellState& shell, const FaseActual& fase, std::function<int(int)> aleatorio);
  ~StageSceneryAdapter() override;

  Lectura Leer(stage::TBRMMapa& mapa) override;
  void CrearEstrellasYNubes(stage::TBRMMapa& mapa, bool transparencias) override;
  void OcultarFondos() override;
  void CrearEnemigosIniciales() override {}
  void LimpiarCampo() override;
  void EventosEnemigos() override {}
  Otros OtrosEventos() override;
  void Liberar() override;

 private:
  // stage::PartidaEventos
  double& FactorScrollX() override { return shell_.FactorScrollX; }
  double& FactorScrollY() override { return shell_.FactorScrollY; }
  bool MusicaPermitida() const override;
  bool AntesDeEmpezar() const override;
  bool Jugando() const override;
  bool EnemigoVivo(int) const override { return false; }
  void TerminarFase() override { finDeFase_ = true; }

  platform::SpriteEngine& sprites_;
  const platform::ImageList& principal_;
  shell::ShellState& shell_;
  const FaseActual& fase_;
  std::unique_ptr<stage::CapaMapa> capa_;
  std::unique_ptr<stage::CampoEstrellas> estrellas_;
  stage::EventosMapa eventos_;
  stage::SonidoEventosNulo sonido_;
  std::function<int(int)> aleatorio_;
  bool finDeFase_ = false;
  // The enemies and installations in play; they register here when the enemies are created.
  std::vector<platform::SpriteHandle> ListaEnemigos_;
  std::vector<platform::SpriteHandle> ListaBases_;
};

}  // namespace vantrix::program

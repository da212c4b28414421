#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/sprite_handle.h"
#include "program/game.h"
#include "program/game_ports.h"
#include "shell/players.h"
#include "shell/shell_state.h"
#include "ship/ship_world.h"
#include "sound/sound.h"
#include "stage/enemies.h"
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

// The stage's music events play only in a started game, in play, with time left, while the stage has no
// result yet and the local player's lives are not below 0.
bool MusicaDeFasePermitida(const shell::ShellState& shell, shell::TEstadoFinNivel estadoFinNivel,
                           const shell::DatosNave& local);

// The scenery of the loaded stage from the stage library: map objects, events, star fields and
// clouds, background layers. The enemy events go to the enemy engine; the field clearing finds the
// enemies by sprite kind.
class StageSceneryAdapter final : public EscenarioJuego, private stage::PartidaEventos {
 public:
  // `principal` holds the star and cloud pictures; `aleatorio(n)` gives 0..n-1.
  // `naves` is the stage as the ships see it, kept pointing at the loaded stage and its map objects.
  StageSceneryAdapter(platform::SpriteEngine& sprites, const platform::ImageList& principal,
                      shell::ShellState& shell, const FaseActual& fase, sound::Sound& sonido,
                      stage::Enemies& enemigos, shell::Players& jugadores, const GameVariables& variables,
                      std::function<int(int)> aleatorio, ship::ShipStage& naves);
  ~StageSceneryAdapter() override;

  Lectura Leer(stage::TBRMMapa& mapa) override;
  void CrearEstrellasYNubes(stage::TBRMMapa& mapa, bool transparencias) override;
  void OcultarFondos() override;
  bool LimpiarPantalla() const override;
  void CrearEnemigosIniciales() override { enemigos_.CrearEnemigosIniciales(eventos_); }
  void LimpiarCampo() override;
  void EventosEnemigos() override { enemigos_.EventosEnemigos(eventos_); }
  shell::OtherEvents OtrosEventos() override;
  void Liberar() override;
  // The barriers of the loaded stage broken since its map objects were read.
  int BarrerasRotas() const { return barrerasIniciales_ - BarrerasEnPie(); }

 private:
  // stage::PartidaEventos
  double& FactorScrollX() override { return shell_.FactorScrollX; }
  double& FactorScrollY() override { return shell_.FactorScrollY; }
  bool MusicaPermitida() const override;
  bool AntesDeEmpezar() const override;
  bool Jugando() const override;
  void TerminarFase() override { finDeFase_ = true; }

  platform::SpriteEngine& sprites_;
  const platform::ImageList& principal_;
  shell::ShellState& shell_;
  const FaseActual& fase_;
  std::unique_ptr<stage::CapaMapa> capa_;
  std::unique_ptr<stage::CampoEstrellas> estrellas_;
  stage::EventosMapa eventos_;
  sound::Sound& sonido_;
  stage::Enemies& enemigos_;
  // The local player's lives and the stage's result hold the stage music.
  shell::Players& jugadores_;
  const GameVariables& variables_;
  std::function<int(int)> aleatorio_;
  int BarrerasEnPie() const;

  bool finDeFase_ = false;
  int barrerasIniciales_ = 0;
  ship::ShipStage& naves_;
  // The enemies and installations in play; they register here when the enemies are created.
  std::vector<platform::SpriteHandle> ListaEnemigos_;
  std::vector<platform::SpriteHandle> ListaBases_;
};

}  // namespace vantrix::program

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/hud.h"
#include "program/hud_canvas.h"
#include "shell/players.h"
#include "shell/replay.h"
#include "ship/enemy.h"
#include "ship/player_list.h"
#include "ship/ship_messages.h"
#include "ship/ship_world.h"

namespace vantrix::platform {
class Canvas;
class ImageList;
class Rng;
class SpriteEngine;
}  // namespace vantrix::platform
namespace vantrix::shell {
struct Config;
struct ShellState;
}  // namespace vantrix::shell
namespace vantrix::sound {
class Sound;
}

// The ships of the game over the ship library: ListaJugadores with the local ship, the world ships and
// their shots share (which the enemies take too), and the play screen with its HUD.
namespace vantrix::program {

struct FaseActual;

class ShipPlayers final : public shell::Players {
 public:
  struct Piezas {
    platform::SpriteEngine& sprites;
    platform::ImageList& imagenes;
    platform::Canvas& canvas;
    sound::Sound& sonido;
    shell::ShellState& estado;
    platform::Rng& rng;
    const shell::Config& config;
    const FaseActual& fase;
    ship::ShipFolders carpetas;
    std::function<std::uint64_t()> entrada;  // this tick's input states
    std::function<std::string(std::string_view)> texto;
    std::function<int()> desplazamiento;      // where the 4:3 screen starts
    std::function<int()> framesPorSegundo;
    ship::ShipMessages* mensajes = nullptr;  // what the ships send online; null: offline only
  };

  explicit ShipPlayers(Piezas piezas);
  ~ShipPlayers() override;
  ShipPlayers(const ShipPlayers&) = delete;
  ShipPlayers& operator=(const ShipPlayers&) = delete;

  shell::DatosNave& JugadorLocal() override;
  std::vector<shell::DatosNave*> ListaJugadores() override;
  const shell::DatosNave* JugadorVisto() const override;
  void Ordenar(bool porFase) override { lista_.Sort(porFase); }
  void ReiniciarJugador(bool perderArmas, bool nuevaPartida) override;
  void MostrarJugador(bool visible) override;
  void Adelantar(double dx) override;
  void PintarPantallaJuego(bool rellenar) override;
  void PintarNombresRemotos() override;

  ship::TJugador& Local() const;
  // The ships' world: the enemies are made over it.
  ship::ShipWorld& World() { return world_; }
  ship::ShipStage& Stage() { return world_.stage; }
  // The settings a run depends on come from the settings file, unless a replay gives them: then the
  // local ship starts a new game with these.
  void FijarAjustes(const shell::AjustesCarrera& ajustes);

  // What the HUD shows this frame.
  DatosMarcador LeerMarcador() const;
  DatosPantalla LeerPantalla() const;

 private:
  void AplicarConfiguracion();

  Piezas p_;
  ship::PlayerList lista_;
  ship::EnemyList enemigos_;
  ship::EnemyList bases_;
  std::unique_ptr<ship::NullShipMessages> sinConexion_;  // made only when the game plays offline only
  ship::ShipMessages& mensajes_;
  ship::ShipWorld world_;
  CanvasHud hud_;
  std::optional<shell::AjustesCarrera> ajustesFijos_;
  platform::SpriteHandle local_;
};

}  // namespace vantrix::program

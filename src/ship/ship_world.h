#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrix::platform {
class ImageList;
class Rng;
class SpriteEngine;
}  // namespace vantrix::platform
namespace vantrix::sound {
class Sound;
}
namespace vantrix::shell {
struct ShellState;
}
namespace vantrix::stage {
class CapaMapa;
class TBRMMapa;
}  // namespace vantrix::stage

namespace vantrix::ship {

class EnemyList;
class PlayerList;
class ShipMessages;

// The settings ships, shots and companions read.
struct ShipSettings {
  int NumVidas = 3;
  bool Invulnerable = false;
  int MaxOptions = 2;
  int MaxOptionsTotal = 4;
  int CanalAlpha = 1;
  bool Transparencias = true;
  bool UsarPrediccion = false;
  int AnchoPantalla = 640;  // the logical width: 640, or 720 on a wide screen
};

// The scores the HUD shows: running maxima of the local ship's game and stage scores, raised as it
// moves. The game starts them again from the ship's own scores when it puts the ship back at a start.
struct HudScores {
  std::int64_t Puntos = 0;
  std::int64_t PuntosFase = 0;
};

// The loaded stage as ships and shots see it: both null while no stage is loaded.
struct ShipStage {
  const stage::TBRMMapa* mapa = nullptr;
  stage::CapaMapa* capa = nullptr;
};

// Where a ship finds its pictures, and which names a player may pick.
struct ShipFolders {
  std::filesystem::path naves;   // "Naves" of the data folder: ship skins
  std::filesystem::path paises;  // "Paises": flags
  std::vector<std::string> ListaNaves;   // lower-case names whose bitmaps passed the start-up checks
  std::vector<std::string> ListaPaises;  // country codes with a flag
};

// Everything ships, their shots and their companions share, borrowed from the main window.
struct ShipWorld {
  platform::SpriteEngine& engine;
  platform::ImageList& images;  // the main image list; ship and flag items are replaced at run time
  sound::Sound& sound;
  shell::ShellState& shell;
  platform::Rng& rng;
  PlayerList& players;   // ListaJugadores
  EnemyList& enemies;    // ListaEnemigos
  EnemyList& bases;      // ListaBases
  ShipMessages& messages;
  ShipSettings settings;
  ShipStage stage;
  ShipFolders folders;
  HudScores hudScores;
  // The input states the local ship reads this tick.
  std::function<std::uint64_t()> input = [] { return std::uint64_t{0}; };
  // A chat line from the game ("CPU" announces arrivals).
  std::function<void(std::string_view autor, std::string_view texto)> chatLine = [](auto, auto) {};
  // A language text by key ("m42a").
  std::function<std::string(std::string_view clave)> text = [](std::string_view) { return std::string(); };

  bool StageLoaded() const { return stage.mapa != nullptr && stage.capa != nullptr; }
  // Additive light effects are on.
  bool Lights() const { return settings.CanalAlpha == 1; }
};

}  // namespace vantrix::ship

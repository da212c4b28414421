#pragma once

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "enemies/enemy_engine.h"
#include "enemies/enemy_messages.h"
#include "platform/clock.h"
#include "platform/image_list.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "ship/enemy.h"
#include "ship/player_list.h"
#include "ship/ship_messages.h"
#include "ship/ship_world.h"
#include "sound/null_sound.h"
#include "stage/enemy_pictures.h"
#include "stage/map_file.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage.h"

// A playfield for the enemy engine outside the test programs (the fuzz target and the battle
// benchmark): a stage in memory with a solid picture for every flying type, eight ship pictures, the
// enemy pictures' settings, no scenery yet, the game in play with invulnerable ships, and the enemy
// engine over it all.
namespace vantrix::testing {

// `count` solid patterns of w x h side by side.
inline platform::SurfacePtr SolidPatterns(int w, int h, int count) {
  platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w * count, h, 32, platform::kPixelFormat));
  SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
  return surface;
}

struct EnemyPlayfield {
  explicit EnemyPlayfield(std::int32_t anchoMapa) {
    images.add("DisparoEnemigo", SolidPatterns(6, 6, 2), {6, 6});
    for (int i = 1; i <= 8; ++i)
      images.add("Jugador" + std::to_string(i), SolidPatterns(44, 26, 10), {44, 26});
    mapa = std::make_unique<stage::TBRMMapa>(stage::ParametrosMapa{});
    mapa->ErrorDeCarga = stage::ecCargado;
    mapa->AnchoMapa = anchoMapa;
    mapa->DXImageListMapa = std::make_unique<platform::ImageList>();
    mapa->DXImageListEnemigos = std::make_unique<platform::ImageList>();
    for (int tipo = 1; tipo <= 32; ++tipo) {
      mapa->DXImageListEnemigos->add(stage::NombreImagenEnemigo('N', tipo, 'A'), SolidPatterns(24, 24, 14),
                                     {24, 24});
    }
    for (const char* laser : {"Laser1", "Laser2", "Laser3"}) {
      mapa->DXImageListEnemigos->add(laser, SolidPatterns(40, 12, 1));
    }
    mapa->Enemigos =
        std::make_unique<stage::EnemigosMapa>(*mapa->DXImageListEnemigos, std::filesystem::path());
    mapa->Enemigos->InfoEnemigos.Tipos.resize(33);
    mapa->Enemigos->InfoBases.Tipos.resize(20);
    mapa->Enemigos->InfoMonstruos.Tipos.resize(13);
    capa = std::make_unique<stage::CapaMapa>(engine);
    world.stage = {mapa.get(), capa.get()};
    shell.EstadoJuego = shell::EstadoJuego::ejFase;
    shell.TiempoRestante = 100;
    world.settings.Invulnerable = true;
  }
  // Enemies leave the engine's table as they are freed: they go first.
  ~EnemyPlayfield() { engine.clear(); }

  // Solid scenery: the stage picture `nombre` (already in its list) repeated from x 0 to `hasta` in a
  // row at each of the heights.
  void SolidRows(const std::string& nombre, int hasta, std::initializer_list<int> alturas) {
    const auto imagen = mapa->DXImageListMapa->share(nombre);
    for (int x = 0; x < hasta; x += std::max(imagen->patternWidth(), 1)) {
      for (const int y : alturas) {
        stage::LineaObjetoMapa linea;
        linea.X = x;
        linea.Y = y;
        linea.Tipo = stage::toColision;
        linea.Grafico = nombre;
        auto& pieza = engine.create<stage::TBRMObjetoMapa>(*mapa, linea, imagen, stage::OpcionesDibujo{});
        capa->Lista(stage::toColision).Anyadir(pieza);
      }
    }
    capa->OrdenarListas();
  }
  EnemyPlayfield(const EnemyPlayfield&) = delete;
  EnemyPlayfield& operator=(const EnemyPlayfield&) = delete;

  platform::SpriteEngine engine{640, 480};
  platform::ImageList images;
  sound::NullSound sound;
  shell::ShellState shell;
  platform::Rng rng{1};
  ship::PlayerList players{engine};
  ship::EnemyList enemies{engine};
  ship::EnemyList bases{engine};
  ship::NullShipMessages messages;
  ship::ShipWorld world{engine, images, sound, shell, rng, players, enemies, bases, messages, {}, {}, {}, {}};
  std::unique_ptr<stage::TBRMMapa> mapa;
  std::unique_ptr<stage::CapaMapa> capa;
  enemies::NullEnemyMessages online;
  enemies::EnemyEngine motor{world, online, [this](int n) { return rng.below(n); }};
};

}  // namespace vantrix::testing

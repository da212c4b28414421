// Arbitrary bytes as enemy events: the lines are read as lines of "eventos.pme", and every enemy event
// the reader accepts (whatever its class, type, subtype, identifier, counts, spreads and parameters)
// goes to the enemy engine, which makes the stage's first enemies and then runs the events and the
// enemies for three seconds of play with the camera moving; then each event goes straight to the
// factory, as online play does with received values. Nothing may crash, read out of bounds, overflow or
// grow without bound.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "enemies/enemy_engine.h"
#include "enemies/enemy_factory.h"
#include "enemies/enemy_messages.h"
#include "platform/clock.h"
#include "platform/image_list.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "ship/enemy.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "ship/ship_world.h"
#include "sound/null_sound.h"
#include "stage/enemy_pictures.h"
#include "stage/events_file.h"
#include "stage/field_reader.h"
#include "stage/map_layer.h"
#include "stage/stage.h"

namespace {

using namespace vantrix;

platform::SurfacePtr Solid(int w, int h, int count) {
  platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w * count, h, 32, platform::kPixelFormat));
  SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
  return surface;
}

// A stage with a picture for every flying type and the lasers, made once for the whole run.
struct Mundo {
  Mundo() {
    images.add("DisparoEnemigo", Solid(6, 6, 2), {6, 6});
    images.add("Jugador1", Solid(44, 26, 10), {44, 26});
    mapa = std::make_unique<stage::TBRMMapa>(stage::ParametrosMapa{});
    mapa->ErrorDeCarga = stage::ecCargado;
    mapa->AnchoMapa = 4000;
    mapa->DXImageListEnemigos = std::make_unique<platform::ImageList>();
    for (int tipo = 1; tipo <= 32; ++tipo) {
      mapa->DXImageListEnemigos->add(stage::NombreImagenEnemigo('N', tipo, 'A'), Solid(20, 20, 14), {20, 20});
    }
    for (const char* laser : {"Laser1", "Laser2", "Laser3"})
      mapa->DXImageListEnemigos->add(laser, Solid(40, 12, 1));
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
  ~Mundo() { engine.clear(); }

  platform::SpriteEngine engine{640, 480};
  platform::ImageList images;
  sound::NullSound sound;
  shell::ShellState shell;
  platform::Rng rng{1};
  ship::PlayerList players{engine};
  ship::EnemyList enemies{engine};
  ship::EnemyList bases{engine};
  ship::NullShipMessages messages;
  ship::ShipWorld world{engine, images, sound, shell, rng, players, enemies, bases, messages, {}, {}, {}};
  std::unique_ptr<stage::TBRMMapa> mapa;
  std::unique_ptr<stage::CapaMapa> capa;
  enemies::NullEnemyMessages online;
  enemies::EnemyEngine motor{world, online, [this](int n) { return rng.below(n); }};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Mundo mundo;
  constexpr int kMs = 16;
  constexpr int kTicks = 190;  // about three seconds
  mundo.engine.clear();
  mundo.engine.setPosition(0, 0);
  mundo.rng.seed(static_cast<std::uint32_t>(size));
  mundo.shell.MoveCount = kMs;
  // A ship in play, whose scroll position opens the events' zones as the camera moves.
  ship::TJugador& nave = ship::TJugador::Create(mundo.world, 0, true, "Fuzz");
  nave.Estado = shell::EstadoJuego::ejFase;
  nave.MostrarJugador(true);
  nave.LagMuriendo = 0;
  nave.x = 100;
  nave.y = 200;
  stage::EventosMapa eventos;
  const std::string_view texto(reinterpret_cast<const char*>(data), size);
  for (std::string_view linea : stage::LineasDeTexto(texto)) {
    try {
      stage::TBRMEvento evento = stage::LeerLineaEvento(linea, [](char, int tipo) {
        return stage::TBRMParametrosTipo{tipo, tipo % 5};
      });
      if (evento.TipoEvento == stage::teEnemigo) eventos.ListaEventosEnemigos.push_back(evento);
    } catch (const std::runtime_error&) {
    }
  }
  mundo.motor.CrearEnemigosIniciales(eventos);
  for (int tick = 0; tick < kTicks; ++tick) {
    mundo.engine.scroll(2, 0);
    mundo.motor.EventosEnemigos(eventos);
    mundo.engine.move(kMs);
    mundo.engine.sweepDead();
  }
  for (const stage::TBRMEvento& evento : eventos.ListaEventosEnemigos)
    enemies::CrearEnemigo(mundo.motor.World(), evento);
  mundo.engine.move(kMs);
  return 0;
}

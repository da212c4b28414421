/*
 * Builds a whole ship world in memory for the ship tests. ShipTest owns the sprite engine, images,
 * shell state, RNG, player and enemy lists, and the recording sound and message fakes. It wires
 * all of these into the single ShipWorld that every ship and enemy reads. Tests make ships with
 * LocalShip or RemoteShip, scenery with LoadStage then Block, and enemies with Enemigo. They
 * advance play with Tick and check results through the fakes' records and CountOf or CountKind.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/image_list.h"
#include "platform/sdl_ptr.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "ship/enemy.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "ship/ship_world.h"
#include "sound/sound.h"
#include "stage/map_file.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage.h"

// A ship's world made in memory: pictures drawn in code, a stage whose scenery is placed by the test,
// and fakes that record what the ship plays and sends.
namespace vantrix::ship::testing {

// `count` solid patterns of w x h side by side (white on the black key colour).
inline platform::SurfacePtr SolidStrip(int w, int h, int count = 1) {
  // The surface is w * count wide and h high, so the image list can cut count patterns of w x h
  // from it.
  platform::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w * count, h, 32, platform::kPixelFormat));
  SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
  return surface;
}

// Every query succeeds and every other call does nothing. Only ReproducirSonido and ProximaMusica
// leave a trace, in played and queued, which the tests count.
class RecordingSound final : public sound::Sound {
 public:
  void Update() override {}
  int ReproducirSonido(std::string_view id, int = 0) override {
    played.emplace_back(id);
    // Reports channel 0 for every sound.
    return 0;
  }
  bool ExisteSonido(std::string_view) const override { return true; }
  void PararCanal(std::string_view) override {}
  void PararCanal(int) override {}
  bool CargarMusica(std::string_view, const std::filesystem::path&) override { return true; }
  bool ExisteMusica(std::string_view) const override { return true; }
  void BorrarMusica(std::string_view) override {}
  void ReproducirMusica(std::string_view, int, int) override {}
  void ProximaMusica(std::string_view id, int, int) override { queued.emplace_back(id); }
  void DetenerMusica(int) override {}
  void PausarMusica() override {}
  void ReanudarMusica() override {}
  int CambiarVolumenMusica(int) override { return 100; }
  std::string MusicaSonando() const override { return {}; }
  bool SonidosOn() const override { return true; }
  bool MusicaOn() const override { return true; }
  void FijarSonidosOn(bool) override {}
  void FijarMusicaOn(bool) override {}
  int VolumenSonidos() const override { return 100; }
  int VolumenMusica() const override { return 100; }
  void FijarVolumenSonidos(int) override {}
  void FijarVolumenMusica(int) override {}
  const sound::SoundTally& Started() const override { return started_; }  // the engine's count; see `played`

  // Counts the exact id matches among every sound played since played was last cleared.
  int Count(std::string_view id) const { return static_cast<int>(std::count(played.begin(), played.end(), id)); }

  std::vector<std::string> played;
  std::vector<std::string> queued;

 private:
  sound::SoundTally started_;
};

// Reports 30 ms between frames. It counts position messages, records the discardable flag of each
// weapons message and records each master id sent. Tests set connected and server, which start
// false.
class RecordingMessages final : public ShipMessages {
 public:
  bool Estoy_Conectado() const override { return connected; }
  bool Soy_Servidor() const override { return server; }
  int TiempoEntreTramas() const override { return 30; }
  void TramaPosicion(const TJugador&) override { ++positions; }
  void TramaArmas(const TJugador&, bool desechable) override { weapons.push_back(desechable); }
  void TramaPuntos(const TJugador&) override {}
  void EnviarMaster(int idMaster) override { masters.push_back(idMaster); }

  bool connected = false;
  bool server = false;
  int positions = 0;
  std::vector<bool> weapons;  // discardable, per weapons message
  std::vector<int> masters;
};

// An enemy whose whole picture is solid. It takes hits as the game's enemies do (up to what it stands)
// and remembers them.
class FakeEnemy final : public Enemy {
 public:
  struct Golpe {
    double x;
    double y;
    int potencia;
  };
  FakeEnemy(platform::SpriteEngine& engine, const platform::ImageList& images, EnemyList& list, int w, int h)
      : Enemy(engine), list_(list) {
    kind = shell::tsEnemigo;
    setPicture(images.share("EnemigoPrueba"));
    width = w;
    height = h;
    stretch = true;
  }
  // Leaves the list it was given when destroyed, so that list must outlive the enemy.
  ~FakeEnemy() override { list_.Remove(*this); }
  std::int16_t Hit(TJugador&, double X, std::int16_t Potencia, double Y) override {
    golpes.push_back({X, Y, Potencia});
    // An undying enemy absorbs the whole Potencia. A mortal one absorbs only what it has left:
    // Potencia 10 against AguanteToques 4 with no earlier hits uses 4.
    const int used = PuedoMorir ? std::min<int>(Potencia, AguanteToques - Toques) : Potencia;
    Toques += used;
    // Reaching the limit kills the enemy through Matar, which also counts the death.
    if (PuedoMorir && Toques >= AguanteToques) Matar();
    return static_cast<std::int16_t>(used);
  }
  void Matar() override {
    ++muertes;
    HeMuerto = true;
    kill();
  }

  int Toques = 0;
  int muertes = 0;
  std::vector<Golpe> golpes;

 private:
  EnemyList& list_;
};

class FakeEnemyShot final : public EnemyShot {
 public:
  FakeEnemyShot(platform::SpriteEngine& engine, const platform::ImageList& images, int w, int h) : EnemyShot(engine) {
    setPicture(images.share("EnemigoPrueba"));
    width = w;
    height = h;
    stretch = true;
  }
};

class ShipTest : public ::testing::Test {
 protected:
  ShipTest() {
    AddPictures();
    // The world reads input through this lambda, so each Tick's new states reach the ship.
    world.input = [this] { return input; };
    shell.EstadoJuego = shell::EstadoJuego::ejFase;
    // Long rested: the first sound of each kind plays.
    shell.LagSonidoDisparo = shell.LagSonidoExplosion1 = shell.LagSonidoExplosion2 = 1000;
    shell.LagSonidoExplosion3 = shell.LagSonidoExplosion4 = 1000;
  }
  // Sprites go first: ships and enemies leave the lists as they are freed.
  ~ShipTest() override { engine.clear(); }

  // Each entry gives a pattern's width, height and number of patterns.
  void AddPictures() {
    const std::pair<const char*, std::array<int, 3>> pictures[] = {
        {"Jugador1", {44, 26, 10}},        {"Jugador2", {44, 26, 10}},       {"Jugador3", {44, 26, 10}},
        {"Llama", {8, 6, 2}},              {"Shield1", {8, 40, 60}},         {"Shield2", {100, 44, 50}},
        {"Option", {16, 12, 4}},           {"OptionSuelto", {16, 12, 4}},    {"DisparoNormal", {8, 4, 16}},
        {"DisparoMissile", {8, 8, 2}},     {"DisparoLandMissile", {8, 8, 2}}, {"DisparoHawkMissile", {8, 8, 2}},
        {"DisparoHommingMissile", {8, 8, 2}}, {"DisparoRipple", {32, 32, 8}}, {"DisparoSuperRipple", {40, 40, 8}},
        {"DisparoLaserDer", {16, 4, 4}},   {"DisparoLaser", {16, 4, 4}},     {"DisparoLaserIzq", {16, 4, 4}},
        {"DisparoMeteoDer", {16, 24, 4}},  {"DisparoMeteo", {16, 24, 4}},    {"DisparoMeteoIzq", {16, 24, 4}},
        {"DisparoScreewDer", {16, 48, 4}}, {"DisparoScreew", {16, 48, 4}},   {"DisparoScreewIzq", {16, 48, 4}},
        {"DisparoLaserOrigen", {8, 8, 4}}, {"DisparoMeteoOrigen", {8, 8, 4}}, {"DisparoScreewOrigen", {8, 8, 4}},
        {"DisparoDiagonal1", {8, 8, 4}},   {"DisparoDiagonal2", {8, 8, 4}},  {"DisparoUpLaser", {16, 8, 4}},
        {"Capsula", {16, 16, 4}},          {"CogerArma", {32, 32, 8}},       {"CogerSpeed", {32, 16, 8}},
        {"ExplosionMuerte", {32, 32, 8}},  {"Explosion1", {16, 16, 8}},      {"Explosion2", {16, 16, 8}},
        {"Explosion3", {16, 16, 8}},       {"Explosion4", {16, 16, 8}},      {"ChoqueDisparo", {8, 8, 4}},
        {"EnemigoPrueba", {8, 8, 1}},
    };
    for (const auto& [name, size] : pictures) {
      images.add(name, SolidStrip(size[0], size[1], size[2]), {size[0], size[1]});
    }
  }

  // The local ship, alive, at screen position (sx, sy), in play.
  TJugador& LocalShip(double sx = 100, double sy = 200) {
    // The local ship always has id 0.
    TJugador& ship = TJugador::Create(world, 0, true, "Ana");
    ship.ActualizarValoresJugador(true);
    Place(ship, sx, sy);
    return ship;
  }
  TJugador& RemoteShip(int id, std::string_view name, double sx = 100, double sy = 300) {
    TJugador& ship = TJugador::Create(world, id, false, name);
    ship.ActualizarValoresJugador(true);
    Place(ship, sx, sy);
    return ship;
  }
  void Place(TJugador& ship, double sx, double sy) {
    ship.Estado = shell::EstadoJuego::ejFase;
    ship.MostrarJugador(true);
    ship.LagMuriendo = 0;
    // Converts screen to world coordinates by taking off the engine's scroll, so a ship lands on
    // the same screen place after scrolling.
    ship.x = sx - engine.x();
    ship.y = sy - engine.y();
    ship.LagOptions = 30;  // the next tick puts the nose option at the nose
  }

  // One tick of play: what died in the previous tick goes, then the sound pacing counters, the input
  // and the move pass. What dies in this tick is still there to be looked at until the next one.
  void Tick(int ms, std::uint64_t states = 0) {
    engine.sweepDead();
    shell.LagSonidoDisparo += ms;
    shell.LagSonidoExplosion1 += ms;
    shell.LagSonidoExplosion2 += ms;
    shell.LagSonidoExplosion3 += ms;
    shell.LagSonidoExplosion4 += ms;
    // Keeping last tick's input lets the ship tell a new press from a held button.
    shell.EstadoAnterior = input;
    input = states;
    engine.move(ms);
  }
  bool Gone(platform::SpriteHandle handle) const {
    const platform::Sprite* sprite = engine.get(handle);
    // A freed handle and a sprite still waiting for the sweep both count as gone.
    return sprite == nullptr || sprite->dead();
  }
  void Run(int ticks, int ms, std::uint64_t states = 0) {
    for (int i = 0; i < ticks; ++i) Tick(ms, states);
  }

  // A stage to fly in, with no scenery until the test places some.
  void LoadStage(int altoMapa = 480) {
    // An empty map marked as loaded, 4000 wide and altoMapa high, with its own empty image list
    // for Block to fill.
    mapa = std::make_unique<stage::TBRMMapa>(stage::ParametrosMapa{});
    mapa->ErrorDeCarga = stage::ecCargado;
    mapa->AltoMapa = altoMapa;
    mapa->AnchoMapa = 4000;
    mapa->DXImageListMapa = std::make_unique<platform::ImageList>();
    capa = std::make_unique<stage::CapaMapa>(engine);
    // Tests that never call LoadStage leave world.stage empty.
    world.stage = {mapa.get(), capa.get()};
  }
  // A solid block of scenery of w x h at stage position (x, y).
  stage::TBRMObjetoMapa& Block(double x, double y, int w, int h, int tipo = stage::toColision) {
    // One picture per size, shared by every block of that size.
    const std::string name = "bloque" + std::to_string(w) + "x" + std::to_string(h);
    if (!mapa->DXImageListMapa->exists(name)) mapa->DXImageListMapa->add(name, SolidStrip(w, h), {});
    stage::LineaObjetoMapa line;
    line.X = static_cast<int>(x);
    line.Y = static_cast<int>(y);
    line.Tipo = tipo;
    line.Grafico = name;
    auto& object = engine.create<stage::TBRMObjetoMapa>(*mapa, line, mapa->DXImageListMapa->share(name),
                                                        stage::OpcionesDibujo{});
    // Files the block under its type in the layer and re-sorts the lists after each addition.
    capa->Lista(tipo).Anyadir(object);
    capa->OrdenarListas();
    return object;
  }

  // Goes into enemies unless another list, such as bases, is given. The destructor leaves the same
  // list.
  FakeEnemy& Enemigo(double x, double y, int w = 20, int h = 20, EnemyList* list = nullptr) {
    auto& enemy = engine.create<FakeEnemy>(images, list ? *list : enemies, w, h);
    (list ? *list : enemies).Add(enemy);  // its handle exists once the engine has it
    enemy.x = x;
    enemy.y = y;
    return enemy;
  }

  template <class T>
  int CountOf() const {
    int n = 0;
    engine.forEach([&](platform::Sprite& s) {
      // Dead sprites stay in the engine until the next sweep and are skipped here.
      if (!s.dead() && dynamic_cast<T*>(&s) != nullptr) ++n;
    });
    return n;
  }
  int CountKind(int kind) const {
    int n = 0;
    engine.forEachOfKind(kind, [&](platform::Sprite& s) { n += s.dead() ? 0 : 1; });
    return n;
  }

  platform::SpriteEngine engine{640, 480};
  platform::ImageList images;
  RecordingSound sound;
  shell::ShellState shell;
  // A fixed seed, so random choices repeat from run to run.
  platform::Rng rng{7};
  PlayerList players{engine};
  EnemyList enemies{engine};
  EnemyList bases{engine};
  RecordingMessages messages;
  std::uint64_t input = 0;
  // The four trailing parts of the world start empty, so a test fills only what it needs, as
  // LoadStage does with stage.
  ShipWorld world{engine, images, sound, shell, rng, players, enemies, bases, messages, {}, {}, {}, {}};
  std::unique_ptr<stage::TBRMMapa> mapa;
  std::unique_ptr<stage::CapaMapa> capa;
};

}  // namespace vantrix::ship::testing

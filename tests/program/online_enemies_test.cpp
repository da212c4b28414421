#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_engine.h"
#include "enemies/enemy_table.h"
#include "enemies/turret_enemies.h"
#include "game_fixture.h"
#include "online/online_engine.h"
#include "platform/sdl_ptr.h"
#include "program/online_game.h"
#include "shell/config.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "stage/enemy_pictures.h"
#include "stage/map_layer.h"
#include "stage/stage_event.h"
#include "support/temp_dir.h"

// Two whole games in one process, a host and a client on 127.0.0.1, each with its own ships, enemies
// and online game: the host's enemy events make enemies, the client makes them from the host's
// messages, and both are stepped tick by tick at a fixed step.
namespace vantrix::program::testing {
namespace {

using namespace std::chrono_literals;

// A white picture of `frames` frames of lado x lado.
platform::SurfacePtr Cuadros(int lado, int frames) {
  platform::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, lado * frames, lado, 32, platform::kPixelFormat));
  SDL_FillRect(surface.get(), nullptr, 0xFFFFFFFF);
  return surface;
}

online::OnlineSettings EnLoopback() {
  online::OnlineSettings ajustes;
  ajustes.bindIp = "127.0.0.1";
  return ajustes;
}

// One machine: the game, its online game and its enemies, over a stage whose enemy pictures and
// settings are made here (flying types 4 and 14, the hatch).
struct Maquina : PiezasJuego {
  // Batches keep the game's clock, as in a fixed-step run.
  Maquina(const std::string& nombre, int tiempoEntreTramas) : red(real, reloj, EnLoopback(), tiempoEntreTramas) {
    mensajesNaves.destino = &red;
    config.NombreJugador = config.NombreServidor = nombre;
    jugadores.Local().Nombre = nombre;
    red.Enlazar(OnlineGameParts{juego, jugadores, enemigos, configuracion});
    mapa->ErrorDeCarga = stage::ecCargado;
    mapa->AnchoMapa = 4000;
    mapa->AltoMapa = 480;
    mapa->UltimoID = 8;
    mapa->DXImageListMapa = std::make_unique<platform::ImageList>();
    mapa->DXImageListEnemigos = std::make_unique<platform::ImageList>();
    platform::ImageList& lista = *mapa->DXImageListEnemigos;
    for (const auto& [clase, tipo, lado, frames] :
         {std::tuple{'N', 4, 20, 2}, std::tuple{'N', 14, 20, 2}, std::tuple{'B', 1, 40, 4}}) {
      lista.add(stage::NombreImagenEnemigo(clase, tipo, 'A'), Cuadros(lado, frames), {lado, lado});
    }
    mapa->Enemigos = std::make_unique<stage::EnemigosMapa>(lista, std::filesystem::path());
    mapa->Enemigos->InfoEnemigos.Tipos.resize(33);
    mapa->Enemigos->InfoBases.Tipos.resize(20);
    mapa->Enemigos->InfoMonstruos.Tipos.resize(13);
    mapa->Enemigos->InfoBases.Tipos[1][0].NHits = 2;
    mapa->VelocidadDisparo = 8;
    jugadores.Stage() = {mapa.get(), capa.get()};
  }
  ~Maquina() {
    sprites.clear();  // enemies and ships leave their lists and the table as they go
    mensajesNaves.destino = nullptr;
    red.Desenlazar();
  }

  // The local ship in play at stage position (x, y).
  void EnJuego(double x, double y) {
    ship::TJugador& nave = jugadores.Local();
    nave.Estado = shell::EstadoJuego::ejFase;
    nave.MostrarJugador(true);
    nave.LagMuriendo = 0;
    nave.x = x;
    nave.y = y;
  }
  int RemotasEnLista() {
    int remotas = 0;
    for (const ship::TJugador* nave : jugadores.World().players.Ships()) remotas += nave->Local ? 0 : 1;
    return remotas;
  }
  template <class T>
  int Vivos() const {
    int vivos = 0;
    sprites.forEach(
        [&](platform::Sprite& s) { vivos += dynamic_cast<T*>(&s) != nullptr && !s.dead() ? 1 : 0; });
    return vivos;
  }
  // The identifiers of the live enemies in the table, with each one's enemy.
  std::vector<std::pair<std::int32_t, enemies::TEnemigo*>> EnTabla() {
    std::vector<std::pair<std::int32_t, enemies::TEnemigo*>> lista;
    for (std::int32_t id = 0; id < enemies::EnemyTable::kEntradas; ++id) {
      if (enemies::TEnemigo* e = enemigos.Table().Enemigo(id)) lista.emplace_back(id, e);
    }
    return lista;
  }

  platform::SystemClock real;
  OnlineGame red;
  vantrix::testing::TempDir carpeta;
  shell::Configuracion configuracion{carpeta.path(), false};
  enemies::EnemyEngine enemigos{jugadores.World(), red, [](int) { return 0; }};
  std::unique_ptr<stage::TBRMMapa> mapa = std::make_unique<stage::TBRMMapa>(stage::ParametrosMapa{});
  std::unique_ptr<stage::CapaMapa> capa = std::make_unique<stage::CapaMapa>(sprites);
  stage::EventosMapa eventos;
};

class OnlineEnemiesTest : public ::testing::Test {
 protected:
  // The host creates the game on a free port, the client joins it; each ends with the other's ship.
  void Conectar(int tiempoEntreTramas) {
    host = std::make_unique<Maquina>("Ana", tiempoEntreTramas);
    cliente = std::make_unique<Maquina>("Bea", tiempoEntreTramas);
    host->config.Puerto = 0;
    bool creada = false;
    ASSERT_TRUE(host->red.ConectarPartida(true, [&](bool ok) { creada = ok; }));
    ASSERT_TRUE(creada);
    cliente->red.FijarDireccion("127.0.0.1", host->red.Motor().MiPuerto());
    std::optional<bool> unida;
    ASSERT_TRUE(cliente->red.ConectarPartida(false, [&](bool ok) { unida = ok; }));
    ASSERT_TRUE(Bombear(
        [&] { return unida == true && host->RemotasEnLista() == 1 && cliente->RemotasEnLista() == 1; }));
  }

  // Both machines run their receive and send steps until `hecho` holds (`ms` at most).
  bool Bombear(const std::function<bool()>& hecho, int ms = 5000) {
    for (int i = 0; i < ms; ++i) {
      for (Maquina* m : {host.get(), cliente.get()}) {
        m->red.RecibirTramasPendientes();
        m->red.EnviarTramasPendientes(15);
      }
      if (hecho()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // One tick of play of `ms` on each machine, the host first, as the main loop orders it: what arrived,
  // the host's enemy events, the move pass, what died goes, and the send step. The client's tick comes
  // once the host's batch has had time to arrive.
  void Tick(int ms) {
    for (Maquina* m : {host.get(), cliente.get()}) {
      m->shell.MoveCount = ms;
      m->red.RecibirTramasPendientes();
      if (m == host.get()) m->enemigos.EventosEnemigos(m->eventos);
      m->sprites.move(ms);
      m->sprites.sweepDead();
      m->red.EnviarTramasPendientes(ms);
      std::this_thread::sleep_for(2ms);
    }
  }

  std::unique_ptr<Maquina> host;
  std::unique_ptr<Maquina> cliente;
};

// An enemy event at (x, y) whose zone holds the start of the stage.
stage::TBRMEvento Evento(char clase, int tipo, std::int32_t x, std::int32_t y, std::int32_t id) {
  stage::TBRMEvento evento;
  evento.ClaseEnemigo = std::string(1, clase);
  evento.TipoEnemigo = static_cast<std::int16_t>(tipo);
  evento.XEnemigo = x;
  evento.YEnemigo = y;
  evento.IDEnemigo = id;
  evento.PosXIniScroll = 0;
  evento.PosXFinScroll = 1000;
  evento.PosYFinScroll = 480;
  evento.CantidadACrear = 1;
  return evento;
}

// Two events of a stage name the same identifier, and the first one's enemy still lives when the
// second one's is made: the host's table gives the second a fresh identifier, and the client must hear
// that one, so that both machines hold both enemies and mean the same enemy by each identifier.
TEST_F(OnlineEnemiesTest, AnEnemyMadeUnderAHeldIdentifierReachesTheClientUnderTheOneItHasOnTheHost) {
  ASSERT_NO_FATAL_FAILURE(Conectar(30));
  host->EnJuego(100, 100);
  host->eventos.ListaEventosEnemigos = {Evento('N', 4, 300, 200, 8), Evento('N', 4, 300, 320, 8)};
  for (int t = 0; t < 5; ++t) Tick(100);
  const auto enHost = host->EnTabla();
  ASSERT_EQ(enHost.size(), 2U);
  EXPECT_EQ(enHost[0].first, 8);
  const auto enCliente = cliente->EnTabla();
  ASSERT_EQ(enCliente.size(), enHost.size());
  for (std::size_t i = 0; i < enHost.size(); ++i) {
    SCOPED_TRACE(enHost[i].first);
    EXPECT_EQ(enCliente[i].first, enHost[i].first);
    EXPECT_DOUBLE_EQ(enCliente[i].second->y, enHost[i].second->y);
  }
}

// A floor hatch opens and releases its column of six risers half a second apart. The client's copy
// releases its own risers when the host's state says the hatch fired: the same six, each in the tick the
// host's state arrives, at a fixed step of 100 ms and at 60 moves a second alike (where the state after
// a release fell in two batches and the client released each riser twice).
TEST_F(OnlineEnemiesTest, AClientsHatchReleasesItsColumnInStepWithTheHosts) {
  struct Caso {
    int paso;
    int tiempoEntreTramas;
  };
  for (const Caso caso : {Caso{100, 30}, Caso{16, 30}, Caso{16, 60}}) {
    SCOPED_TRACE(std::to_string(caso.paso) + " ms a tick, " + std::to_string(caso.tiempoEntreTramas) +
                 " ms between batches");
    ASSERT_NO_FATAL_FAILURE(Conectar(caso.tiempoEntreTramas));
    host->EnJuego(100, 100);
    cliente->EnJuego(100, 300);
    stage::TBRMEvento hatch = Evento('B', 1, 400, 300, 8);
    hatch.Parametro2 = 5;
    host->eventos.ListaEventosEnemigos = {hatch};
    std::vector<int> sueltas[2];
    int antes[2] = {0, 0};
    // Until the host's sixth, then a little more: the hatch closes and opens again before its next.
    int despues = 0;
    for (int t = 0; t * caso.paso < 8000 && despues < 300; ++t) {
      Tick(caso.paso);
      if (sueltas[0].size() >= 6) despues += caso.paso;
      for (int m = 0; m < 2; ++m) {
        const int ahora = (m == 0 ? host : cliente)->Vivos<enemies::TEnemigo14>();
        for (int k = antes[m]; k < ahora; ++k) sueltas[m].push_back(t);
        antes[m] = ahora;
      }
    }
    ASSERT_EQ(sueltas[0].size(), 6U);
    ASSERT_EQ(sueltas[1].size(), 6U) << ::testing::PrintToString(sueltas[1]);
    // Each in the tick the host's state reaches it: with more than one send slot up to a batch later,
    // and a tick more for the way over the loopback on a loaded machine.
    const int porLote = std::max(caso.tiempoEntreTramas / caso.paso, 1);
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_GE(sueltas[1][k], sueltas[0][k]) << k;
      EXPECT_LE(sueltas[1][k], sueltas[0][k] + porLote) << k;
    }
    cliente.reset();
    host.reset();
  }
}

}  // namespace
}  // namespace vantrix::program::testing

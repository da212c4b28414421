#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_engine.h"
#include "enemies/enemy_messages.h"
#include "ship/capsule.h"
#include "ship/ship_fixture.h"
#include "stage/enemy_pictures.h"
#include "stage/stage_event.h"

// The ships' world of the ship tests with the enemies' own parts: a stage whose enemy settings and
// pictures are made in code, a random generator the test scripts, and fakes that record what enemies
// send online.
namespace vantrix::enemies::testing {

// Gives the scripted values in order (each kept within 0..n-1 by the world), then 0.
class ScriptedRandom {
 public:
  int operator()(int n) {
    asked.push_back(n);
    if (script.empty()) return 0;
    const int value = script.front();
    script.pop_front();
    return value;
  }
  std::deque<int> script;
  std::vector<int> asked;  // the bounds asked for
};

class RecordingEnemyMessages final : public EnemyMessages {
 public:
  struct Trama {
    std::vector<std::uint8_t> bytes;
    bool primero;
    bool ultimo;
  };
  void AdjuntarTrama(const std::vector<std::uint8_t>& trama, bool primero, bool ultimo) override {
    tramas.push_back({trama, primero, ultimo});
  }
  void FinDeFase() override { ++finesDeFase; }
  void CreacionEnemigo(const stage::TBRMEvento& evento) override { creaciones.push_back(evento.IDEnemigo); }

  std::vector<Trama> tramas;
  int finesDeFase = 0;
  std::vector<std::int32_t> creaciones;
};

// Frames of each flying type's test picture (the walker and the turret need their layouts).
inline int FramesDelTipo(int tipo) {
  switch (tipo) {
    case 5:
      return 11;
    case 6:
      return 14;
    case 8:
    case 12:
    case 16:
    case 26:
    case 28:
      return 4;
    default:
      return 2;
  }
}

class EnemyTest : public ship::testing::ShipTest {
 protected:
  static constexpr int kLado = 20;  // every test enemy is 20 x 20

  EnemyTest() {
    images.add("DisparoEnemigo", ship::testing::SolidStrip(6, 6, 2), {6, 6});
    LoadStage();
    mapa->DXImageListEnemigos = std::make_unique<platform::ImageList>();
    platform::ImageList& lista = *mapa->DXImageListEnemigos;
    for (int tipo = 1; tipo <= 32; ++tipo) {
      // The option thief takes what touches its middle: it needs room around it.
      const int lado = tipo == 32 ? 2 * kLado : kLado;
      lista.add(stage::NombreImagenEnemigo('N', tipo, 'A'),
                ship::testing::SolidStrip(lado, lado, FramesDelTipo(tipo)), {lado, lado});
    }
    lista.add("Laser1", ship::testing::SolidStrip(162, 59), {162, 59});
    lista.add("Laser2", ship::testing::SolidStrip(75, 12), {75, 12});
    lista.add("Laser3", ship::testing::SolidStrip(16, 12), {16, 12});
    mapa->Enemigos = std::make_unique<stage::EnemigosMapa>(lista, std::filesystem::path());
    mapa->Enemigos->InfoEnemigos.Tipos.resize(33);
    mapa->Enemigos->InfoBases.Tipos.resize(20);
    mapa->Enemigos->InfoMonstruos.Tipos.resize(13);
    mapa->VelocidadDisparo = 8;
    mapa->PrecisionDisparo = 0;
  }
  // Enemies leave the table as they are freed: they go before it does.
  ~EnemyTest() override { engine.clear(); }

  // The settings of a flying type (all subtypes) before its enemies are made.
  stage::TBRMInfoEnemy& Ajustes(int tipo, char letra = 'A') {
    return mapa->Enemigos->InfoEnemigos
        .Tipos[static_cast<std::size_t>(tipo)][static_cast<std::size_t>(letra - 'A')];
  }

  // An enemy of type T at stage position (x, y), entered in the lists as the factory does. Public:
  // tables of cases make their enemies through it.
 public:
  template <class T>
  T& Make(double x, double y, std::int32_t id = 1, std::string_view subtipo = "A",
          std::uint16_t capsula = 0) {
    T& enemigo = NuevoEnemigo<T>(motor.World(), id, subtipo, capsula);
    enemigo.x = x;
    enemigo.y = y;
    return enemigo;
  }

 protected:
  // An enemy event of flying type `tipo` at (x, y) for the zone from `desde`.
  static stage::TBRMEvento Evento(int tipo, std::int32_t x, std::int32_t y, std::int32_t desde = 0) {
    stage::TBRMEvento evento;
    evento.TipoEnemigo = static_cast<std::int16_t>(tipo);
    evento.XEnemigo = x;
    evento.YEnemigo = y;
    evento.PosXIniScroll = desde;
    evento.PosXFinScroll = desde + 1000;
    evento.VelocidadEnemigo = 0;  // it stays where it was made
    return evento;
  }

  // A tick as the loop runs it: the enemy events, then the move pass.
  void Step(int ms, stage::EventosMapa* eventos = nullptr) {
    shell.MoveCount = ms;
    if (eventos != nullptr) motor.EventosEnemigos(*eventos);
    Tick(ms);
  }

  int Capsulas() const { return CountOf<ship::TCapsula>(); }
  // The lowest first and highest second value `medida` gives over `ticks` ticks of `ms`.
  std::pair<double, double> Recorrido(int ticks, int ms, const std::function<std::pair<double, double>()>& medida) {
    double menor = 1e9;
    double mayor = -1e9;
    for (int t = 0; t < ticks; ++t) {
      Tick(ms);
      menor = std::min(menor, medida().first);
      mayor = std::max(mayor, medida().second);
    }
    return {menor, mayor};
  }
  // Every living sprite of type T, in engine order.
  template <class T>
  std::vector<T*> Todos() const {
    std::vector<T*> todos;
    engine.forEach([&](platform::Sprite& s) {
      if (auto* t = dynamic_cast<T*>(&s); t != nullptr && !s.dead()) todos.push_back(t);
    });
    return todos;
  }

  ScriptedRandom azar;
  RecordingEnemyMessages online;
  EnemyEngine motor{world, online, [this](int n) { return azar(n); }};
};

}  // namespace vantrix::enemies::testing

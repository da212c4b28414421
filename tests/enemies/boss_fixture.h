#pragma once

#include "enemies/boss.h"
#include "enemies/enemy_factory.h"
#include "enemies/shell_boss.h"
#include "enemy_fixture.h"

// The enemies' world with a boss's settings and pictures: a shell boss of 200 x 160 whose cores the
// tests place, and helpers to make a boss of any type through the factory and shoot its cores.
namespace vantrix::enemies::testing {

constexpr int kAncho = 200;
constexpr int kAlto = 160;
constexpr int kLadoCore = 20;

class BossesTest : public EnemyTest {
 protected:
  BossesTest() {
    platform::ImageList& lista = *mapa->DXImageListEnemigos;
    lista.add("Boss_01A", ship::testing::SolidStrip(kAncho, kAlto, 4), {kAncho, kAlto});
    lista.add("BosCo01A1", ship::testing::SolidStrip(kLadoCore, kLadoCore, 8), {kLadoCore, kLadoCore});
    lista.add("BosCo01A2", ship::testing::SolidStrip(kLadoCore, kLadoCore, 4), {kLadoCore, kLadoCore});
    Info().NHits = 1;
  }

  stage::TBRMInfoBoss& Info() { return mapa->Enemigos->InfoMonstruos.Tipos[1][0]; }
  // Core i at (x, y) of the boss picture, cut into framesH x framesV.
  void Core(int i, int x, int y, int framesH = 1, int framesV = 1) {
    stage::TBRMInfoCore& core = Info().PosCores[static_cast<std::size_t>(i)];
    core.Enabled = true;
    core.X = x;
    core.Y = y;
    core.FramesH = framesH;
    core.FramesV = framesV;
  }
  // The event of a boss of type `tipo` at (300, 100).
  static stage::TBRMEvento EventoJefe(int tipo, bool finNivel = false) {
    stage::TBRMEvento evento;
    evento.ClaseEnemigo = "M";
    evento.TipoEnemigo = static_cast<std::int16_t>(tipo);
    evento.XEnemigo = 300;
    evento.YEnemigo = 100;
    evento.ZEnemigo = 6;
    evento.IDEnemigo = 50;
    evento.FinNivel = finNivel;
    return evento;
  }
  // The boss the factory makes of `evento`.
  TMonstruo& Hacer(const stage::TBRMEvento& evento) {
    auto* jefe = dynamic_cast<TMonstruo*>(CrearEnemigo(motor.World(), evento));
    EXPECT_NE(jefe, nullptr);
    return *jefe;
  }
  // A boss of type `tipo` made by the factory at (300, 100).
  TMonstruo& Hacer(int tipo, bool finNivel = false) { return Hacer(EventoJefe(tipo, finNivel)); }
  TMonstruo1& Jefe(bool finNivel = false) { return dynamic_cast<TMonstruo1&>(Hacer(1, finNivel)); }
  stage::TBRMInfoBoss& InfoDe(int tipo) {
    return mapa->Enemigos->InfoMonstruos.Tipos[static_cast<std::size_t>(tipo)][0];
  }
  // A shot of power 1 at core i.
  std::int16_t AlCore(TMonstruo& jefe, ship::TJugador& nave, int i, std::int16_t potencia = 1) {
    const CoreMonstruo& core = jefe.Cores[static_cast<std::size_t>(i)];
    return jefe.Hit(nave, jefe.x + core.X + 2, potencia, jefe.y + core.Y + 2);
  }
  const platform::Sprite& SpriteCore(const TMonstruo& jefe, int i) const {
    return *engine.get(jefe.Cores[static_cast<std::size_t>(i)].Sprite);
  }
  // Runs ticks of 16 ms until Lag has passed the shell's lock.
  void PasarBloqueo(TMonstruo& jefe) {
    while (jefe.Lag <= TMonstruo::kBloqueo) Tick(16);
  }
};

}  // namespace vantrix::enemies::testing

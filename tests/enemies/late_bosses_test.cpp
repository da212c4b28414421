/*
 * Tests the six-armed boss (type 8), the giant (11) and the splitting serpent (12), each made
 * through the `BossesTest` helpers `EventoJefe` and `Hacer`. The fixture registers each boss's
 * pictures by name and size before any boss is made, and each per-boss subclass then sets its hit
 * count and its own way of building the event. Tests tick the world in 16 ms steps and check
 * parts, hits, points and the stage's end. They also check the values exchanged online: `Perdidos`
 * scans the recorded frames for the lost-arms item, and `RecibirValoresOnline` applies values to a
 * client copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "boss_fixture.h"
#include "enemies/aimed_enemies.h"
#include "enemies/giant_boss.h"
#include "enemies/laser_shots.h"
#include "enemies/serpent_boss.h"
#include "enemies/six_armed_boss.h"
#include "ship/explosion.h"
#include "ship/ship_sprite.h"

// The six-armed boss, the giant and the splitting serpent.
namespace vantrix::enemies {
namespace {

using testing::BossesTest;

class LateBossesTest : public BossesTest {
 protected:
  LateBossesTest() {
    Imagen("Boss_08A", 160, 160, 2);
    Imagen("Bos2_08A", 14, 14);
    Imagen("Bos3_08A", 18, 18);
    Imagen("Bos4_08A", 20, 20);
    Imagen("Boss_11A", 160, 200, 2);
    Imagen("Bos2_11A", 36, 64);
    Imagen("Bos3_11A", 40, 72);
    Imagen("Bos4_11A", 40, 32, 4);
    Imagen("Bos5_11A", 12, 12);
    Imagen("Bos6_11A", 28, 28, 2);
    Imagen("Boss_12A", 72, 64, 2);
    Imagen("Bos2_12A", 20, 20);
    Imagen("Bos3_12A", 16, 16);
  }
  // The picture is a solid strip of `frames` frames, one by default, each `w` by `h`.
  void Imagen(const std::string& nombre, int w, int h, int frames = 1) {
    mapa->DXImageListEnemigos->add(nombre, ship::testing::SolidStrip(w, h, frames), {w, h});
  }
  // The bits the host sent as item 249 (lost arms), or -1 when it sent none.
  int Perdidos() const {
    for (const auto& t : online.tramas) {
      // Returns byte 11 of the first frame, in send order, whose byte 10 is `kPerdidos`.
      if (t.bytes[10] == TMonstruo::kPerdidos) return t.bytes[11];
    }
    return -1;
  }
  template <class T>
  T* Pieza(platform::SpriteHandle handle) {
    return ship::Resolve<T>(engine, handle);
  }
};

// Each boss fires from three laser spots and loses its ship after 160 ms. It must then go on for
// 9.6 s, stay alive and fire no laser. When freed, it must take every `TPiezaBase` part with it
// within two ticks, without adding explosions.
TEST_F(LateBossesTest, WithNoShipLeftTheyGoOnWithoutLasersAndFreedTheyTakeTheirPartsSilently) {
  for (int m = 1; m <= 3; ++m) {
    // Fills spots 1 to 3 for all three boss types before any is made.
    for (const int tipo : {8, 11, 12}) InfoDe(tipo).PosLasers[static_cast<std::size_t>(m)] = {true, 10, 20 * m, m};
  }
  for (const int tipo : {8, 11, 12}) {
    SCOPED_TRACE(tipo);
    ship::TJugador& nave = LocalShip(100, 200);
    stage::TBRMEvento evento = EventoJefe(tipo);
    evento.VelocidadEnemigo = 16;
    evento.ProbabilidadDisparo = 100;
    evento.Parametro1 = 4;
    evento.Parametro2 = 2;
    TMonstruo& jefe = Hacer(evento);
    Run(10, 16);
    nave.kill();  // the followed ship is gone: none is left to pick
    Run(600, 16);
    EXPECT_FALSE(jefe.dead());
    EXPECT_EQ(CountOf<TDisparoEnemigo>(), 0);
    std::vector<platform::SpriteHandle> partes;
    engine.forEach([&](platform::Sprite& s) {
      if (auto* pieza = dynamic_cast<TPiezaBase*>(&s)) partes.push_back(pieza->handle());
    });
    ASSERT_FALSE(partes.empty());
    const int explosiones = CountOf<ship::TExplosion>();
    jefe.kill();  // the stage goes
    Tick(16);
    Tick(16);
    for (const platform::SpriteHandle parte : partes) EXPECT_TRUE(Gone(parte));
    EXPECT_LE(CountOf<ship::TExplosion>(), explosiones);
    engine.clear();
  }
}

// The boss's hit count sets the eye's and joints' hits, and the claw stands four times its
// parameter. With -1 all three stand 32767 and the joints cannot be hurt. With 0 the eye and joint
// stand 1, and a claw parameter of 100000 is held at 32767. With 5 and a claw parameter of 3, they
// stand 5, 5 and 12.
TEST_F(LateBossesTest, PartsStandAtLeastOneHitAndMinusOneNeverFalls) {
  struct Case {
    int nhits;   // the boss's, for the eye and the joints
    int brazo;   // the giant's claw parameter
    std::int16_t ojo, junta, garra;
    bool hieren;
  };
  const Case cases[] = {{-1, 0, 32767, 32767, 32767, false}, {0, 100000, 1, 1, 32767, true}, {5, 3, 5, 5, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nhits);
    LocalShip(100, 200);
    InfoDe(8).NHits = c.nhits;
    InfoDe(11).NHits = c.nhits;
    stage::TBRMEvento gigante = EventoJefe(11);
    gigante.Parametro1 = c.brazo;
    auto& jefe11 = dynamic_cast<TMonstruo11&>(Hacer(gigante));
    stage::TBRMEvento seis = EventoJefe(8);
    // A second ID, so the two bosses made in one case are separate table entries.
    seis.IDEnemigo = 51;
    auto& jefe8 = dynamic_cast<TMonstruo8&>(Hacer(seis));
    Tick(16);
    EXPECT_EQ(Pieza<TPiezaBase>(jefe11.Ojo)->AguanteToques, c.ojo);
    EXPECT_EQ(Pieza<TPiezaBase>(jefe11.ListaBrazo[0].back())->AguanteToques, c.garra);
    const auto* junta = Pieza<TPiezaBase>(jefe8.ListaBrazo[1][TMonstruo8::kArticulacion]);
    EXPECT_EQ(junta->AguanteToques, c.junta);
    EXPECT_EQ(junta->PuedoMorir, c.hieren);
    engine.clear();
  }
}

class SixArmedBossTest : public LateBossesTest {
 protected:
  // With 2 hits, each joint breaks under the two power-1 hits of `RomperArticulacion`.
  SixArmedBossTest() {
    InfoDe(8).NHits = 2;
  }
  TMonstruo8& Hacer8() {
    auto& jefe = dynamic_cast<TMonstruo8&>(Hacer(8, true));
    jefe.Velocidad = 0.1;
    return jefe;
  }
  void RomperArticulacion(TMonstruo8& jefe, ship::TJugador& nave, int brazo) {
    auto* junta = Pieza<TPiezaBase>(jefe.ListaBrazo[static_cast<std::size_t>(brazo)][TMonstruo8::kArticulacion]);
    ASSERT_NE(junta, nullptr);
    // Two power-1 hits, matching the 2 hits set for the joints.
    for (int k = 0; k < 2; ++k) junta->Hit(nave, junta->x, 1, junta->y);
  }
};

// Arms are indexed 1 to `kBrazos`. Each has `kPiezas` pieces; its joint stands 2 hits and is worth
// 500 points, its base piece cannot be hurt, and only its tip fires normal shots. Piece 2 sits one
// layer above the boss. Arm 2's base is centred on the top edge and arm 5's on the bottom edge.
TEST_F(SixArmedBossTest, SixArmsOfNinePiecesWithAJointThatCanBeShotAndATipThatFires) {
  InfoDe(8).NormalShoot = true;
  LocalShip(100, 200);
  TMonstruo8& jefe = Hacer8();
  Tick(16);
  for (int b = 1; b <= TMonstruo8::kBrazos; ++b) {
    SCOPED_TRACE(b);
    const auto& brazo = jefe.ListaBrazo[static_cast<std::size_t>(b)];
    ASSERT_EQ(brazo.size(), static_cast<std::size_t>(TMonstruo8::kPiezas));
    const auto* junta = Pieza<TPiezaBase>(brazo[TMonstruo8::kArticulacion]);
    EXPECT_EQ(junta->AguanteToques, 2);
    EXPECT_TRUE(junta->PuedoMorir);
    EXPECT_EQ(junta->PuntosMuerte, 500);
    EXPECT_FALSE(Pieza<TPiezaBase>(brazo[0])->PuedoMorir);
    EXPECT_TRUE(Pieza<TPiezaBase>(brazo.back())->DisparaNormal);
    EXPECT_FALSE(Pieza<TPiezaBase>(brazo[1])->DisparaNormal);
    EXPECT_EQ(Pieza<TPiezaBase>(brazo[2])->z(), jefe.z() + 1);
  }
  // The anchors: arm 2 on the top edge's centre, arm 5 on the bottom's.
  const platform::Sprite& base2 = *engine.get(jefe.ListaBrazo[2][0]);
  EXPECT_DOUBLE_EQ(base2.y + base2.height / 2.0, jefe.y);
  EXPECT_DOUBLE_EQ(base2.x + base2.width / 2.0, jefe.XCentro());
  const platform::Sprite& base5 = *engine.get(jefe.ListaBrazo[5][0]);
  EXPECT_DOUBLE_EQ(base5.y + base5.height / 2.0, jefe.y + jefe.height);
}

// After 16 s of new targets, the core stays locked and `Lag` is at most 1116. Arm 3's tip lies
// within 20 pixels of its target, and a power-1000 shot on the body leaves no touch.
TEST_F(SixArmedBossTest, NewTargetsKeepTheShellShutSoItIsBeatenOnlyThroughItsArms) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo8& jefe = Hacer8();
  Run(1000, 16);  // 16 s
  EXPECT_TRUE(jefe.CoreBloqueado);
  EXPECT_LE(jefe.Lag, 1100 + 16);
  // With every draw 0 the arms reach for the edges of their ranges: arm 3 for (X + width, centre Y).
  const platform::Sprite& punta = *engine.get(jefe.ListaBrazo[3].back());
  EXPECT_NEAR(jefe.X[3], jefe.x + jefe.width, 1e-9);
  EXPECT_NEAR(jefe.Y[3], jefe.YCentro(), 1e-9);
  EXPECT_LT(std::hypot(punta.x + punta.width / 2.0 - jefe.X[3], punta.y + punta.height / 2.0 - jefe.Y[3]), 20);
  // The body cannot be hurt: every hit is absorbed.
  jefe.Hit(nave, jefe.XCentro(), 1000, jefe.YCentro());
  EXPECT_FALSE(jefe.HeMuerto);
  EXPECT_EQ(jefe.Toques, 0);
}

// Breaking arm 2's joint as the server removes the whole arm and sends the lost-arms item once, as
// bit 2^(b+1) for arm b. Later states still carry the bits in byte 11. Receiving 16 + 128 (arms 3
// and 6) drops those arms too. Breaking arms 1, 4 and 5 leaves none, which beats the boss; it
// falls out of view and the stage ends.
TEST_F(SixArmedBossTest, AnArmWithAShotJointGoesWholeAndIsReportedAndTheLastArmBeatsTheBoss) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo8& jefe = Hacer8();
  messages.connected = true;
  messages.server = true;
  Tick(16);
  const platform::SpriteHandle pieza = jefe.ListaBrazo[2][1];
  RomperArticulacion(jefe, nave, 2);
  online.tramas.clear();
  Tick(16);
  EXPECT_TRUE(Gone(pieza));
  EXPECT_TRUE(jefe.BrazoPerdido[2]);
  EXPECT_EQ(Perdidos(), 8);  // arm 2: 2^3
  EXPECT_EQ(jefe.ParametroOnline2, 8);
  // 100 points for the joint's first hit and 500 for its kill.
  EXPECT_EQ(nave.Puntos, 100 + 500);  // the joint's hit and its kill
  online.tramas.clear();
  Tick(16);
  EXPECT_EQ(Perdidos(), -1);  // reported once
  EXPECT_EQ(online.tramas.back().bytes[11], 8);  // and carried by every state
  // A client told of lost arms drops them on its own copy: arms 3 and 6.
  jefe.RecibirValoresOnline(0, 16 + 128, 0);
  Tick(16);
  EXPECT_TRUE(jefe.BrazoPerdido[3]);
  EXPECT_TRUE(jefe.BrazoPerdido[6]);
  EXPECT_FALSE(jefe.BrazoPerdido[1]);
  for (const int b : {1, 4, 5}) RomperArticulacion(jefe, nave, b);
  Tick(16);
  EXPECT_TRUE(jefe.HeMuerto);
  const platform::SpriteHandle handle = jefe.handle();
  messages.connected = false;
  for (int t = 0; t < 2000 && !Gone(handle); ++t) Tick(16);
  EXPECT_TRUE(Gone(handle));  // it fell out of the view
  EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFinFase);
}

// Freeing the boss removes even the sixth arm's tip within two ticks, with no explosion.
TEST_F(SixArmedBossTest, AFreedBossTakesItsArmsSilently) {
  LocalShip(100, 200);
  TMonstruo8& jefe = Hacer8();
  Tick(16);
  const platform::SpriteHandle punta = jefe.ListaBrazo[6].back();
  jefe.kill();
  Tick(16);
  Tick(16);
  EXPECT_TRUE(Gone(punta));
  EXPECT_EQ(CountOf<ship::TExplosion>(), 0);
}

class GiantBossTest : public LateBossesTest {
 protected:
  // The eye stands 3 hits, and the giant has a single laser spot.
  GiantBossTest() {
    InfoDe(11).NHits = 3;
    InfoDe(11).PosLasers[1] = {true, 10, 60, 2};
  }
  TMonstruo11& Hacer11(int brazo1 = 2, int brazo2 = 0) {
    stage::TBRMEvento evento = EventoJefe(11, true);
    evento.Parametro1 = brazo1;
    evento.Parametro2 = brazo2;
    evento.VelocidadEnemigo = 8;  // 1/32 px per ms
    evento.ProbabilidadDisparo = 1;  // ProbabiDisparo 400: a window 6.4 s after the last burst
    return dynamic_cast<TMonstruo11&>(Hacer(evento));
  }
  // Dereferences the eye's handle without a check, so callers must have made the giant first.
  TPiezaBase& Ojo(const TMonstruo11& jefe) { return *Pieza<TPiezaBase>(jefe.Ojo); }
};

// The leg's upper piece hangs below the body's middle, and its lower piece ends on the picture's
// bottom edge, centred. The eye stands 3 hits. With parameters 2 and 0, the first claw stands 8
// and can be hurt, the second cannot, and neither can middle piece 3.
TEST_F(GiantBossTest, ItStandsOnItsLegWithItsEyeAndTwoArmsWhoseClawsStandFourTimesTheirParameter) {
  LocalShip(100, 200);
  TMonstruo11& jefe = Hacer11();
  EXPECT_DOUBLE_EQ(jefe.DireccionY, 1 / 32.0);
  Tick(16);
  const platform::Sprite& sup = *engine.get(jefe.PiernaSup);
  const platform::Sprite& inf = *engine.get(jefe.PiernaInf);
  EXPECT_GT(sup.y, jefe.y + jefe.height / 2.0);
  EXPECT_GT(inf.y, sup.y);
  EXPECT_DOUBLE_EQ(inf.y + inf.height, jefe.y + jefe.height);  // its foot on its picture's bottom edge
  EXPECT_DOUBLE_EQ(inf.x + inf.width / 2.0, jefe.XCentro());
  EXPECT_EQ(Ojo(jefe).AguanteToques, 3);
  ASSERT_EQ(jefe.ListaBrazo[0].size(), static_cast<std::size_t>(TMonstruo11::kPiezas));
  const auto* garra1 = Pieza<TPiezaBase>(jefe.ListaBrazo[0].back());
  const auto* garra2 = Pieza<TPiezaBase>(jefe.ListaBrazo[1].back());
  EXPECT_EQ(garra1->AguanteToques, 8);
  EXPECT_TRUE(garra1->PuedoMorir);
  EXPECT_FALSE(garra2->PuedoMorir);  // 0: it cannot be hurt
  EXPECT_FALSE(Pieza<TPiezaBase>(jefe.ListaBrazo[0][3])->PuedoMorir);
}

// One tick in, the first firing window is already under way. The eye is wide open (frame 3) and
// can be hurt after 320 ms, and over the next 320 ms it fires missiles stepping -1/32 across and
// upwards, plus laser shots. Once the window ends, `TiempoDisparando` holds `kVentana`, and the
// shut eye returns the whole power-5 shot with no touch.
TEST_F(GiantBossTest, InAWindowTheEyeOpensAndFiresEveryThreeTenthsOfASecondThenShutsAndAbsorbsShots) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo11& jefe = Hacer11();
  Tick(16);
  EXPECT_EQ(jefe.TiempoDisparando, 3016);  // the first window is under way
  EXPECT_EQ(Ojo(jefe).frame(), 0);
  Run(20, 16);  // 0.32 s: wide open
  EXPECT_EQ(Ojo(jefe).frame(), 3);
  EXPECT_TRUE(Ojo(jefe).PuedoMorir);
  Run(20, 16);
  const int misiles = CountOf<TEnemigo30>();
  EXPECT_GE(misiles, 1);
  EXPECT_GE(CountOf<TDisparoEnemigo2>(), 1);
  for (const TEnemigo30* misil : Todos<TEnemigo30>()) {
    EXPECT_DOUBLE_EQ(misil->DespX, -1 / 32.0);
    EXPECT_LT(misil->DespY, 0);  // random(400) = 0: 200 up of 700 across
  }
  Run(50, 16);  // the window is over and the eye shuts
  EXPECT_EQ(jefe.TiempoDisparando, TMonstruo11::kVentana);
  EXPECT_EQ(Ojo(jefe).frame(), 0);
  EXPECT_FALSE(Ojo(jefe).PuedoMorir);
  const std::int16_t absorbido = Ojo(jefe).Hit(nave, Ojo(jefe).XCentro(), 5, Ojo(jefe).YCentro());
  EXPECT_EQ(absorbido, 5);
  EXPECT_EQ(Ojo(jefe).Toques, 0);
}

// Three hits on the open eye give 100 points for each of the first two and 5000 for the kill.
// While the beaten giant sinks below y 110, the lower leg keeps its distance from the body, so the
// leg falls with it.
TEST_F(GiantBossTest, TheEyeShotDownBeatsItAndItsLegAndEyeFallWithIt) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo11& jefe = Hacer11();
  Run(20, 16);
  TPiezaBase& ojo = Ojo(jefe);
  for (int k = 0; k < 3; ++k) ojo.Hit(nave, ojo.XCentro(), 1, ojo.YCentro());
  EXPECT_EQ(nave.Puntos, 2 * 100 + 5000);
  Tick(16);
  ASSERT_TRUE(jefe.HeMuerto);
  const platform::Sprite& inf = *engine.get(jefe.PiernaInf);
  const double distancia = inf.y - jefe.y;
  Run(40, 16);
  EXPECT_NEAR(inf.y - jefe.y, distancia, 1e-9);
  EXPECT_GT(jefe.y, 110);
}

// The ship is made invulnerable for the strike. Over 490 ticks (7.84 s), the sway's target spans
// `2 × kBarrido` within 60 pixels, and `ParametroOnline2` stays above `kRetirada`. Within 20 more
// ticks the arms draw in (`Paso` 2) and a sent frame carries `kRetirada` in byte 11. Then comes
// the strike (`Paso` 3), with the claw halving its distance to the ship, the return (`Paso` 4),
// and the sway again (`Paso` 1).
TEST_F(GiantBossTest, TheArmsSwayForEightSecondsThenDrawInStrikeAtTheShipAndReturn) {
  world.settings.Invulnerable = true;  // the claw reaches it
  const ship::TJugador& nave = LocalShip(40, 200);
  TMonstruo11& jefe = Hacer11();
  messages.connected = true;
  messages.server = true;
  const auto [menor, mayor] = Recorrido(490, 16, [&] { return std::pair{jefe.YSigo, jefe.YSigo}; });
  EXPECT_NEAR(mayor - menor, 2 * TMonstruo11::kBarrido, 60);  // the sway reaches both ends
  EXPECT_EQ(jefe.Paso, 1);
  EXPECT_GT(jefe.ParametroOnline2, TMonstruo11::kRetirada);
  online.tramas.clear();
  for (int t = 0; t < 20 && jefe.Paso == 1; ++t) Tick(16);
  ASSERT_EQ(jefe.Paso, 2);
  EXPECT_EQ(jefe.ParametroOnline2, TMonstruo11::kRetirada);
  ASSERT_FALSE(online.tramas.empty());
  const bool dicho = std::any_of(online.tramas.begin(), online.tramas.end(), [](const auto& t) {
    return t.bytes[11] == TMonstruo11::kRetirada;
  });
  EXPECT_TRUE(dicho);
  Run(100, 16);
  ASSERT_EQ(jefe.Paso, 3);
  const platform::Sprite& garra = *engine.get(jefe.ListaBrazo[0].back());
  const auto lejos = [&] {
    return std::hypot(garra.x + garra.width / 2.0 - nave.XCentro(), garra.y + garra.height / 2.0 - nave.YCentro());
  };
  const double antes = lejos();
  Run(60, 16);
  EXPECT_LT(lejos(), antes / 2);  // the claw closes on the ship
  Run(70, 16);
  EXPECT_EQ(jefe.Paso, 4);
  Run(100, 16);
  EXPECT_EQ(jefe.Paso, 1);
  messages.connected = false;
}

// A received sway value of 100 puts the target at the body's vertical centre, and `kRetirada`
// moves the client's copy to `Paso` 2 at once.
TEST_F(GiantBossTest, AClientTakesTheRetreatAndTheSwayFromTheHost) {
  LocalShip(100, 200);
  TMonstruo11& jefe = Hacer11();
  Tick(16);
  jefe.RecibirValoresOnline(0, 100, 0);
  EXPECT_DOUBLE_EQ(jefe.YSigo, jefe.YCentro());
  jefe.RecibirValoresOnline(0, TMonstruo11::kRetirada, 0);
  EXPECT_EQ(jefe.Paso, 2);
}

// With parameter 2, the claw stands 8 hits. The eighth removes its whole arm, including piece 5,
// and the other arm keeps all `kPiezas` pieces.
TEST_F(GiantBossTest, AClawShotDownTakesItsArm) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo11& jefe = Hacer11();
  Tick(16);
  const platform::SpriteHandle pieza = jefe.ListaBrazo[0][5];
  auto* garra = Pieza<TPiezaBase>(jefe.ListaBrazo[0].back());
  for (int k = 0; k < 8; ++k) garra->Hit(nave, garra->x, 1, garra->y);
  Tick(16);
  EXPECT_TRUE(Gone(pieza));
  EXPECT_TRUE(jefe.ListaBrazo[0].empty());
  EXPECT_EQ(jefe.ListaBrazo[1].size(), static_cast<std::size_t>(TMonstruo11::kPiezas));
}

class SerpentBossTest : public LateBossesTest {
 protected:
  SerpentBossTest() {
    InfoDe(12).NHits = 3;
    // The collision box matches the 72 by 64 head picture.
    InfoDe(12).ColisionX2 = 72;
    InfoDe(12).ColisionY2 = 64;
  }
  TMonstruo12& Hacer12(int cuerpos, int separacion = 2) {
    stage::TBRMEvento evento = EventoJefe(12, true);
    evento.Parametro1 = cuerpos;
    evento.Parametro2 = separacion;
    evento.VelocidadEnemigo = 0;
    evento.ProbabilidadDisparo = 51;  // ProbabiDisparo 200
    return dynamic_cast<TMonstruo12&>(Hacer(evento));
  }
  // Aims at the head's centre.
  std::int16_t Disparo(TMonstruo12& jefe, ship::TJugador& nave, std::int16_t potencia = 1) {
    return jefe.Hit(nave, jefe.XCentro(), potencia, jefe.YCentro());
  }
};

// With 6 body parameters the list holds 7 entries. The shell's lock absorbs the first shot. After
// the lock is passed, the third hit resets the touches instead of killing. The serpent then drops
// its first three pieces and keeps four, headed by the old fourth. A second serpent appears with 3
// bodies, the same spacing and firing chance, the same `x`, a new ID, and the final-level flag.
TEST_F(SerpentBossTest, ABeatenSerpentOfSevenPiecesLosesThreeStartsAgainAndASecondOneAppears) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo12& jefe = Hacer12(6);
  Tick(16);
  ASSERT_EQ(jefe.ListaCuerpo.size(), 7u);
  const platform::SpriteHandle primera = jefe.ListaCuerpo[0];
  const platform::SpriteHandle cuarta = jefe.ListaCuerpo[3];
  Disparo(jefe, nave);
  EXPECT_EQ(jefe.Toques, 0);  // the shell's wait holds
  PasarBloqueo(jefe);
  Tick(16);
  Disparo(jefe, nave);
  Disparo(jefe, nave);
  EXPECT_EQ(jefe.Toques, 2);
  Disparo(jefe, nave);
  EXPECT_FALSE(jefe.HeMuerto);
  EXPECT_EQ(jefe.Toques, 1);  // started again from 0, then this hit
  EXPECT_EQ(jefe.ListaCuerpo.size(), 4u);
  EXPECT_EQ(jefe.ListaCuerpo[0], cuarta);
  EXPECT_TRUE(Gone(primera));
  std::vector<TMonstruo12*> serpientes = Todos<TMonstruo12>();
  ASSERT_EQ(serpientes.size(), 2u);
  const TMonstruo12& otra = *serpientes[serpientes[0] == &jefe ? 1 : 0];
  EXPECT_EQ(otra.NumCuerpos, 3);
  EXPECT_EQ(otra.Separacion, 2);
  EXPECT_NE(otra.IDEnemigo, jefe.IDEnemigo);
  EXPECT_TRUE(otra.FinalNivel);
  EXPECT_EQ(otra.ProbabiDisparo, jefe.ProbabiDisparo);
  EXPECT_DOUBLE_EQ(otra.x, jefe.x);
}

// With 1 body parameter, a power-3 shot beats it at once with no second serpent. Within one tick
// the head and tail are gone, at least three explosions exist, and the stage ends.
TEST_F(SerpentBossTest, WithTwoPiecesLeftItGoesAtOnceAndItsBodyExplodes) {
  ship::TJugador& nave = LocalShip(100, 200);
  TMonstruo12& jefe = Hacer12(1);
  PasarBloqueo(jefe);
  Tick(16);
  const platform::SpriteHandle cola = jefe.ListaCuerpo.back();
  Disparo(jefe, nave, 3);
  EXPECT_TRUE(jefe.HeMuerto);
  EXPECT_EQ(Todos<TMonstruo12>().size(), 1u);
  const platform::SpriteHandle handle = jefe.handle();
  Tick(16);
  EXPECT_TRUE(Gone(handle));
  EXPECT_TRUE(Gone(cola));
  EXPECT_GE(CountOf<ship::TExplosion>(), 3);
  EXPECT_EQ(shell.EstadoJuego, shell::EstadoJuego::ejFinFase);
}

// Huge parameters are held at `kMaxCuerpos` and `kMaxSeparacion`. With spacing 0 and 0.1 pixels
// per ms, the first piece's centre must match one of the 40 recorded head centres.
TEST_F(SerpentBossTest, ItsBodyIsBoundedAndFollowsTheHeadsPath) {
  LocalShip(100, 200);
  TMonstruo12& enorme = Hacer12(1000000000, 1000000000);
  EXPECT_EQ(enorme.NumCuerpos, TMonstruo12::kMaxCuerpos);
  EXPECT_EQ(enorme.Separacion, TMonstruo12::kMaxSeparacion);
  engine.clear();
  TMonstruo12& jefe = Hacer12(2, 0);
  jefe.Velocidad = 0.1;
  Tick(16);
  std::vector<std::pair<double, double>> camino;
  for (int t = 0; t < 40; ++t) {
    camino.emplace_back(ship::ScreenXOf(jefe) + jefe.width / 2.0, ship::ScreenYOf(jefe) + jefe.height / 2.0);
    Tick(16);
  }
  // With no spacing the first piece stands on the head's entry of one step before.
  const platform::Sprite& pieza = *engine.get(jefe.ListaCuerpo[0]);
  const double px = ship::ScreenXOf(pieza) + pieza.width / 2.0;
  const double py = ship::ScreenYOf(pieza) + pieza.height / 2.0;
  const bool enCamino = std::any_of(camino.begin(), camino.end(), [&](const auto& p) {
    return std::abs(p.first - px) < 1e-6 && std::abs(p.second - py) < 1e-6;
  });
  EXPECT_TRUE(enCamino);
}

TEST_F(SerpentBossTest, ItPublishesItsHeadingAndAClientTakesIt) {
  LocalShip(100, 200);
  TMonstruo12& jefe = Hacer12(2);
  jefe.Angulo = 90;
  Tick(16);
  // At 90 degrees the published heading is `lrint(90 / 3) + 8` = 38.
  EXPECT_EQ(jefe.ParametroOnline1, std::lrint(jefe.Angulo / 3) + 8);
  jefe.RecibirValoresOnline(50, 0, 0);
  // Received value 50 maps back to `(50 - 8) × 3` = 126 degrees.
  EXPECT_DOUBLE_EQ(jefe.Angulo, 126);
}

}  // namespace
}  // namespace vantrix::enemies

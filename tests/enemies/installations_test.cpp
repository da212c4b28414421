/*
 * Tests installation enemies of class "B", types 1 to 19, each made through the factory from an
 * event built by `Evento`. The fixture constructor fills the map's enemy image list with solid
 * test pictures for every type, three bubble sizes and the auxiliary parts, then gives every
 * subtype-A info two hits. All of this must happen before any test calls the factory, because the
 * enemies read their pictures and hits when made. Each test advances the shared world with `Tick`
 * and `Run` and checks frames, phases, spawned children, hits and points. Random draws are steered
 * through `azar.script`, and played sounds and sent frames are read back through `sound` and
 * `online`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "enemies/aimed_enemies.h"
#include "enemies/arm_installations.h"
#include "enemies/bubble_installation.h"
#include "enemies/bullet_shots.h"
#include "enemies/cannon_installation.h"
#include "enemies/cell_enemies.h"
#include "enemies/column_installations.h"
#include "enemies/enemy_factory.h"
#include "enemies/floater_installation.h"
#include "enemies/laser_shots.h"
#include "enemies/mouth_installations.h"
#include "enemies/plain_installations.h"
#include "enemies/serpent_installation.h"
#include "enemies/spawner_installations.h"
#include "enemies/special_enemies.h"
#include "enemies/turret_enemies.h"
#include "enemy_fixture.h"
#include "ship/explosion.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {
namespace {

using testing::EnemyTest;

// Frames of each installation's test picture, laid out as the types read them.
constexpr int kFrames[20] = {0, 4, 4, 3, 3, 6, 6, 4, 2, 2, 2, 5, 4, 4, 5, 8, 2, 2, 4, 1};
constexpr int kLadoBase = 40;  // every test installation but the floater

class InstallationsTest : public EnemyTest {
 protected:
  // Registers every picture and sets the default hits before any test builds an enemy. Tests that
  // need other sizes or hits override these values before calling `Evento`.
  InstallationsTest() {
    platform::ImageList& lista = *mapa->DXImageListEnemigos;
    // Types start at 1, so `kFrames[0]` is never read. `kFrames[tipo]` is the frame count of that
    // type's strip, for example 8 frames for type 15, whose wreck test expects frame 7.
    for (int tipo = 1; tipo <= 19; ++tipo) {
      // Type 8 gets a 48-pixel side. The floater shrink cases are worked out from that side.
      const int lado = tipo == 8 ? 48 : kLadoBase;
      lista.add(stage::NombreImagenEnemigo('B', tipo, 'A'), ship::testing::SolidStrip(lado, lado, kFrames[tipo]),
                {lado, lado});
    }
    // `'B' + k` gives subtypes B, C and D of type 17, with sides 20, 10 and 6, two frames each.
    const int bubbles[] = {20, 10, 6};
    for (int k = 0; k < 3; ++k) {
      lista.add(stage::NombreImagenEnemigo('B', 17, static_cast<char>('B' + k)),
                ship::testing::SolidStrip(bubbles[k], bubbles[k], 2), {bubbles[k], bubbles[k]});
    }
    // Each row holds the auxiliary index, the owning type, the square side and the frame count, in
    // the order `NombreImagenAuxiliar` takes them after the class letter.
    const struct {
      int i, tipo, lado, frames;
    } auxiliares[] = {{2, 6, 40, 2},  {2, 8, 12, 1},  {3, 8, 16, 2},  {4, 8, 18, 2},  {2, 9, 16, 1},
                      {3, 9, 20, 2},  {2, 10, 14, 1}, {2, 14, 32, 4}, {2, 16, 20, 1}, {3, 16, 16, 1}};
    for (const auto& a : auxiliares) {
      lista.add(stage::NombreImagenAuxiliar('B', a.i, a.tipo, 'A'), ship::testing::SolidStrip(a.lado, a.lado, a.frames),
                {a.lado, a.lado});
    }
    // Every subtype-A info starts with 2 hits. Cases that need another count set it through `Base`
    // before making the enemy.
    for (int tipo = 1; tipo <= 19; ++tipo) Base(tipo).NHits = 2;
  }

  // `letra - 'A'` picks the subtype column, so 'A' is 0 and 'D' is 3. The returned reference is
  // the shared info, so a change applies to every enemy made afterwards.
  stage::TBRMInfoBase& Base(int tipo, char letra = 'A') {
    return mapa->Enemigos->InfoBases.Tipos[static_cast<std::size_t>(tipo)][static_cast<std::size_t>(letra - 'A')];
  }
  // An installation event of type `tipo` at (x, y), made by the factory.
  TEnemigo* Evento(int tipo, double x, double y, std::string_view subtipo = "A", int p1 = 0, int p2 = 0) {
    stage::TBRMEvento evento;
    evento.ClaseEnemigo = "B";
    evento.TipoEnemigo = static_cast<std::int16_t>(tipo);
    evento.SubTipoEnemigo = std::string(subtipo);
    evento.XEnemigo = static_cast<std::int32_t>(x);
    evento.YEnemigo = static_cast<std::int32_t>(y);
    evento.IDEnemigo = 100 + tipo;
    evento.Parametro1 = p1;
    evento.Parametro2 = p2;
    return CrearEnemigo(motor.World(), evento);
  }
  // A hit inside the picture.
  std::int16_t Golpe(TEnemigo& enemigo, ship::TJugador& nave, std::int16_t potencia = 1) {
    // Aims 2 pixels in from the picture's top-left corner, so the hit falls inside even the
    // smallest picture. It returns exactly what `Hit` returns.
    return enemigo.Hit(nave, enemigo.x + 2, potencia, enemigo.y + 2);
  }
  // What the host sends, the client applies: the client's copy is made, told, and moved once.
  void HacerCliente() {
    // Once `server` is false while connected, enemies made afterwards behave as the client's copy.
    messages.connected = true;
    messages.server = false;
  }
};

// For each type, checks the dynamic type, the class letter, the table entry, group 0, online
// syncing and a single entry in the bases list. It then scrolls 5 pixels and checks that only
// types 8 and 16 change `x`. Finally it clears the engine and checks that the sprite and its list
// entry are gone.
TEST_F(InstallationsTest, TheFactoryMakesEveryTypeInBothListsAndOnlyTheFloatersRideTheScroll) {
  // Index 0 is left empty, because types are numbered from 1.
  const std::function<bool(TEnemigo*)> es[20] = {
      nullptr,
      [](TEnemigo* e) { return dynamic_cast<TBase1*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase2*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase3*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase4*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase5*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase6*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase7*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase8*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase9*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase10*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase11*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase12*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase13*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase14*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase15*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase16*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase17*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase18*>(e) != nullptr; },
      [](TEnemigo* e) { return dynamic_cast<TBase19*>(e) != nullptr; },
  };
  Block(0, 440, 800, 40);  // the columns stand on it
  for (int tipo = 1; tipo <= 19; ++tipo) {
    SCOPED_TRACE(tipo);
    TEnemigo* base = Evento(tipo, 300, 400);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(es[tipo](base));
    EXPECT_EQ(base->ClaseEnemigo, "B");
    EXPECT_EQ(motor.Table().Enemigo(100 + tipo), base);
    EXPECT_EQ(base->Grupo, 0);
    EXPECT_TRUE(base->SincronizacionOnline);
    int enBases = 0;
    // Compares addresses, so the enemy must appear exactly once in the bases list, not merely be
    // present.
    bases.ForEach([&](ship::Enemy& e) { enBases += &e == base ? 1 : 0; });
    EXPECT_EQ(enBases, 1);
    const double x = base->x;
    engine.scroll(5, 0);
    Tick(1);
    const bool sigue = tipo == 8 || tipo == 16;
    // After one tick, `x` changes for types 8 and 16 and stays put for every other type.
    EXPECT_EQ(base->x != x, sigue);
    const platform::SpriteHandle handle = base->handle();
    // Frees every sprite. The checks that follow show that freeing also takes the installation out
    // of `ListaBases`.
    engine.clear();
    EXPECT_TRUE(Gone(handle));
    int quedan = 0;
    bases.ForEach([&](ship::Enemy&) { ++quedan; });
    EXPECT_EQ(quedan, 0);  // freeing leaves ListaBases
    // Resets the view so the next type's scroll starts from (0, 0).
    engine.setPosition(0, 0);
  }
}

// With a ship present, the hatch reaches phase 2 within 50 ms and shows frames 0 to 3 in order
// while in phase 2. In phase 3 it releases six capsule-carrying risers that follow the ship, then
// closes back to frame 0 in phase 4.
TEST_F(InstallationsTest, TheHatchOpensReleasesSixRisersHalfASecondApartThenClosesFrameByFrame) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& hatch = *dynamic_cast<TBase1*>(Evento(1, 400, 300, "A", 0, 5));
  hatch.DaCapsula = 1;
  Run(5, 10);
  EXPECT_EQ(hatch.Paso, 2);
  std::vector<int> frames;
  while (hatch.Paso == 2) {
    Tick(10);
    // Records a frame only when it differs from the last one, so the vector holds the sequence of
    // distinct frames.
    if (frames.empty() || frames.back() != hatch.frame()) frames.push_back(hatch.frame());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
  std::vector<int> sueltas;
  // The 400-tick cap ends the loop even if the hatch never leaves phase 3.
  for (int t = 1; t <= 400 && hatch.Paso == 3; ++t) {
    const std::size_t antes = Todos<TEnemigo14>().size();
    Tick(10);
    if (Todos<TEnemigo14>().size() > antes) sueltas.push_back(t);
  }
  ASSERT_EQ(sueltas.size(), 6u);
  // 51 ticks of 10 ms is 510 ms between releases.
  for (std::size_t k = 1; k < sueltas.size(); ++k) EXPECT_EQ(sueltas[k] - sueltas[k - 1], 51) << k;
  for (TEnemigo14* riser : Todos<TEnemigo14>()) {
    EXPECT_TRUE(riser->Subo);
    EXPECT_EQ(riser->DaCapsula, 1);
    EXPECT_EQ(riser->Direccion, -1);  // it rises right of the ship
    EXPECT_EQ(riser->Seguido(), &nave);
    EXPECT_NE(riser->IDEnemigo, hatch.IDEnemigo);
  }
  EXPECT_EQ(hatch.Paso, 4);
  int ticks = 0;
  // The 200-tick cap keeps the loop finite if the hatch stays in phase 4.
  while (hatch.Paso == 4 && ticks < 200) {
    Tick(10);
    ++ticks;
  }
  EXPECT_EQ(hatch.frame(), 0);
  EXPECT_EQ(ticks, 3 * 21);  // three frames back, one every 200 ms and a tick
}

// The hatch counts its six releases in `EnemigosSalidos` both with no ship and with a ship 601
// pixels away, yet no `TEnemigo14` is ever made.
TEST_F(InstallationsTest, AHatchWithNoShipNearKeepsItsPhasesAndReleasesNothing) {
  for (const bool conNave : {false, true}) {
    SCOPED_TRACE(conNave);
    // The shot origin is (425, 325): this ship's centre is 601 pixels left of it.
    if (conNave) LocalShip(425 - 601 - 22, 325 - 13);
    auto& hatch = *dynamic_cast<TBase1*>(Evento(1, 400, 300, "A", 0, 1));
    Run(160, 10);
    EXPECT_EQ(hatch.EnemigosSalidos, 6);
    EXPECT_EQ(CountOf<TEnemigo14>(), 0);
    // Clears the field so the second case starts with no hatch left from the first.
    engine.clear();
  }
}

// A closed mouth (frame 0) gives back the whole shot and takes no touch. Forcing `BocaAbierta`
// opens it (frame 1). Its two hits kill it, and it remains as a frame-2 wreck that takes shots
// without making explosions.
TEST_F(InstallationsTest, AMouthAbsorbsShotsWhileClosedAndStaysAsAWreck) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& boca = *dynamic_cast<TBase3*>(Evento(3, 400, 300));
  boca.ProbabiDisparo = 0;  // it never opens by itself
  Tick(10);
  EXPECT_EQ(boca.frame(), 0);
  EXPECT_EQ(Golpe(boca, nave, 3), 3);
  EXPECT_EQ(boca.Toques, 0);
  // Writing the open time directly opens the mouth on the next tick without a random draw.
  boca.BocaAbierta = 2000;
  Tick(10);
  EXPECT_EQ(boca.frame(), 1);
  EXPECT_EQ(Golpe(boca, nave), 1);
  EXPECT_EQ(boca.Toques, 1);
  Golpe(boca, nave);
  EXPECT_TRUE(boca.HeMuerto);
  Run(3, 10);
  EXPECT_FALSE(boca.dead());  // a wreck
  EXPECT_EQ(boca.frame(), 2);
  const int explosiones = CountOf<ship::TExplosion>();
  // A shot on the wreck returns the full power of 4 and adds no explosion.
  EXPECT_EQ(Golpe(boca, nave, 4), 4);
  EXPECT_EQ(CountOf<ship::TExplosion>(), explosiones);
  // 500 points are expected for the one kill.
  EXPECT_EQ(nave.Puntos, 500);
}

// An open laser mouth fires one upward beam whose parent is the mouth. When the draws switch to 0,
// it fires a missile aimed up-left at the ship on the next move.
TEST_F(InstallationsTest, AnOpenMouthFiresMissilesAtItsShipAndTheLaserMouthABeam) {
  LocalShip(100, 100);
  auto& boca = *dynamic_cast<TBase4*>(Evento(4, 400, 300));
  boca.ProbabiDisparo = 4;
  boca.LagEntreDisparos = 100;
  boca.BocaAbierta = 3000;
  // The script repeats draw 1 for 400 draws, enough for every draw the mouth makes in the 20
  // ticks.
  azar.script.assign(400, 1);  // never opens again, never a missile; the beam takes its chance
  Run(20, 10);
  EXPECT_EQ(CountOf<TDisparoEnemigo3>(), 1);
  const std::vector<TDisparoEnemigo3*> lasers = Todos<TDisparoEnemigo3>();
  EXPECT_TRUE(lasers[0]->Sube);
  EXPECT_EQ(lasers[0]->Padre(), &boca);
  EXPECT_EQ(CountOf<TEnemigo15>(), 0);
  azar.script.assign(400, 0);  // a missile on every move while open
  Tick(10);
  ASSERT_EQ(CountOf<TEnemigo15>(), 1);
  const TEnemigo15* misil = Todos<TEnemigo15>()[0];
  // The ship at (100, 100) is up-left of the mouth at (400, 300), so both steps are negative.
  EXPECT_LT(misil->DespX, 0);
  EXPECT_LT(misil->DespY, 0);
  EXPECT_DOUBLE_EQ(misil->Velocidad, 1 / 64.0);  // at least that, whatever the mouth's speed
}

// The skeleton is made with `Parametro1` 1. It absorbs shots while hidden (`Pos` 0), starts rising
// by 1010 ms and stands at `Pos` 2, frame 4, 2500 ms later. Beaten twice while open, it sinks to
// `Pos` 3 and rises back to 2 with its touches reset, yet it gives its capsule only once.
TEST_F(InstallationsTest, TheSkeletonSinksWhenBeatenAndRisesAgainWithItsCapsuleOnlyOnce) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& esqueleto = *dynamic_cast<TBase6*>(Evento(6, 400, 300, "A", 1));
  esqueleto.DaCapsula = 1;
  esqueleto.ProbabiDisparo = 0;
  Tick(10);
  EXPECT_EQ(esqueleto.Pos, 0);
  EXPECT_EQ(Golpe(esqueleto, nave), 1);  // hidden: absorbed
  Run(101, 10);
  EXPECT_EQ(esqueleto.Pos, 1);
  Run(250, 10);
  EXPECT_EQ(esqueleto.Pos, 2);
  EXPECT_EQ(esqueleto.frame(), 4);
  // At least four "Esqueleto" sounds play while it comes out.
  EXPECT_GE(sound.Count("Esqueleto"), 4);
  for (int vez = 0; vez < 2; ++vez) {
    esqueleto.BocaAbierta = 5000;
    Tick(10);
    ASSERT_EQ(esqueleto.frame(), 5) << vez;
    Golpe(esqueleto, nave);
    Golpe(esqueleto, nave);
    EXPECT_EQ(esqueleto.Pos, 3) << vez;
    EXPECT_FALSE(esqueleto.dead());
    // The cap of 1000 ticks (10 s) bounds the wait for it to rise again.
    for (int t = 0; t < 1000 && esqueleto.Pos != 2; ++t) Tick(10);
    EXPECT_EQ(esqueleto.Pos, 2) << vez;
    EXPECT_FALSE(esqueleto.HeMuerto);
    EXPECT_EQ(esqueleto.Toques, 0);
  }
  EXPECT_EQ(Capsulas(), 1);
}

// Starting with the ship at (0, 0), the cannon stays at `Pos` 0 and absorbs shots. Once the ship
// moves near, it comes out within 20 ms and is fully risen 1200 ms later. From then on it opens
// and fires a ring of at least 8 shots about every 250 ticks.
TEST_F(InstallationsTest, ThePopUpCannonWaitsComesOutAndOpensToFireARingOnceACycle) {
  ship::TJugador& nave = LocalShip(0, 0);
  auto& canon = *dynamic_cast<TBase7*>(Evento(7, 400, 300, "B"));  // "B" rises
  canon.Velocidad = 0.1;
  canon.ProbabiDisparo = 1;
  Run(10, 10);
  EXPECT_EQ(canon.Pos, 0);  // the ship is more than 450 pixels away
  EXPECT_EQ(Golpe(canon, nave), 1);
  EXPECT_EQ(canon.Toques, 0);
  // Moves the ship within reach. The next two ticks start the rise.
  nave.x = 300;
  nave.y = 280;
  Run(2, 10);
  EXPECT_EQ(canon.Pos, 1);
  Run(120, 10);
  EXPECT_EQ(canon.Pos, 2);
  EXPECT_LE(canon.y, 300 - 100);  // twice the default rise of 50
  std::vector<int> anillos;
  std::vector<bool> abierta;
  for (int t = 0; t < 500; ++t) {
    const int antes = CountOf<TDisparoEnemigoNormal2>();
    Tick(10);
    abierta.push_back(canon.frame() >= 2);
    // A ring is counted when a single tick adds 8 or more normal shots.
    if (CountOf<TDisparoEnemigoNormal2>() >= antes + 8) anillos.push_back(t);
  }
  ASSERT_GE(anillos.size(), 2u);
  // 250 ticks of 10 ms is the 2500 ms cycle, allowing 3 ticks of slack.
  EXPECT_NEAR(anillos[1] - anillos[0], 250, 3);
  // Open for 500 ms of every 2500.
  EXPECT_NEAR(std::count(abierta.begin(), abierta.end(), true) / 500.0, 0.2, 0.02);
  // After these cycles, the value published in `ParametroOnline2` is 3.
  EXPECT_EQ(canon.ParametroOnline2, 3);
}

// A floater of subtype C has two arms of 7 pieces each. Piece 3 is a joint that can be shot; piece
// 1 cannot be hurt. Shooting the joint down empties and marks its arm and publishes
// `kBrazoPerdido`, while the other arm's 7 pieces remain and still reach below the body.
TEST_F(InstallationsTest, TheFloaterLosesAnArmWhenItsJointIsShotDownAndKeepsTheOther) {
  ship::TJugador& nave = LocalShip(100, 100);
  Base(8).NHits = 8;  // joints stand 2 hits
  auto& flotador = *dynamic_cast<TBase8*>(Evento(8, 400, 200, "C"));  // both arms
  flotador.Velocidad = 0.1;
  Tick(10);
  ASSERT_EQ(flotador.Brazos[0].ListaBrazo.size(), 7u);
  ASSERT_EQ(flotador.Brazos[1].ListaBrazo.size(), 7u);
  Run(30, 10);
  // Waits 300 ms first, so the arm's pieces are in place before they are resolved and hit.
  auto* articulacion = ship::Resolve<TEnemigo>(engine, flotador.Brazos[0].ListaBrazo[3]);
  ASSERT_NE(articulacion, nullptr);
  EXPECT_EQ(articulacion->AguanteToques, 2);
  auto* segmento = ship::Resolve<TEnemigo>(engine, flotador.Brazos[0].ListaBrazo[1]);
  EXPECT_EQ(segmento->Hit(nave, segmento->x, 5, segmento->y), 5);  // indestructible
  // One shot of power 2 uses up both of the joint's hits.
  articulacion->Hit(nave, articulacion->x, 2, articulacion->y);
  Tick(10);
  EXPECT_TRUE(flotador.Brazos[0].Perdido);
  EXPECT_TRUE(flotador.Brazos[0].ListaBrazo.empty());
  EXPECT_EQ(flotador.ParametroOnline1, TBase8::kBrazoPerdido);
  EXPECT_FALSE(flotador.Brazos[1].Perdido);
  EXPECT_EQ(CountOf<TPiezaBase>(), 7);
  // The arm's segments point at the target below the body.
  const auto* punta = ship::Resolve<TEnemigo>(engine, flotador.Brazos[1].ListaBrazo.back());
  EXPECT_GT(punta->y, flotador.y + flotador.height);
}

// The expected `PixelsPorToque` values fit 24 shrinkable pixels on a 48-pixel body spread over its
// hits: 24 / 6 = 4, 0 hits gives 24, and -1 gives 24 / 32767. A 20-pixel body gives 0 and keeps
// its width when hit.
TEST_F(InstallationsTest, TheFloaterShrinksWithItsHitsAndAPictureSmallerThanTheMarginDoesNot) {
  struct Case {
    int nhits;
    int lado;  // the body picture
    double porToque;
  };
  const Case cases[] = {{6, 48, 4}, {0, 48, 24}, {-1, 48, 24.0 / 32767}, {6, 20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nhits * 100 + c.lado);
    ship::TJugador& nave = LocalShip(100, 100);  // each case clears the field
    Base(8, 'D').NHits = c.nhits;
    // Adds "Base_08A" with this case's side before the factory makes the subtype-D floater.
    mapa->DXImageListEnemigos->add("Base_08A", ship::testing::SolidStrip(c.lado, c.lado, 2), {c.lado, c.lado});
    auto& flotador = *dynamic_cast<TBase8*>(Evento(8, 400, 200, "D"));  // no arms
    EXPECT_DOUBLE_EQ(flotador.PixelsPorToque, c.porToque);
    // Only counts above 1 leave the floater alive after one hit, so only those can be checked for
    // shrinking. For example, 6 hits on 48 pixels gives `lrint(48 - 4)` = 44.
    if (c.nhits > 1) {
      Golpe(flotador, nave);
      Tick(10);
      EXPECT_EQ(flotador.width, std::lrint(c.lado - c.porToque));
    }
    engine.clear();
  }
}

// The arm reaches up-left towards the ship within 600 ms, with 5 list entries, 4 of them
// `TPiezaBase` pieces. `Matar` makes 5 explosions; `kill` makes none. In both cases every piece is
// gone after one more tick.
TEST_F(InstallationsTest, ArmsFollowTheirShipAndExplodeOnlyWhenTheInstallationDiesInPlay) {
  for (const bool enJuego : {true, false}) {
    SCOPED_TRACE(enJuego);
    LocalShip(100, 100);
    auto& brazo = *dynamic_cast<TBase9*>(Evento(9, 400, 300));
    brazo.Velocidad = 0.1;
    Run(60, 10);
    ASSERT_EQ(brazo.ListaBrazo.size(), 5u);
    EXPECT_EQ(CountOf<TPiezaBase>(), 4);
    const auto* punta = ship::Resolve<TEnemigo>(engine, brazo.ListaBrazo.back());
    EXPECT_LT(punta->x, 400);  // reaching for the ship
    EXPECT_LT(punta->y, 300);
    if (enJuego) {
      brazo.Matar();
      EXPECT_EQ(CountOf<ship::TExplosion>(), 5);
    } else {
      // Used for the case where the stage itself goes away, in contrast to `Matar`, the in-play
      // death.
      brazo.kill();  // the stage goes: no explosion may be made while sprites are freed
    }
    Tick(10);
    EXPECT_EQ(CountOf<TPiezaBase>(), 0);
    EXPECT_EQ(CountOf<ship::TExplosion>(), enJuego ? 5 : 0);
    engine.clear();
  }
}

// The sweep's target `YSigo` ranges 200 pixels either side of `YCentro()`, within 6 pixels. The
// arm has 8 pieces, and the first piece's right edge touches the installation's `x`.
TEST_F(InstallationsTest, TheSweepingArmTurnsTwoHundredPixelsFromItsCentre) {
  // A single scripted draw, so the sweep's start is fixed.
  azar.script = {240};  // where the sweep starts
  auto& brazo = *dynamic_cast<TBase10*>(Evento(10, 400, 200));
  brazo.Velocidad = 0.5;
  // Both members of the pair are `YSigo`, so the lowest and highest values seen during the run
  // come from the same value.
  const auto [menor, mayor] = Recorrido(400, 10, [&] { return std::pair{brazo.YSigo, brazo.YSigo}; });
  EXPECT_NEAR(menor, brazo.YCentro() - 200, 6);
  EXPECT_NEAR(mayor, brazo.YCentro() + 200, 6);
  EXPECT_EQ(brazo.ListaBrazo.size(), 8u);
  const auto* primera = ship::Resolve<TEnemigo>(engine, brazo.ListaBrazo[0]);
  EXPECT_DOUBLE_EQ(primera->x + primera->width, brazo.x);
}

// With draw 0, the nest stays on frame 0 with no flies for 3200 ms. On its second move after that,
// it releases four flies heading upwards at the ship. Their horizontal steps spread from -0.15 to
// 0.15, and exactly one carries a capsule. The nest then shows frame 1.
TEST_F(InstallationsTest, TheNestReleasesFourFliesAlreadyDartingOutOfItsEggs) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& nido = *dynamic_cast<TBase13*>(Evento(13, 400, 300));
  azar.script = {0};  // waits 3200 ms
  Run(320, 10);
  EXPECT_EQ(CountOf<TEnemigo23>(), 0);
  EXPECT_EQ(nido.frame(), 0);
  // The second move fires; the first fly carries a capsule, each draws its dart's time.
  azar.script = {0, 4, 0, 1, 1, 1, 1, 1, 1, 1};
  Run(2, 10);
  const std::vector<TEnemigo23*> moscas = Todos<TEnemigo23>();
  ASSERT_EQ(moscas.size(), 4u);
  std::vector<double> xx;
  for (TEnemigo23* mosca : moscas) {
    xx.push_back(mosca->XX);
    EXPECT_LT(mosca->YY, 0);  // upwards out of a nest on the ground
    EXPECT_EQ(mosca->Seguido(), &nave);
  }
  // The flies are sorted by `XX`, so the outermost two can be checked regardless of their order of
  // creation.
  std::sort(xx.begin(), xx.end());
  EXPECT_NEAR(xx[0], -0.15, 0.01);
  EXPECT_NEAR(xx[3], 0.15, 0.01);
  EXPECT_EQ(std::count_if(moscas.begin(), moscas.end(), [](const TEnemigo23* m) { return m->DaCapsula == 1; }),
            1);
  EXPECT_EQ(nido.frame(), 1);  // an egg every 3200 ms
}

// The portal, made with parameters 3 and 50, keeps its glow hidden at first and is in phase 2 by
// 610 ms. After 2600 ms more, six orbiters carrying `Parametro1` 3 exist and it is back in phase
// 1. A power-2 shot leaves a frame-4 wreck with the glow hidden, and one more shot only adds the
// second explosion. 1500 points are expected.
TEST_F(InstallationsTest, ThePortalReleasesSixOrbitersWithItsGlowThenRestsAndDiesAsAWreck) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& portal = *dynamic_cast<TBase14*>(Evento(14, 400, 300, "A", 3, 50));
  Tick(10);
  EXPECT_FALSE(engine.get(portal.SpriteSaliendo)->visible);
  Run(60, 10);
  EXPECT_EQ(portal.Paso, 2);
  Run(260, 10);
  EXPECT_EQ(CountOf<TEnemigo27>(), 6);
  EXPECT_EQ(portal.Paso, 1);
  for (const TEnemigo27* orbita : Todos<TEnemigo27>()) EXPECT_EQ(orbita->Parametro1, 3);
  Golpe(portal, nave, 2);
  Tick(10);
  EXPECT_FALSE(portal.dead());
  EXPECT_EQ(portal.frame(), 4);
  EXPECT_FALSE(engine.get(portal.SpriteSaliendo)->visible);
  Golpe(portal, nave);  // a shot on the wreck only blows it up again
  EXPECT_EQ(CountOf<ship::TExplosion>(), 2);
  EXPECT_EQ(nave.Puntos, 1500);
}

// The arithmetic uses the type-2 picture's 40-pixel height.
TEST_F(InstallationsTest, TheConveyorWrapsAroundTheViewOfItsShip) {
  ship::TJugador& nave = LocalShip(100, 100);
  nave.YScroll = 0;
  auto& cinta = *dynamic_cast<TBase2*>(Evento(2, 400, 470));
  cinta.Velocidad = 0.5;
  // Going down, `470 + 0.5 × 70 = 505`, which is past the 480-pixel view, so the conveyor
  // reappears at `-height`.
  Run(7, 10);  // 505 is below the view
  EXPECT_DOUBLE_EQ(cinta.y, -cinta.height);
  cinta.Velocidad = -0.5;
  // Going up, one tick at -0.5 moves it 5 pixels: `-40 - 19 - 5 = -64`. It is then placed back at
  // the bottom, at 480.
  cinta.y = -cinta.height - 19;
  Tick(10);  // 64 above the view top
  EXPECT_DOUBLE_EQ(cinta.y, 480);
}

// At 1 pixel per ms, the elevator's span over 2000 ms reaches from 0 to 480 within 11 pixels. It
// runs 4 animation frames, and after a power-2 shot it stays as a wreck on frame 7, the last of
// its 8.
TEST_F(InstallationsTest, TheElevatorRidesUpAndDownWithinItsShipsScreenAndStaysAsAWreck) {
  ship::TJugador& nave = LocalShip(100, 100);
  Base(15).AnimSpeed = 1 / 50.0;
  auto& ascensor = *dynamic_cast<TBase15*>(Evento(15, 400, 200));
  ascensor.Velocidad = 1;
  const auto [menor, mayor] =
      Recorrido(200, 10, [&] { return std::pair{ascensor.y, ascensor.y + ascensor.height}; });
  EXPECT_NEAR(menor, 0, 11);
  EXPECT_NEAR(mayor, 480, 11);
  EXPECT_EQ(ascensor.animCount, 4);
  Golpe(ascensor, nave, 2);
  Run(200, 10);
  EXPECT_FALSE(ascensor.dead());
  EXPECT_EQ(ascensor.frame(), 7);
}

// The shutter starts on frame 4 and drops one frame every 16 ms, to frame 1 after 68 ms and frame
// 0 after 85 ms, where it stays. The pulse reaches its last frame, 5, within 60 ms, holds it
// through the next 90 ms, and leaves it within 30 ms more.
TEST_F(InstallationsTest, TheShutterClosesAFrameAtATimeAndThePulseRestsOnItsLastFrame) {
  auto& persiana = *dynamic_cast<TBase11*>(Evento(11, 400, 300));
  persiana.Velocidad = 100 / 256.0;  // a frame every 16 ms
  EXPECT_EQ(persiana.frame(), 4);
  Run(4, 17);
  EXPECT_EQ(persiana.frame(), 1);
  Tick(17);
  EXPECT_EQ(persiana.frame(), 0);
  Run(4, 17);
  EXPECT_EQ(persiana.frame(), 0);
  // Clears the shutter so the pulse's frames are read alone.
  engine.clear();
  Base(5).AnimSpeed = 1 / 10.0;
  auto& pulso = *dynamic_cast<TBase5*>(Evento(5, 400, 300));
  pulso.Velocidad = 1 / 256.0;  // rests 100 ms
  Run(6, 10);
  EXPECT_EQ(pulso.frame(), 5);
  Run(9, 10);
  EXPECT_EQ(pulso.frame(), 5);
  Run(3, 10);
  EXPECT_LT(pulso.frame(), 5);
}

// Each case sets the subtype's hits and fires a power-10 shot, which returns the hit count. A then
// gives four B children with 4 hits each, and C with 1 hit gives four D children that still stand
// 1. D and H split into nothing. Children carry the capsule, moving left when they share the
// parent's left edge and right when they share its right edge, two each way.
TEST_F(InstallationsTest, BubblesSplitIntoFourOfTheNextLetterWithHalfTheirHits) {
  struct Case {
    const char* subtipo;
    int nhits;
    int hijas;
    const char* letra;
    int aguante;
  };
  const Case cases[] = {{"A", 8, 4, "B", 4}, {"C", 1, 4, "D", 1}, {"D", 4, 0, "", 0}, {"H", 2, 0, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtipo);
    ship::TJugador& nave = LocalShip(100, 100);
    Base(17, c.subtipo[0]).NHits = c.nhits;
    auto& burbuja = *dynamic_cast<TBase17*>(Evento(17, 300, 200, c.subtipo));
    burbuja.DaCapsula = 1;
    burbuja.VelX = -0.5;
    burbuja.VelY = 0.25;
    EXPECT_EQ(Golpe(burbuja, nave, 10), c.nhits);
    std::vector<TBase17*> hijas;
    for (TBase17* b : Todos<TBase17>()) {
      if (b != &burbuja) hijas.push_back(b);
    }
    ASSERT_EQ(static_cast<int>(hijas.size()), c.hijas);
    EXPECT_EQ(sound.Count("BurbujaRota"), c.hijas > 0 ? 1 : 0);
    // With children, the parent gives no capsule itself; without them it gives one.
    EXPECT_EQ(Capsulas(), c.hijas > 0 ? 0 : 1);  // the children carry it on
    int izquierda = 0;
    for (const TBase17* hija : hijas) {
      EXPECT_EQ(hija->SubTipoEnemigo, c.letra);
      EXPECT_EQ(hija->AguanteToques, c.aguante);
      EXPECT_EQ(hija->DaCapsula, 1);
      EXPECT_NE(hija->IDEnemigo, burbuja.IDEnemigo);
      // A child counts as right-hand when its right edge matches the parent's. Only these get
      // `VelX` 0.5.
      const bool aLaDerecha = hija->x + hija->width == burbuja.x + burbuja.width;
      EXPECT_DOUBLE_EQ(hija->VelX, aLaDerecha ? 0.5 : -0.5);
      izquierda += hija->x == burbuja.x ? 1 : 0;
    }
    EXPECT_EQ(izquierda, c.hijas / 2);
    engine.clear();
    // Clears the played sounds so the next case's "BurbujaRota" count starts from zero.
    sound.played.clear();
  }
}

// A wall stands from x 200 to 220, and the bubble starts at 240 moving left. After 100 ms its
// `VelX` is positive, and for 1000 ms more it stays within 10 pixels of the screen's top and
// bottom.
TEST_F(InstallationsTest, ABubbleBouncesOffTheScreenAndTheScenery) {
  Block(200, 0, 20, 480);
  auto& burbuja = *dynamic_cast<TBase17*>(Evento(17, 240, 200));
  burbuja.Velocidad = 1;
  burbuja.VelX = -0.5;
  burbuja.VelY = 0.5;
  Run(10, 10);
  EXPECT_GT(burbuja.VelX, 0);  // off the wall
  Run(100, 10);
  EXPECT_GE(burbuja.y, -10);
  EXPECT_LE(burbuja.y + burbuja.height, 490);
  EXPECT_FALSE(burbuja.dead());
}

// `animStart / 2` is the damage stage, since each stage takes two of the 8 frames. With 8 hits,
// stages change after hits 2, 4 and 6: three "ColumnaRota" and four "ColumnaToque" sounds. With 2
// hits the piece stands 4, and every hit advances a stage.
TEST_F(InstallationsTest, AColumnPieceCracksEveryQuarterOfItsHitsAndFewerThanFourCountAsFour) {
  struct Case {
    int nhits;
    int aguante;
    std::vector<int> etapas;  // animation start after each hit of 1
  };
  const Case cases[] = {{8, 8, {0, 1, 1, 2, 2, 3, 3}}, {2, 4, {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nhits);
    ship::TJugador& nave = LocalShip(100, 100);
    Base(18).NHits = c.nhits;
    // Gives type 18 an 8-frame strip in place of the fixture's 4 frames, so four stages of two
    // frames fit.
    mapa->DXImageListEnemigos->add("Base_18A", ship::testing::SolidStrip(kLadoBase, kLadoBase, 8), {kLadoBase, kLadoBase});
    auto& columna = *dynamic_cast<TBase18*>(Evento(18, 300, 200));
    EXPECT_EQ(columna.AguanteToques, c.aguante);
    EXPECT_EQ(columna.animCount, 2);
    std::vector<int> etapas;
    for (std::size_t k = 0; k < c.etapas.size(); ++k) {
      Golpe(columna, nave);
      etapas.push_back(columna.animStart / 2);
    }
    EXPECT_EQ(etapas, c.etapas);
    const int cambios = c.etapas.back();
    EXPECT_EQ(sound.Count("ColumnaRota"), cambios);
    EXPECT_EQ(sound.Count("ColumnaToque"), static_cast<int>(c.etapas.size()) - cambios);
    EXPECT_FALSE(columna.HeMuerto);
    engine.clear();
    sound.played.clear();
  }
}

// The floor's top is at 400 and the ledge spans y 100 to 120. The lower column (bottom at 400)
// stands on the floor and the upper one hangs under the ledge. The block in the air falls to the
// floor, playing "ColumnaCae" once. Once the ledge is removed, the upper column lands on the lower
// one's top, at 360, and the sound plays a second time.
TEST_F(InstallationsTest, ColumnsHangFallOnceFreeAndStackOnEachOther) {
  Block(0, 400, 800, 40);                                          // the floor
  stage::TBRMObjetoMapa& techo = Block(250, 100, 100, 20);         // a ledge it hangs from
  auto& baja = *dynamic_cast<TBase18*>(Evento(18, 300, 360, "A", 5));    // on the floor
  auto& alta = *dynamic_cast<TBase18*>(Evento(18, 300, 120, "A", 5));    // under the ledge
  auto& bloque = *dynamic_cast<TBase19*>(Evento(19, 500, 200, "A", 5));  // in the air
  baja.Velocidad = alta.Velocidad = bloque.Velocidad = 0.5;

  Run(60, 10);
  EXPECT_DOUBLE_EQ(baja.y, 360);
  EXPECT_DOUBLE_EQ(alta.y, 120);
  EXPECT_FALSE(alta.Cayendo);
  EXPECT_EQ(bloque.y + bloque.height, 400);  // fell onto the floor
  EXPECT_EQ(sound.Count("ColumnaCae"), 1);
  // The ledge is both killed and taken out of the collision list, so the columns no longer find
  // it.
  techo.kill();
  capa->Lista(stage::toColision).Quitar(techo);
  Run(100, 10);
  EXPECT_DOUBLE_EQ(alta.y + alta.height, 360);  // on the lower piece
  EXPECT_FALSE(alta.Cayendo);
  EXPECT_EQ(sound.Count("ColumnaCae"), 2);
}

// Made directly rather than through `Evento`. After one 31 ms tick the body has 4 pieces. The
// head's centre is then recorded before each of 20 ticks, so piece 0 is checked against
// `camino[17]` and piece 3 against `camino[8]`.
TEST_F(InstallationsTest, TheSerpentsBodyFollowsTheHeadsPathAndItsLengthsAreBounded) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& serpiente = NuevoEnemigo<TBase16>(motor.World(), 7, 9, 200.0, 400.0, 2, 3, "A", std::uint16_t{0});
  serpiente.Velocidad = 0.2;
  Tick(31);
  ASSERT_EQ(serpiente.ListaCuerpo.size(), 4u);
  std::vector<std::pair<double, double>> camino;
  for (int t = 0; t < 20; ++t) {
    camino.emplace_back(serpiente.ScreenX() + serpiente.width / 2.0, serpiente.ScreenY() + serpiente.height / 2.0);
    Tick(31);
  }
  // Piece k stands where the head was 3 (k + 1) entries before.
  for (std::size_t k = 0; k < 4; ++k) {
    const platform::Sprite* pieza = engine.get(serpiente.ListaCuerpo[k]);
    const auto [cx, cy] = camino[camino.size() - 3 * (k + 1)];
    EXPECT_NEAR(pieza->x + pieza->width / 2.0, cx, 1e-6) << k;
    EXPECT_NEAR(pieza->y + pieza->height / 2.0, cy, 1e-6) << k;
  }
  // The head stands at depth 9, the first body piece at 8 and the last at 9.
  EXPECT_EQ(serpiente.z(), 9);
  EXPECT_EQ(engine.get(serpiente.ListaCuerpo[0])->z(), 8);
  EXPECT_EQ(engine.get(serpiente.ListaCuerpo[3])->z(), 9);
  (void)nave;
  engine.clear();
  // Parameters of a billion are held at `kMaxCuerpos` and `kMaxSeparacion`. After a tick, the body
  // list holds `kMaxCuerpos + 1` entries. Negative parameters are held at 0.
  auto& enorme = *dynamic_cast<TBase16*>(Evento(16, 400, 200, "A", 1000000000, 1000000000));
  EXPECT_EQ(enorme.NumCuerpos, TBase16::kMaxCuerpos);
  EXPECT_EQ(enorme.Separacion, TBase16::kMaxSeparacion);
  Tick(10);
  EXPECT_EQ(enorme.ListaCuerpo.size(), static_cast<std::size_t>(TBase16::kMaxCuerpos + 1));
  auto& negativa = *dynamic_cast<TBase16*>(Evento(16, 400, 200, "A", -5, -5));
  EXPECT_EQ(negativa.NumCuerpos, 0);
  EXPECT_EQ(negativa.Separacion, 0);
}

// Standing still, one tick turns the heading from 270 to 270.8, towards the ship up-left. From
// 100, with the turn counter past 400 in direction -1, two ticks give `100 - 0.8 + 1.2` = 100.4.
TEST_F(InstallationsTest, TheSerpentTurnsTowardsItsShipAndUnwindsALongTurn) {
  ship::TJugador& nave = LocalShip(100, 100);
  auto& serpiente = *dynamic_cast<TBase16*>(Evento(16, 400, 300, "A", 2, 2));
  serpiente.Velocidad = 0;
  Tick(10);
  EXPECT_NEAR(serpiente.Angulo, 270 + 0.8, 1e-9);  // from straight down round towards the ship up-left
  serpiente.Angulo = 100;
  serpiente.ContadorDireccion = 401;
  serpiente.UltimaDireccion = -1;
  Tick(10);  // after more than 400 moves one way it turns the other way
  Tick(10);
  EXPECT_NEAR(serpiente.Angulo, 100 - 0.8 + 1.2, 1e-9);
  (void)nave;
}

// For each type, a host copy is prepared and ticked while connected as the server. The last frame
// it sends must be 12 bytes long; its bytes 10 and 11 are fed to a client copy made at the same
// place. After one more tick, the two copies must agree by the case's test. Angles and sweep
// targets are allowed to differ slightly, since they travel as single bytes.
TEST_F(InstallationsTest, TheValuesTheHostPublishesSetTheClientsCopy) {
  struct Case {
    int tipo;
    const char* subtipo;
    std::function<void(TBase&)> preparar;                   // the host's state before its move
    std::function<bool(const TBase&, const TBase&)> igual;  // host and client agree
  };
  const Case cases[] = {
      {4, "A",
       [this](TBase& b) {
         azar.script = {1, 1, 1};  // it does not open more, fires no missile, and fires its beam
         auto& boca = dynamic_cast<TBase4&>(b);
         boca.BocaAbierta = 2000;
         boca.LagDisparos = 10000;
         boca.ProbabiDisparo = 2;
       },
       [](const TBase&, const TBase&) { return true; }},
      {6, "A", [](TBase& b) { dynamic_cast<TBase6&>(b).Pos = 2; },
       [](const TBase& h, const TBase& c) { return dynamic_cast<const TBase6&>(h).Pos == dynamic_cast<const TBase6&>(c).Pos; }},
      {7, "A", [](TBase& b) { dynamic_cast<TBase7&>(b).Pos = 2; b.Lag = 2100; },
       [](const TBase& h, const TBase& c) {
         // Besides `Pos`, the client's cannon must be open to damage.
         return dynamic_cast<const TBase7&>(h).Pos == dynamic_cast<const TBase7&>(c).Pos && c.PuedoMorir;
       }},
      {8, "C", [](TBase& b) { dynamic_cast<TBase8&>(b).Lag = 0; dynamic_cast<TBase8&>(b).Brazos[0].PuntoSigo = 300; },
       [](const TBase& h, const TBase& c) {
         return dynamic_cast<const TBase8&>(h).Brazos[0].PuntoSigo == dynamic_cast<const TBase8&>(c).Brazos[0].PuntoSigo;
       }},
      {10, "A", [](TBase& b) { dynamic_cast<TBase10&>(b).YSigo = 251; },
       [](const TBase& h, const TBase& c) {
         return std::abs(dynamic_cast<const TBase10&>(h).YSigo - dynamic_cast<const TBase10&>(c).YSigo) <= 1;
       }},
      {16, "A", [](TBase& b) { dynamic_cast<TBase16&>(b).Angulo = 123.4; },
       [](const TBase& h, const TBase& c) {
         return std::abs(dynamic_cast<const TBase16&>(h).Angulo - dynamic_cast<const TBase16&>(c).Angulo) < 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo);
    LocalShip(100, 100);
    messages.connected = true;
    messages.server = true;
    auto& host = dynamic_cast<TBase&>(*Evento(c.tipo, 400, 300, c.subtipo));
    Tick(10);
    c.preparar(host);
    // Clearing first makes `back()` the frame sent by the prepared move.
    online.tramas.clear();
    Tick(10);
    ASSERT_FALSE(online.tramas.empty());
    const std::vector<std::uint8_t>& trama = online.tramas.back().bytes;
    ASSERT_EQ(trama.size(), 12u);
    HacerCliente();
    auto& cliente = dynamic_cast<TBase&>(*Evento(c.tipo, 400, 300, c.subtipo));
    // Starts the client where the host stands, so comparisons that depend on position line up.
    cliente.x = host.x;
    cliente.y = host.y;
    Tick(10);
    cliente.RecibirValoresOnline(trama[10], trama[11]);
    Tick(10);
    EXPECT_TRUE(c.igual(host, cliente));
    if (c.tipo == 4) {
      // For the laser mouth, the first published value is 2, and the client's own beam brings the
      // laser count to two.
      EXPECT_EQ(trama[10], 2);
      EXPECT_EQ(CountOf<TDisparoEnemigo3>(), 2);  // the client fired its own copy
    }
    engine.clear();
    // `HacerCliente` leaves `server` false. Each case sets both flags again before making its
    // host.
    messages.connected = false;
  }
}

}  // namespace
}  // namespace vantrix::enemies

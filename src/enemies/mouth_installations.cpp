/*
 * Runs the installations that open a mouth to fire. MouthInstallation::Boca is the shared step:
 * when Decide() holds, a random roll adds open time. While time remains, the open frame shows, the
 * time counts down by e, and missiles may go out. Vulnerability follows whether the open frame is
 * showing. TBase3 only calls Boca. TBase4 adds a beam that clients replay through
 * AplicarValoresOnline. TBase6 wraps Boca in a hidden, rising, active and sinking cycle kept in
 * Pos and sent to clients as Pos + 1.
 */
#include "enemies/mouth_installations.h"

#include <algorithm>

#include "enemies/laser_shots.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "sound/sound.h"

namespace vantrix::enemies {

namespace {

// Each successful roll adds this much; rolls made while the mouth is open stack.
constexpr int kAperturaBoca = 1000;
constexpr int kCierreBoca = 300;
// Passed to Azar for each open step's missile roll.
constexpr int kAzarMisil = 8;
constexpr int kFrameRestos = 2;
constexpr int kFrameCerrada6 = 4;
constexpr int kFrameAbierta6 = 5;
// Ms between frames while TBase6 rises or sinks.
constexpr int kTiempoFrame6 = 500;

}  // namespace

MouthInstallation::MouthInstallation(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                                     std::string_view subtipo, std::uint16_t capsula, int tipo)
    : TBase(engine, world, id, subtipo, capsula, tipo, {}) {
  animSpeed = 0;
  animLooped = false;
  // The subtype letter sets both flags: B, D, F and H face right; C, D, G and H are upside down.
  ADerechas = SubtipoEn("BDFH");
  Bocabajo = SubtipoEn("CDGH");
  // Starts closed, so it cannot be hurt until the mouth first opens.
  PuedeMorirSi(false);
}

void MouthInstallation::Boca(int e, int cerrado, int abierto) {
  // Only the deciding side rolls and counts down; the vulnerability line below runs on every side,
  // from the frame shown.
  if (Decide()) {
    if (Azar(ProbabiDisparo)) BocaAbierta += kAperturaBoca;
    if (BocaAbierta > 0) {
      animPos = abierto;
      // Clamped at zero so that a long step cannot leave a negative count.
      BocaAbierta = std::max(BocaAbierta - e, 0);
      // With e = 16 and 1000 ms added, missile rolls happen in about the first 44 steps, while
      // more than 300 ms remain.
      if (BocaAbierta > kCierreBoca && Azar(kAzarMisil)) Misil();
    } else {
      animPos = cerrado;
    }
  }
  PuedeMorirSi(frame() == abierto);
}

void MouthInstallation::Misil() {
  ship::TJugador* nave = NaveCercana();
  if (nave == nullptr) return;
  Disparado();
  LanzarMisil(*nave, SinCeros());
}

void MouthInstallation::Matar() {
  // The base kill runs first, then the wreck frame. PuedoMorir is cleared so that further hits do
  // not count.
  TEnemigo::Matar();
  Restos();
}

void MouthInstallation::Restos() {
  animPos = kFrameRestos;
  BocaAbierta = 0;
  PuedoMorir = false;
}

TBase3::TBase3(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : MouthInstallation(engine, world, id, subtipo, capsula, 3) {}

void TBase3::Mover(int e) {
  // A dead one is held on its wreck frame on every move.
  if (HeMuerto) {
    Restos();
    return;
  }
  Boca(e, 0, 1);
}

TBase4::TBase4(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : MouthInstallation(engine, world, id, subtipo, capsula, 4) {}

void TBase4::Mover(int e) {
  if (HeMuerto) {
    Restos();
    return;
  }
  Boca(e, 0, 1);
  // A client replays the beam the host announced. DispararLaser is cleared either way, so one
  // announcement gives at most one beam.
  if (!Decide()) {
    if (DispararLaser) Laser();
    DispararLaser = false;
    return;
  }
  // The host fires only on open frame 1, after the shot wait, on a random roll. ParametroOnline1 =
  // 2 is what AplicarValoresOnline turns into DispararLaser on clients.
  if (frame() == 1 && LagDisparos > LagEntreDisparos && ProbabiDisparo > 0 &&
      world_.Random(ProbabiDisparo) == 1) {
    LagDisparos = 0;
    ParametroOnline1 = 2;
    Laser();
  }
}

void TBase4::AplicarValoresOnline(int valor1, int) {
  if (valor1 == 2) DispararLaser = true;
}

void TBase4::Laser() {
  const ship::TJugador* nave = NaveCercana();
  if (nave == nullptr) return;
  // The sound plays only when the mouth lies right of the nearest ship's XScroll. The beam rises
  // unless the installation is upside down.
  auto& laser = world_.Engine().create<TDisparoEnemigo3>(world_, XOrigen() > nave->XScroll, !Bocabajo,
                                                         kPotenciaLaser, kVelocidadLaser);
  ship::CentreOn(laser, XOrigen(), YOrigen());
  laser.SetPadre(*this);
}

TBase6::TBase6(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : MouthInstallation(engine, world, id, subtipo, capsula, 6) {
  // The smoke is a separate hidden sprite; an empty subtype falls back to 'A'.
  auto& humo = engine.create<TAdorno>(world.Mapa(), PrefijoAuxiliar(2), SubTipoEnemigo.empty() ? 'A' : SubTipoEnemigo[0]);
  humo.visible = false;
  Humo = humo.handle();
}

TBase6::~TBase6() {
  // The smoke sprite is killed with the skeleton if it still exists.
  if (platform::Sprite* humo = engine().get(Humo)) humo->kill();
}

void TBase6::Matar() {
  // A kill while already sinking is ignored, so TEnemigo::Matar runs once per cycle.
  if (Pos == 3) return;
  TEnemigo::Matar();
  Pos = 3;
  LagMovimiento = 0;
  BocaAbierta = 0;
  PuedoMorir = false;
}

void TBase6::Mover(int e) {
  // A death recorded elsewhere also starts the sink.
  if (HeMuerto && Pos != 3) Pos = 3;
  const int antes = Pos;
  if (Decide()) Paso(e);
  // Plays a sound on each frame change, except when the step began active (Pos 2). Rising and
  // sinking make the sound, but biting does not.
  if (antes != 2 && animPos != UltimoAnimPos) world_.ship.sound.ReproducirSonido("Esqueleto");
  UltimoAnimPos = animPos;
  PonerHumo(Pos == 1 || Pos == 3);
  PuedeMorirSi(Pos == 2 && frame() == kFrameAbierta6);
  // Sent as Pos + 1 because AplicarValoresOnline treats 0 as nothing to apply.
  ParametroOnline1 = Pos + 1;
}

void TBase6::Paso(int e) {
  switch (Pos) {
    case 0:
      animPos = 0;
      // Hidden until Lag passes Parametro1 × 1000.
      if (Lag > Parametro1 * 1000) {
        Pos = 1;
        animPos = 1;
        LagMovimiento = 0;
      }
      break;
    case 1:
      // Rising goes from frame 1 to kFrameCerrada6 in three steps of more than 500 ms each.
      if (LagMovimiento > kTiempoFrame6) {
        LagMovimiento = 0;
        animPos += 1;
        if (animPos >= kFrameCerrada6) Pos = 2;
      }
      break;
    case 2:
      Boca(e, kFrameCerrada6, kFrameAbierta6);
      break;
    // Sinking counts the frames down, and reaching frame 0 revives it. Lag restarts at 2000 −
    // Parametro1 × 1000: with Parametro1 = 3 it restarts at −1000 and must climb past 3000 before
    // the next rise.
    default:
      if (LagMovimiento > kTiempoFrame6) {
        LagMovimiento = 0;
        animPos -= 1;
        Lag = 2000 - Parametro1 * 1000;
        if (animPos <= 0) {
          animPos = 0;
          Pos = 0;
          HeMuerto = false;
          Toques = 0;
        }
      }
      break;
  }
}

void TBase6::AplicarValoresOnline(int valor1, int) {
  // The host sent Pos + 1; 0 leaves Pos unchanged.
  if (valor1 > 0) Pos = static_cast<std::int16_t>(valor1 - 1);
}

void TBase6::PonerHumo(bool visible) {
  platform::Sprite* humo = engine().get(Humo);
  if (humo == nullptr) return;
  humo->visible = visible;
  humo->setZ(z() + 1);
  humo->x = x;
  // Subtypes A, B, E and F hang the smoke from the bottom edge; the others use the top.
  humo->y = SubtipoEn("ABEF") ? y + height - humo->height : y;
}

}  // namespace vantrix::enemies

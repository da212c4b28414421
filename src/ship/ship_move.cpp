// The per-tick move of `TJugador`: flight, entering, the scenery test, the option trail, death and
// what follows it.
#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "ship/explosion.h"
#include "ship/flame.h"
#include "ship/laser_glow.h"
#include "ship/option.h"
#include "ship/player_ship.h"
#include "ship/shield.h"
#include "ship/ship_messages.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"
#include "stage/map_layer.h"

namespace vantrix::ship {

namespace {

using platform::kStateButton1;
using platform::kStateButton2;
using platform::kStateButton3;
using platform::kStateDown;
using platform::kStateLeft;
using platform::kStateRight;
using platform::kStateUp;

constexpr std::uint64_t kDirections = kStateUp | kStateDown | kStateLeft | kStateRight;
// Tilt counters stay within ±512 ms; ChooseFrame turns +512 into frame 512/128+5 = 9 and -512 into
// -512/128+4 = 0.
constexpr int kTiltLimit = 512;
constexpr int kFireInterval = 79;       // a volley every 80 ms at most
constexpr int kRemoteSilence = 120;     // a remote ship without a position this long slows down
// Applied on every tick past the silence, so a gliding remote ship keeps 0.8, then 0.64, then
// 0.512 of its speed.
constexpr double kRemoteSlowdown = 0.8;
// At Aceleracion 4, a 16 ms tick moves 4 × 0.1 × 16 = 6.4 pixels.
constexpr double kSpeedScale = 0.1;
constexpr int kDriftUntil = -2500;      // an entering ship drifts in until then
constexpr int kSampleInterval = 30;     // option trail
constexpr int kWeaponsRepeat = 5000;
constexpr int kRespawnAfter = 2000;
// Also counted on LagMuriendo, so the game ends by itself 11 s after the death unless button 1
// skips it.
constexpr int kGameOverWait = 11000;
constexpr int kSkipAfterVolley = 199;
constexpr int kFlameDrop = 11;
constexpr double kSceneryCutOff = 512;
constexpr std::int64_t kExtraLifeStep = 150000;

// Moves value toward target by at most step without passing it: Toward(100, 0, 16) is 84,
// Toward(10, 0, 16) is 0, Toward(-10, 0, 16) is 0.
int Toward(int value, int target, int step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

void TJugador::move(double moveCount) {
  // The tick is rounded to whole ms; HeDisparado and LagTrama grow even while the ship is out of a
  // stage.
  const int ms = static_cast<int>(std::lrint(moveCount));
  HeDisparado += ms;
  if (!Local) LagTrama += ms;
  if (Estado != shell::EstadoJuego::ejFase && Estado != shell::EstadoJuego::ejFinFase) return;
  // An invulnerable local ship with stage time left has any death undone here, before MoveDead
  // could explode it.
  if (Local && world_.settings.Invulnerable && world_.shell.TiempoRestante > 0 && LagMuriendo > 0) LagMuriendo = 0;
  const std::uint64_t states = Local ? world_.input() : 0;
  // Zero is alive and negative is entering, both handled by MoveAlive; 1 and above count up from a
  // death.
  if (LagMuriendo < 1) {
    MoveAlive(ms, states);
  } else {
    MoveDead(ms, states);
  }
}

void TJugador::MoveAlive(int ms, std::uint64_t states) {
  bool moved = MeHeMovido;
  if (Local) {
    moved = MoveLocal(ms, states);
  } else {
    MoveRemote(ms);
  }
  LagDisparos += ms;
  const bool wantsToFire = Local ? (states & kStateButton1) != 0 : TengoQueDisparar;
  if (LagDisparos > kFireInterval && wantsToFire) Fire();
  // Enter may bring LagMuriendo to 0 on this tick, which lets the scenery test below run on the
  // same tick.
  if (LagMuriendo < 0) Enter(ms, states);
  // A hit sets LagMuriendo to 1; the rest of this tick still runs and MoveDead explodes the ship
  // on the next.
  if (LagMuriendo == 0 && Local && world_.StageLoaded()) TestScenery();
  MoveOptions(ms, moved);
  RideScroll(*this);
  PlaceCompanions();
  if (Local || world_.messages.Soy_Servidor()) world_.messages.TramaPosicion(*this);
  if (Local) {
    LagUltTramaArma += ms;
    if (LagUltTramaArma > kWeaponsRepeat) TramaArmas(true);
  }
  animate(ms);
}

bool TJugador::MoveLocal(int ms, std::uint64_t states) {
  XScroll = std::trunc(-engine().x());
  YScroll = std::trunc(-engine().y());
  const bool steering = (states & kDirections) != 0;
  if (steering) {
    // Progressive acceleration ramps by ms/64 per tick, 0.25 for a 16 ms tick, capped at
    // Velocidad, and falls the same way to 0.
    Aceleracion = AceleracionProgresiva ? std::min(Aceleracion + ms / 64.0, Velocidad) : Velocidad;
  } else {
    Aceleracion = AceleracionProgresiva ? std::max(Aceleracion - ms / 64.0, 0.0) : 0.0;
  }
  MoveAlong(ms, states);
  MoveUpDown(ms, states);
  ChooseFrame(ms);
  // Button 2 acts only on the tick it goes from released to pressed, compared against the shell's
  // previous input states.
  if ((states & kStateButton2) != 0 && (world_.shell.EstadoAnterior & kStateButton2) == 0) TomarArma();
  animPos = Posicion;
  world_.hudScores.Puntos = std::max(world_.hudScores.Puntos, Puntos);
  world_.hudScores.PuntosFase = std::max(world_.hudScores.PuntosFase, PuntosFase);
  AwardExtraLife();
  return steering;
}

void TJugador::MoveAlong(int ms, std::uint64_t states) {
  const bool forward = (states & (InvertirDireccion ? kStateLeft : kStateRight)) != 0;
  const bool backward = (states & (InvertirDireccion ? kStateRight : kStateLeft)) != 0;
  const bool speedKey = (states & kStateButton3) != 0;
  const double step = Aceleracion * kSpeedScale * ms;
  // The forward limit scales with the logical width: at 720 it is 1.125 times kLimiteAdelante.
  const double limit = kLimiteAdelante * world_.settings.AnchoPantalla / 640.0;
  if (forward) {
    if (speedKey) {
      StepScrollSpeed(ms, +1);
    } else if (ScreenXOf(*this) < limit) {
      x += step;
      LagScroll = 0;
    }
    // The tilt grows whether or not the ship could move, so pushing against the screen edge still
    // widens the flame.
    ContadorPosicionX = std::min(ContadorPosicionX + ms, kTiltLimit);
  }
  if (backward) {
    if (speedKey) {
      StepScrollSpeed(ms, -1);
    } else if (ScreenXOf(*this) > 0) {
      x -= step;
      LagScroll = 0;
    }
    ContadorPosicionX = std::max(ContadorPosicionX - ms, -kTiltLimit);
  }
  if (!forward && !backward) ContadorPosicionX = Toward(ContadorPosicionX, 0, ms);
}

void TJugador::MoveUpDown(int ms, std::uint64_t states) {
  const bool up = (states & kStateUp) != 0;
  const bool down = (states & kStateDown) != 0;
  const double step = Aceleracion * kSpeedScale * ms;
  if (up) {
    if (ScreenYOf(*this) > kLimiteArriba) y -= step;
    ContadorPosicionY = std::min(ContadorPosicionY + ms, kTiltLimit);
  }
  if (down) {
    if (ScreenYOf(*this) < kLimiteAbajo) y += step;
    ContadorPosicionY = std::max(ContadorPosicionY - ms, -kTiltLimit);
  }
  if (!up && !down) ContadorPosicionY = Toward(ContadorPosicionY, 0, ms);
}

// A held speed key steps the scroll speed after a second, then every 300 ms.
void TJugador::StepScrollSpeed(int ms, int direction) {
  LagScroll += ms;
  // Moving the ship without the speed key zeroes LagScroll in MoveAlong, so the one-second wait
  // starts over; the speed clamps to 1..16.
  if (LagScroll <= 999) return;
  LagScroll = 700;
  VelocidadScroll = static_cast<std::int16_t>(std::clamp(VelocidadScroll + direction, 1, 16));
}

// Frames 0 (full dive) to 9 (full climb); level flight blinks between 4 and 5.
void TJugador::ChooseFrame(int ms) {
  // LagPosicion cycles through 1024 ms, so level flight shows frame 4 for 512 ms and frame 5 for
  // the next 512.
  LagPosicion = (LagPosicion + ms) % 1024;
  if (ContadorPosicionY >= -63 && ContadorPosicionY <= 63) {
    Posicion = LagPosicion > 511 ? 5 : 4;
  } else if (ContadorPosicionY > 63) {
    // Integer division truncates toward zero: a tilt of 200 gives 200/128+5 = 6 and, below, -200
    // gives -1+4 = 3; ±64 lands on 5 or 4 like level flight.
    Posicion = static_cast<std::int16_t>(ContadorPosicionY / 128 + 5);
  } else {
    Posicion = static_cast<std::int16_t>(ContadorPosicionY / 128 + 4);
  }
  PosicionLlama = static_cast<std::int16_t>(ContadorPosicionX / 16);
}

void TJugador::AwardExtraLife() {
  // One life per tick at most: a score that jumps past two thresholds gets the second life on the
  // next tick.
  if (Puntos < nextExtraLife_) return;
  ++Vidas;
  nextExtraLife_ += kExtraLifeStep;
  world_.sound.ReproducirSonido("Vida");
}

void TJugador::MoveRemote(int ms) {
  x += IncX * ms;
  y += IncY * ms;
  if (LagTrama > kRemoteSilence) {
    IncX *= kRemoteSlowdown;
    IncY *= kRemoteSlowdown;
  }
}

void TJugador::Enter(int ms, std::uint64_t states) {
  // Holding left while the ship's screen x is at least 0 stops the drift.
  const bool holdsBack = (states & kStateLeft) != 0 && ScreenXOf(*this) >= 0;
  if (Local && LagMuriendo < kDriftUntil && !holdsBack) x += Velocidad * kSpeedScale * ms;
  LagMuriendo += ms;
  if (LagMuriendo < 0) return;
  LagMuriendo = 0;
  drawMode = platform::DrawMode::Plain;
  alpha = 255;
  if (auto* flame = Llama()) {
    flame->drawMode = LightMode(world_);
    flame->alpha = 255;
  }
}

void TJugador::TestScenery() {
  stage::CapaMapa& layer = *world_.stage.capa;
  if (TouchesScenery(layer.ListaBarreras(), true) || TouchesScenery(layer.ListaColision(), false)) {
    LagMuriendo = 1;
  }
}

bool TJugador::TouchesScenery(const stage::ListaObjetosMapa& list, bool barriers) {
  for (std::size_t i = 0; i < list.Size(); ++i) {
    stage::TBRMObjetoMapa* object = list.Objeto(i);
    if (object == nullptr) continue;
    if (object->Plano == 0 && object->x > x + kSceneryCutOff) break;
    if (barriers && object->Roto()) continue;  // a broken regenerating barrier lets ships through
    if (ComprobarColision(*object)) return true;
  }
  return false;
}

void TJugador::MoveOptions(int ms, bool moved) {
  LagOptions += ms;
  if (LagOptions < kSampleInterval) {
    for (std::size_t i = 0; i < ListaOptions.size(); ++i) {
      if (TOption* option = Option(i)) {
        RideScroll(*option);
        option->PlaceGlow(i == 0 ? TOption::kNoseGlowInset : TOption::kGlowInset);
      }
    }
    return;
  }
  // Subtracting keeps the remainder, so a 40 ms tick samples once and leaves 10 ms; outside ejFase
  // the trail advances even when the ship does not steer.
  LagOptions -= kSampleInterval;
  SampleTrail(moved || world_.shell.EstadoJuego != shell::EstadoJuego::ejFase);
}

// Option 0 goes to the nose and its screen position becomes the new sample; each option behind takes
// the sample from the one before and hands on the oldest of its own.
void TJugador::SampleTrail(bool advance) {
  TOption* nose = Option(0);
  if (nose == nullptr) return;
  nose->x = x + width - nose->width;
  nose->y = YCentro() - nose->height / 2.0;
  nose->PlaceGlow(TOption::kNoseGlowInset);
  TrailPoint sample = nose->ScreenPoint();
  nose->ListaCordenadas.assign(1, sample);
  for (std::size_t i = 1; i < ListaOptions.size(); ++i) {
    TOption* option = Option(i);
    if (option == nullptr) continue;
    if (advance) {
      // Pushing one point and popping one keeps each option's queue length, which is its delay
      // behind the option before it.
      option->ListaCordenadas.push_back(sample);
      sample = option->ListaCordenadas.front();
      option->ListaCordenadas.pop_front();
      option->PlaceAt(sample);
    } else {
      RideScroll(*option);
    }
    option->PlaceGlow(TOption::kGlowInset);
  }
}

void TJugador::PlaceCompanions() {
  if (auto* flame = Llama()) {
    // Only a local ship sets the flame width, where scroll speed 3 and flame tilt 8 give 20; a
    // remote one takes it from its position message.
    if (Local) flame->SetFlameWidth(VelocidadScroll * 4 + PosicionLlama);
    flame->x = x - flame->width;
    flame->y = y + kFlameDrop;
  }
  if (auto* shield = Shield1()) {
    shield->x = x + 42;
    shield->y = y - 9;
    shield->ShowStrength(EstadoShield);
  }
  if (auto* shield = Shield2()) {
    shield->x = x - 35;
    shield->y = y - 8;
    shield->ShowStrength(EstadoShield);
  }
}

void TJugador::MoveDead(int ms, std::uint64_t states) {
  // LagMuriendo is 1 only on the first dying tick, so the explosion happens once before the count
  // moves on.
  if (LagMuriendo == 1) Explode();
  LagMuriendo += ms;
  if (Local && LagMuriendo > kRespawnAfter) {
    if (Vidas >= 1) {
      Respawn();
    } else {
      // Setting Vidas to -1 below makes this block run once: the game-over music and the reset of
      // PosArma and x.
      if (Vidas == 0) {
        world_.sound.ProximaMusica("GameOver", 0, 500);
        world_.sound.DetenerMusica(500);
        Vidas = -1;
        PosArma = 0;
        x = 0;
      }
      const bool skip = (states & kStateButton1) != 0 && LagDisparos > kSkipAfterVolley;
      if (LagMuriendo > kGameOverWait || skip) EndGame();
    }
  }
  if (Local || world_.messages.Soy_Servidor()) world_.messages.TramaPosicion(*this);
}

void TJugador::Explode() {
  MostrarJugador(false);
  RemoveOptions(true);
  TExplosion::Create(world_, TExplosion::kDeath, XCentro(), YCentro());
}

void TJugador::Respawn() {
  --Vidas;
  world_.sound.ReproducirSonido("Resucitar");
  ReiniciarJugador(true, false);
}

void TJugador::EndGame() {
  world_.shell.EstadoJuego = shell::EstadoJuego::ejPasarChat;
  HeAcabado = true;
  EstFinNivel = TEstadoFinNivel::efnFallado;
  ReiniciarJugador(true, true);
}

}  // namespace vantrix::ship

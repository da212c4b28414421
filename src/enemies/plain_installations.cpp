/*
 * Moves the installations that only animate or glide, acting only when Decide() holds, apart from
 * TBase15's death handling. TBase5 plays its frames, holds the last, and restarts after a rest
 * scaled by Velocidad. TBase11 steps its shutter down one frame at a time from the last. TBase12
 * starts on a random frame and never moves. TBase15 shows the first half of its frames while alive
 * and slides up and down within the view. On death it switches once to the second half.
 */
#include "enemies/plain_installations.h"

#include <algorithm>

namespace vantrix::enemies {

namespace {

// TBase5's rest: with Velocidad 0.01, the last frame holds until Lag passes 256.
constexpr double kReposoPulso = 25600;
constexpr int kPasoPersiana = 16;

}  // namespace

TBase5::TBase5(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 5, {.puntosMuerte = 0, .explosionToque = 5}),
      VelocidadAnimacion(animSpeed) {}

void TBase5::Mover(int) {
  // With fewer than two frames there is nothing to pulse.
  if (!Decide() || animCount < 2) return;
  const int ultimo = animCount - 1;
  // Once looping reaches the second-to-last frame, Lag restarts and looping stops, so the
  // animation stops on the last frame.
  if (frame() >= ultimo - 1 && animLooped) {
    Lag = 0;
    animLooped = false;  // holds on the last frame
  } else if (frame() == ultimo && Lag > Velocidad * kReposoPulso) {
    animPos = 0;
    animLooped = true;
    animSpeed = VelocidadAnimacion;
  }
}

TBase11::TBase11(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 11, {.puntosMuerte = 0, .explosionToque = 5}) {
  animSpeed = 0;
  animLooped = false;
  animPos = std::max(animCount - 1, 0);
}

void TBase11::Mover(int) {
  if (!Decide()) return;
  // Each frame waits (101 − Velocidad × 256) × 16: with Velocidad 0.25 that is 37 × 16 = 592.
  if (animPos > 0 && Lag >= (101 - Velocidad * 256) * kPasoPersiana) {
    animPos -= 1;
    Lag = 0;
  }
}

TBase12::TBase12(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 12, {.puntosMuerte = 1000, .muereEnMove = true}) {
  animPos = world.Random(std::max(animCount, 1));
}

TBase15::TBase15(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 15,
            {.puntosToque = 100, .puntosMuerte = 2000, .lagEntreDisparos = 200}) {
  animCount = std::max(Frames() / 2, 1);
  animLooped = animLooped && animCount > 1;
}

void TBase15::Mover(int e) {
  if (HeMuerto) {
    if (PrimeraVezMuerto) {
      PrimeraVezMuerto = false;
      animStart = std::max(Frames() / 2, 0);
      animCount = std::max(Frames() - animStart, 1);
      animPos = 0;
      animLooped = false;
      // With no animation speed it jumps straight to the wreck's last frame.
      if (animSpeed == 0) animPos = animCount - 1;
    }
    return;
  }
  if (!Decide()) return;
  const ship::TJugador* nave = NaveMasCercana();
  const double yScroll = YScrollDe(nave);
  // When taller than the view, it turns before an edge enters the view; when shorter, it turns as
  // an edge reaches the view's edge.
  const bool alto = height > kAltoPantalla;
  if (PrimeraPasada) {
    PrimeraPasada = false;
    Subiendo = true;
  }
  if (Subiendo) {
    y -= e * Velocidad;
    if (y < (alto ? yScroll + kAltoPantalla - height : yScroll)) Subiendo = false;
  } else {
    y += e * Velocidad;
    if (alto ? y > yScroll : y + height > yScroll + kAltoPantalla) Subiendo = true;
  }
}

}  // namespace vantrix::enemies

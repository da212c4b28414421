/*
 * A bouncing bubble enemy. Preparar turns the event's temporaries into a velocity. Mover steps the
 * bubble, lets it leave once it is far left of the screen, and reflects it off the screen edges
 * and the scenery. Hit recognises a killing hit before TBase handles it, so Reventar can spawn
 * four smaller children at the corners while the parent still holds its position.
 */
#include "enemies/bubble_installation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sound/sound.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

TBase17::TBase17(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 17,
            {.puntosToque = 100, .explosionMuerte = 1, .lagEntreDisparos = 2000}) {}

void TBase17::Preparar(const stage::TBRMEvento& evento) {
  // With both temporaries at 0, VelX = -60/256 ≈ -0.23 and VelY = 50/128 ≈ 0.39, so the bubble
  // starts moving left and down.
  VelX = (-evento.Temporal1 - 60) / 256.0;
  VelY = (evento.Temporal2 + 50) / 128.0;
}

void TBase17::Mover(int e) {
  x += e * Velocidad * VelX;
  y += e * Velocidad * VelY;
  // With a width of 32, it leaves once ScreenX drops below -64; the return skips the bounces.
  if (ScreenX() < -2.0 * width) {
    Salir();
    return;
  }
  // Taking abs sends the bubble inward even while it still overlaps the edge on the next move, so
  // it cannot flip back and forth there.
  if (ScreenX() + width > world_.AnchoPantalla()) VelX = -std::abs(VelX);
  if (ScreenX() < 0) VelX = std::abs(VelX);
  if (ScreenY() + height > kAltoPantalla) VelY = -std::abs(VelY);
  if (ScreenY() < 0) VelY = std::abs(VelY);
  // The scenery is probed at the leading side on the centre line, and the velocity is negated.
  if (TocaObstaculo(VelX < 0 ? x : x + width, YCentro())) VelX = -VelX;
  if (TocaObstaculo(XCentro(), VelY < 0 ? y : y + height)) VelY = -VelY;
}

std::int16_t TBase17::Hit(ship::TJugador& jugador, double X, std::int16_t Potencia, double Y) {
  // Explotando keeps a bubble from bursting twice; the burst runs before TBase::Hit applies the
  // hit.
  if (PuedoMorir && !HeMuerto && !dead() && !Explotando && Toques + Potencia >= AguanteToques && EnCaja(X, Y)) {
    Explotando = true;
    Reventar();
  }
  return TBase::Hit(jugador, X, Potencia, Y);
}

void TBase17::Reventar() {
  const char letra = SubTipoEnemigo.empty() ? 'A' : SubTipoEnemigo[0];
  // An empty subtype counts as 'A'. D and H are the smallest sizes, and letters outside A..H never
  // burst.
  if (letra == 'D' || letra == 'H' || letra < 'A' || letra > 'H') return;
  world_.ship.sound.ReproducirSonido("BurbujaRota");
  // The child is the next letter, so 'B' gives four 'C'.
  const std::string hija(1, static_cast<char>(letra + 1));
  for (int k = 0; k < kHijas; ++k) {
    // k = 0..3 are top-left, top-right, bottom-left and bottom-right; the right and bottom
    // children flip their horizontal and vertical speed, so they spread apart.
    const bool derecha = k % 2 == 1;
    const bool abajo = k >= 2;
    auto& burbuja = SoltarEnemigo<TBase17>(world_, Decide(), hija, DaCapsula);
    burbuja.x = derecha ? x + width - burbuja.width : x;
    burbuja.y = abajo ? y + height - burbuja.height : y;
    burbuja.setZ(z());
    burbuja.VelX = derecha ? -VelX : VelX;
    burbuja.VelY = abajo ? -VelY : VelY;
    burbuja.Velocidad = Velocidad;
    burbuja.ProbabiDisparo = ProbabiDisparo;
    burbuja.SeguirA(Seguido());
    burbuja.Parametro0 = Parametro0;
    burbuja.Parametro1 = Parametro1;
    burbuja.Parametro2 = Parametro2;
    burbuja.Grupo = 0;
    // Half the parent's hits, at least 1: 5 gives 2, and 1 gives max(0, 1) = 1.
    burbuja.AguanteToques = static_cast<std::int16_t>(std::max(AguanteToques / 2, 1));
  }
  // The children were created with the parent's DaCapsula; the parent's is zeroed afterwards.
  DaCapsula = 0;
}

}  // namespace vantrix::enemies

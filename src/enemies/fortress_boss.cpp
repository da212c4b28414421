/*
 * Runs the fortress boss through six support sprites that it owns by handle in 1-based arrays,
 * with index 0 unused. Preparar creates the supports once. Each tick, Mover re-places the living
 * supports around the body, reports the newly lost ones, and marks the boss beaten once all six
 * are down; otherwise it may fire lasers. Revisar encodes losses as bits 2^(i+1) in
 * ParametroOnline2, and AplicarValores turns received bits into MatarSoporte flags that the next
 * Revisar acts on. The destructor and Matar both kill any supports still alive.
 */
#include "enemies/fortress_boss.h"

#include <algorithm>

#include "enemies/enemy_messages.h"
#include "enemies/installation.h"
#include "ship/ship_messages.h"
#include "ship/ship_sprite.h"
#include "stage/stage.h"
#include "stage/stage_event.h"

namespace vantrix::enemies {

TMonstruo9::TMonstruo9(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 9,
                {.puntosToque = 0, .explosionToque = 5, .caeAlMorir = false}) {}

TMonstruo9::~TMonstruo9() {
  // The supports are separate sprites, so they are killed here too; a handle the engine no longer
  // resolves is skipped.
  for (const platform::SpriteHandle handle : Soporte) {
    if (platform::Sprite* soporte = engine().get(handle)) soporte->kill();
  }
}

void TMonstruo9::Matar() {
  TMonstruo::Matar();
  for (const platform::SpriteHandle handle : Soporte) {
    if (platform::Sprite* soporte = engine().get(handle)) soporte->kill();
  }
}

void TMonstruo9::Preparar(const stage::TBRMEvento&) {
  // Guards against a second run, since Mover also calls Preparar when the factory has not.
  if (armado_) return;
  armado_ = true;
  int nhits = 1;
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa != nullptr && mapa->Enemigos != nullptr) {
    // Support hits come from the registry entry for monster 9, subtype "A", and default to 1
    // without a map or entry.
    if (const auto* info = Registro(mapa->Enemigos->InfoMonstruos, 9, "A")) nhits = info->NHits;
  }
  // -1 is kept as is; other values are clamped to 1..32767, so 0 becomes 1 and 40000 becomes
  // 32767.
  const std::int16_t aguante = nhits == -1 ? -1 : static_cast<std::int16_t>(std::clamp(nhits, 1, 32767));
  for (int i = 1; i <= kSoportes; ++i) {
    // Supports 1-3 use "Bos2_09" and sit above the fortress; 4-6 use "Bos3_09" and sit below it.
    // Each is drawn one layer above the fortress.
    const TPiezaBase::Perfil perfil{.prefijo = i <= 3 ? "Bos2_09" : "Bos3_09",
                                    .aguante = aguante,
                                    .explosionToque = 1,
                                    .explosionMuerte = 3};
    TPiezaBase& soporte = NuevaParte(perfil, z() + 1);
    soporte.PuntosToque = 100;
    soporte.PuntosMuerte = 500;
    Colocar(i, soporte);
    Soporte[static_cast<std::size_t>(i)] = soporte.handle();
  }
}

void TMonstruo9::Colocar(int i, platform::Sprite& soporte) const {
  // i = 1 and 4 align with the left edge, 2 and 5 put the support's left edge at the fortress
  // centre, 3 and 6 sit flush with the right edge.
  const int columna = (i - 1) % 3;
  soporte.x = columna == 0 ? x : columna == 1 ? XCentro() : x + width - soporte.width;
  soporte.y = i <= 3 ? y - soporte.height : y + height;
}

void TMonstruo9::Mover(int) {
  if (!armado_) Preparar({});
  // Revisar kills the supports that remote values flagged and re-places the living ones so they
  // follow the fortress; it returns only this tick's losses for reporting.
  InformarPerdidos(Revisar());
  // Index 0 is skipped; once all six supports are down, the boss is marked dead and fires no more.
  if (std::all_of(SoporteMuerto.begin() + 1, SoporteMuerto.end(), [](bool muerto) { return muerto; })) {
    HeMuerto = true;  // beaten: it goes in its next move
    return;
  }
  // The deciding side shoots after the lag exceeds LagEntreDisparos and the random draw hits 1;
  // the other side fires only on a remote shot.
  const bool toca = Decide() ? LagDisparos > LagEntreDisparos && ProbabiDisparo > 0 &&
                                   world_.Random(ProbabiDisparo) == 1
                             : DisparoRemoto;
  if (toca) {
    LagDisparos = 0;
    Disparado();
    DispararLasers();
  }
}

int TMonstruo9::Revisar() {
  int nuevos = 0;
  int todos = 0;
  for (int i = 1; i <= kSoportes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    auto* soporte = static_cast<TEnemigo*>(engine().get(Soporte[k]));
    if (MatarSoporte[k] && soporte != nullptr && !soporte->dead()) soporte->Matar();
    if (soporte == nullptr || soporte->dead()) {
      if (!SoporteMuerto[k]) nuevos += 1 << (i + 1);
      SoporteMuerto[k] = true;
      todos += 1 << (i + 1);
    } else {
      Colocar(i, *soporte);
    }
  }
  // The full lost set goes out every tick, so any later state carries every earlier loss.
  ParametroOnline2 = todos;
  return nuevos;
}

void TMonstruo9::AplicarValores(int, int valor2) {
  // Both the message of the supports just lost (item 249) and every state carry the bits in the value.
  MarcarPerdidos(valor2, MatarSoporte.data(), kSoportes);
}

}  // namespace vantrix::enemies

/*
 * Moves an arm's piece sprites along with the boss and makes the chain reach for a point.
 * PiezasDelBrazo resolves the handles to sprites and shifts each one by the boss's displacement.
 * Alcanzar then pins the first piece to the anchor, draws each later piece after the point and its
 * predecessor, and turns the tip.
 */
#include "enemies/boss_arm.h"

#include <cmath>

#include "enemies/installation.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr double kGiroPunta = 0.05;
constexpr double kRotacionPorGrado = 0.72;

double XC(const platform::Sprite& s) { return s.x + s.width / 2.0; }
double YC(const platform::Sprite& s) { return s.y + s.height / 2.0; }

}  // namespace

std::vector<platform::Sprite*> PiezasDelBrazo(platform::SpriteEngine& engine,
                                              const std::vector<platform::SpriteHandle>& brazo, double dx,
                                              double dy) {
  std::vector<platform::Sprite*> piezas;
  for (const platform::SpriteHandle handle : brazo) {
    platform::Sprite* pieza = engine.get(handle);
    // A missing handle returns an empty list before anything is moved, so an arm shifts whole or
    // not at all; Alcanzar then does nothing with it.
    if (pieza == nullptr) return {};
    piezas.push_back(pieza);
  }
  for (platform::Sprite* pieza : piezas) {
    pieza->x += dx;
    pieza->y += dy;
  }
  return piezas;
}

void Alcanzar(const std::vector<platform::Sprite*>& piezas, const Alcance& a, double& angulo, int e) {
  if (piezas.empty()) return;
  ship::CentreOn(*piezas[0], a.ax, a.ay);
  // Each piece follows the centre its predecessor has after this same call moved it, so the pass
  // must run from anchor to tip.
  for (std::size_t k = 1; k < piezas.size(); ++k) {
    const platform::Sprite& previa = *piezas[k - 1];
    AcercarPieza(*piezas[k], a.tx, a.ty, a.paso, XC(previa), YC(previa), a.tiron);
  }
  platform::Sprite& punta = *piezas.back();
  // The step passed is 0.05 * e, for example 1 degree for a 20 ms move.
  GirarHacia(angulo, AnguloDe(XC(punta) - a.tx, YC(punta) - a.ty), kGiroPunta * e);
  // Degrees times 0.72 give the sprite's angle: 90 degrees becomes lrint(64.8) = 65.
  punta.angle = static_cast<int>(std::lrint(angulo * kRotacionPorGrado));
}

}  // namespace vantrix::enemies

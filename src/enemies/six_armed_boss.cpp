/*
 * Runs the six-armed boss. On its first move it builds six arms of nine pieces, each anchored at a
 * point on the body. Each move, Revisar first drops any arm that lost a piece or was marked from a
 * remote machine, and reports the lost arms as bits. Losing all six arms beats the boss. Otherwise
 * it redraws its arm targets after a random wait and wanders. Each arm is then shifted by the
 * boss's own displacement and reaches for its target.
 */
#include "enemies/six_armed_boss.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss_arm.h"
#include "ship/ship_sprite.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// New targets are drawn once Lag passes 100 plus world_.Random(1000).
constexpr int kMinObjetivos = 100;
constexpr int kAzarObjetivos = 1000;
constexpr double kPiezasCaida = 10;
// Example: with width 200, the left anchors lie at x + 40 and the right ones at x + 160.
constexpr double kRincon = 0.2;  // the corner anchors lie this far into the body


}  // namespace

TMonstruo8::TMonstruo8(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                       std::string_view subtipo, bool finalNivel)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 8, {}) {}

TMonstruo8::~TMonstruo8() { Quitar(); }

void TMonstruo8::Matar() {
  TMonstruo::Matar();
  Quitar();
}

void TMonstruo8::Quitar() {
  for (auto& brazo : ListaBrazo) MatarPiezas(engine(), brazo, false);
}

void TMonstruo8::Armar() {
  armado_ = true;
  // Seeds the previous position for the first call to Desplazamiento.
  XAnt = x;
  YAnt = y;
  int nhits = 1;
  if (const stage::TBRMMapa* mapa = world_.Mapa(); mapa != nullptr && mapa->Enemigos != nullptr) {
    if (const auto* info = Registro(mapa->Enemigos->InfoMonstruos, 8, "A")) nhits = info->NHits;
  }
  // -1 is kept as it is; other values are clamped to 1..32767 so they fit the int16 endurance.
  // Without a map record the value is 1.
  const std::int16_t aguante = nhits == -1 ? -1 : static_cast<std::int16_t>(std::clamp(nhits, 1, 32767));
  for (int b = 1; b <= kBrazos; ++b) {
    double ax = 0;
    double ay = 0;
    Anclar(b, ax, ay);
    X[static_cast<std::size_t>(b)] = ax;
    Y[static_cast<std::size_t>(b)] = ay;
    // Piece 4 is the joint that can be shot, piece 8 is the tip that fires, and the rest are plain
    // links.
    for (int k = 0; k < kPiezas; ++k) {
      TPiezaBase::Perfil perfil{.prefijo = "Bos2_08"};
      if (k == kArticulacion) {
        perfil = {.prefijo = "Bos3_08", .aguante = aguante, .explosionToque = 1, .explosionMuerte = 3};
      } else if (k == kPiezas - 1) {
        perfil = {.prefijo = "Bos4_08", .dispara = InfoBoss.NormalShoot};
      }
      TPiezaBase& pieza = NuevaParte(perfil, z() + 1);
      if (k == kArticulacion) {
        pieza.PuntosToque = 100;
        pieza.PuntosMuerte = 500;
      }
      ship::CentreOn(pieza, ax, ay);
      ListaBrazo[static_cast<std::size_t>(b)].push_back(pieza.handle());
    }
  }
}

void TMonstruo8::Anclar(int brazo, double& ax, double& ay) const {
  const double izquierda = x + width * kRincon;
  const double derecha = x + width * (1 - kRincon);
  const double arriba = y + height * kRincon;
  const double abajo = y + height * (1 - kRincon);
  switch (brazo) {
    case 1: ax = izquierda, ay = arriba; break;
    case 2: ax = XCentro(), ay = y; break;
    case 3: ax = derecha, ay = arriba; break;
    case 4: ax = derecha, ay = abajo; break;
    case 5: ax = XCentro(), ay = y + height; break;
    default: ax = izquierda, ay = abajo; break;
  }
}

void TMonstruo8::NuevosObjetivos() {
  // Heights are measured in the view, as the body stands in it.
  const double ys = YScroll();
  const double cy = YCentro() - ys;
  const double top = y - ys;
  const double bottom = top + height;
  const auto azar = [this](double n) { return world_.Random(std::max(static_cast<int>(n), 1)); };
  // Slot 0 is unused so that indices match arm numbers. Left arms reach up to 300 to the left,
  // right arms go past the right edge, and centre arms go within ±300.
  const double xs[kBrazos + 1] = {0,
                                  x - azar(300),
                                  x + azar(600) - 300,
                                  x + width + azar(300),
                                  x + width + azar(300),
                                  x + azar(600) - 300,
                                  x - azar(300)};
  // Upper targets subtract azar of their distance from the view top, and lower ones add azar of
  // their distance to the view bottom. For example, cy 200 with a draw of 150 gives 50.
  const double yv[kBrazos + 1] = {0,
                                  cy - azar(cy),
                                  top - azar(top),
                                  cy - azar(cy),
                                  cy + azar(kAltoPantalla - cy),
                                  bottom + azar(kAltoPantalla - bottom),
                                  cy + azar(kAltoPantalla - cy)};
  for (int b = 1; b <= kBrazos; ++b) {
    X[static_cast<std::size_t>(b)] = xs[b];
    // Adding ys turns the view heights back into stage coordinates.
    Y[static_cast<std::size_t>(b)] = ys + yv[b];
  }
}

void TMonstruo8::Mover(int e) {
  if (!armado_) Armar();
  const int nuevos = Revisar();
  InformarPerdidos(nuevos);
  // begin() + 1 skips the unused slot 0.
  if (std::all_of(BrazoPerdido.begin() + 1, BrazoPerdido.end(), [](bool perdido) { return perdido; })) {
    HeMuerto = true;  // beaten through its arms: it falls from its next move
    EnviarEstadoUrgente();
    return;
  }
  // Every machine draws its own targets: the arms are its own pieces, and the wait for new ones keeps
  // the shell shut everywhere.
  if (Lag > kMinObjetivos + world_.Random(kAzarObjetivos)) {
    Lag = 0;
    NuevosObjetivos();
  }
  Rondar(e);
  // The arms go where the boss went, then reach.
  double dx = 0;
  double dy = 0;
  // dx and dy hold how far the boss moved since XAnt and YAnt.
  Desplazamiento(XAnt, YAnt, dx, dy);
  for (int b = 1; b <= kBrazos; ++b) MoverBrazo(b, e, dx, dy);
}

int TMonstruo8::Revisar() {
  int nuevos = 0;
  int todos = 0;
  for (int b = 1; b <= kBrazos; ++b) {
    const auto i = static_cast<std::size_t>(b);
    auto& brazo = ListaBrazo[i];
    const bool falta = std::any_of(brazo.begin(), brazo.end(), [this](platform::SpriteHandle handle) {
      const platform::Sprite* pieza = engine().get(handle);
      return pieza == nullptr || pieza->dead();
    });
    // BrazoPerdido makes each arm count as newly lost only once.
    if (!BrazoPerdido[i] && (MatarBrazo[i] || falta)) {
      MatarPiezas(engine(), brazo, true);
      BrazoPerdido[i] = true;
      nuevos += 1 << (b + 1);
    }
    if (BrazoPerdido[i]) todos += 1 << (b + 1);
  }
  ParametroOnline2 = todos;
  return nuevos;
}

void TMonstruo8::MoverBrazo(int b, int e, double dx, double dy) {
  const auto i = static_cast<std::size_t>(b);
  const auto piezas = PiezasDelBrazo(engine(), ListaBrazo[i], dx, dy);
  // An arm with no pieces left keeps its target unshifted.
  if (piezas.empty()) return;
  X[i] += dx;  // the targets go with the boss too
  Y[i] += dy;
  Alcance alcance{.tx = X[i], .ty = Y[i], .paso = e * Velocidad, .tiron = e * Velocidad};
  Anclar(b, alcance.ax, alcance.ay);
  Alcanzar(piezas, alcance, Angulo[i], e);
}

// The remote value marks arms in MatarBrazo, and the next Revisar kills them.
void TMonstruo8::AplicarValores(int, int valor2) { MarcarPerdidos(valor2, MatarBrazo.data(), kBrazos); }

void TMonstruo8::CaerPartes(int, double caida) {
  for (const auto& brazo : ListaBrazo) CaerBrazo(brazo, caida, kPiezasCaida);
}

}  // namespace vantrix::enemies

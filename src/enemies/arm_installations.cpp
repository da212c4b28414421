/*
 * Builds and moves the chained arms. On the first Mover, Armar fills ListaBrazo with handles: the
 * installation's own handle goes at its slot, new pieces go everywhere else, and the last slot
 * gets the tip profile. On each move, AcercarPieza pulls every piece after the first toward a
 * target and toward the centre of the piece before it. Both Matar and destruction pass the list to
 * MatarPiezas.
 */
#include "enemies/arm_installations.h"

#include <algorithm>
#include <cmath>

#include "ship/player_ship.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr double kGiroPunta = 0.05;
constexpr double kRotacionPorGrado = 0.72;

double XCentroDe(const platform::Sprite& s) { return s.x + s.width / 2.0; }
double YCentroDe(const platform::Sprite& s) { return s.y + s.height / 2.0; }

}  // namespace

// Destruction and Matar both clear the pieces through MatarPiezas and differ only in its flag.
ArmInstallation::~ArmInstallation() { MatarPiezas(ListaBrazo, false); }

void ArmInstallation::Matar() {
  TEnemigo::Matar();
  MatarPiezas(ListaBrazo, true);
}

void ArmInstallation::Armar(int piezas, const TPiezaBase::Perfil& perfil, const TPiezaBase::Perfil& punta,
                            std::size_t propia) {
  for (int k = 0; k < piezas; ++k) {
    // When propia is out of range (TBase10 passes kPiezas), every slot gets a new piece. In TBase9
    // the installation sits at slot 2 and slot 4 is the tip.
    if (static_cast<std::size_t>(k) == propia) {
      ListaBrazo.push_back(handle());
      continue;
    }
    TPiezaBase& pieza = NuevaPieza(*this, world_, k == piezas - 1 ? punta : perfil, 0);
    ListaBrazo.push_back(pieza.handle());
  }
}

TBase9::TBase9(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : ArmInstallation(engine, world, id, subtipo, capsula, 9, {.disparaNormal = false, .muereEnMove = true}) {}

void TBase9::Mover(int e) {
  if (ListaBrazo.empty()) {
    Armar(kPiezas, {.prefijo = PrefijoAuxiliar(2), .explosionMuerte = 3},
          {.prefijo = PrefijoAuxiliar(3), .explosionMuerte = 3, .dispara = InfoBase.NormalShoot}, kPropia);
  }
  double tx = 0;
  double ty = 0;
  // With no ship to reach for, the target is the installation's own centre.
  if (const ship::TJugador* nave = NaveMasCercana()) {
    tx = nave->XCentro();
    ty = nave->YCentro();
  } else {
    tx = XCentro();
    ty = YCentro();
  }
  // Slot 0 is never moved here. The installation's own slot (kPropia) moves only when Decide() is
  // true, and vanished pieces are skipped.
  for (std::size_t k = 1; k < ListaBrazo.size(); ++k) {
    platform::Sprite* pieza = Pieza(k);
    const platform::Sprite* previa = Pieza(k - 1);
    if (pieza == nullptr || previa == nullptr || (k == kPropia && !Decide())) continue;
    AcercarPieza(*pieza, tx, ty, e * Velocidad, XCentroDe(*previa), YCentroDe(*previa), e * Velocidad / 2);
  }
  if (platform::Sprite* punta = Pieza(ListaBrazo.size() - 1)) {
    // GirarHacia steers Angulo toward the tip-to-target angle by a step of 0.05 * e. The tip's
    // sprite angle is Angulo times 0.72.
    GirarHacia(Angulo, AnguloDe(XCentroDe(*punta) - tx, YCentroDe(*punta) - ty), kGiroPunta * e);
    punta->angle = static_cast<int>(std::lrint(Angulo * kRotacionPorGrado));
  }
}

TBase10::TBase10(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
                 std::uint16_t capsula)
    : ArmInstallation(engine, world, id, subtipo, capsula, 10,
                      {.puntosToque = 100, .disparaNormal = false, .muereEnMove = true}) {}

void TBase10::Mover(int e) {
  if (ListaBrazo.empty()) {
    Armar(kPiezas, {.prefijo = PrefijoAuxiliar(2), .explosionMuerte = 1},
          {.prefijo = PrefijoAuxiliar(2), .explosionMuerte = 1, .dispara = InfoBase.NormalShoot}, kPiezas);
  }
  const double cy = YCentro();
  if (Decide()) {
    // On the first deciding move, YSigo starts at a random screen height in map coordinates. It
    // then sweeps by Velocidad * e and turns back once it strays more than 200 from the
    // installation's centre.
    if (!empezado_) YSigo = -engine().y() + world_.Random(kAltoPantalla);
    YSigo += Direccion * Velocidad * e;
    if (YSigo > cy + kBarrido) Direccion = -1;
    if (YSigo < cy - kBarrido) Direccion = 1;
  }
  empezado_ = true;
  // The online value is YSigo's height above the bottom of the sweep, halved, and at least 1. For
  // example, YSigo = cy - 200 + 100 sends 50. AplicarValoresOnline undoes this, and it ignores
  // values of 0 or less.
  ParametroOnline1 = std::max(static_cast<int>(std::lrint((YSigo - (cy - kBarrido)) / 2)), 1);
  if (platform::Sprite* primera = Pieza(0)) {
    // The first piece sits flush against the installation's left side, centred vertically.
    primera->x = x - primera->width;
    primera->y = cy - primera->height / 2.0;
  }
  // The target X lies further left the nearer YSigo is to the centre: it is x - 200 at YSigo = cy
  // and x at either end of the sweep.
  const double tx = x - (kBarrido - std::abs(YSigo - cy));
  for (std::size_t k = 1; k < ListaBrazo.size(); ++k) {
    platform::Sprite* pieza = Pieza(k);
    const platform::Sprite* previa = Pieza(k - 1);
    if (pieza == nullptr || previa == nullptr) continue;
    // Pieces further along the chain chase faster, at k/8 of the full speed.
    AcercarPieza(*pieza, tx, YSigo, static_cast<double>(k) / kPiezas * e * Velocidad, XCentroDe(*previa),
                 YCentroDe(*previa), e * Velocidad);
  }
}

void TBase10::AplicarValoresOnline(int valor1, int) {
  if (valor1 > 0) YSigo = YCentro() - kBarrido + valor1 * 2.0;
}

}  // namespace vantrix::enemies

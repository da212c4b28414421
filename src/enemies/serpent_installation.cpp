#include "enemies/serpent_installation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr double kGiro = 0.08;
constexpr double kContraGiro = 0.12;
constexpr int kMaxMismoGiro = 400;
constexpr double kRotacionPorGrado = 0.72;
constexpr double kPasosAngulo = 248;

double Radianes(double grados) { return grados * std::numbers::pi / 180; }
int Signo(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

TBase16::TBase16(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z, double y0, double x0,
                 int separacion, int numCuerpos, std::string_view subtipo, std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 16,
            {.puntosToque = 100, .puntosMuerte = 2000, .lagEntreDisparos = 2000, .muereEnMove = true,
             .sigueScroll = true}),
      NumCuerpos(std::clamp(numCuerpos, 0, kMaxCuerpos)),
      Separacion(std::clamp(separacion, 0, kMaxSeparacion)) {
  setZ(z);
  x = x0;
  y = y0;
}

TBase16::~TBase16() { MatarPiezas(ListaCuerpo, false); }

void TBase16::Matar() {
  TEnemigo::Matar();
  MatarPiezas(ListaCuerpo, true);
}

void TBase16::CrearCuerpo() {
  armado_ = true;
  for (int k = 0; k <= NumCuerpos; ++k) {
    const bool cola = k == NumCuerpos;
    TPiezaBase& pieza = NuevaPieza(
        *this, world_, {.prefijo = PrefijoAuxiliar(cola ? 3 : 2), .explosionMuerte = 3},
        cola ? 0 : -1);
    ship::CentreOn(pieza, XCentro(), YCentro());
    const TPiezaBase::Entrada inicio{pieza.ScreenX() + pieza.width / 2.0, pieza.ScreenY() + pieza.height / 2.0, 0};
    pieza.ListaCordenadas.assign(static_cast<std::size_t>(Separacion) + 1, inicio);
    ListaCuerpo.push_back(pieza.handle());
  }
}

void TBase16::Mover(int e) {
  if (!armado_) CrearCuerpo();
  ArrastrarPiezas(ListaCuerpo);
  SeguirA(nullptr);  // the nearest ship
  if (Decide()) {
    Girar(e);
    x += std::cos(Radianes(Angulo + 180)) * Velocidad * e;
    y += std::sin(Radianes(Angulo + 180)) * Velocidad * e;
  }
  angle = static_cast<int>(std::lrint(Angulo * kRotacionPorGrado));
  ParametroOnline1 = static_cast<int>(std::lrint(Angulo / 360 * kPasosAngulo)) + 1;
  LagCuerpo += e;
  if (LagCuerpo > kLagCuerpo) {
    LagCuerpo = 0;
    MoverCuerpo();
  }
}

void TBase16::Girar(int e) {
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  const double diferencia = DiferenciaAngulos(Angulo, AnguloDe(XCentro() - tx, YCentro() - ty));
  const int sentido = std::abs(diferencia) > 1 ? Signo(diferencia) : 0;
  if (contraGiro_ != 0) {
    // Unwinds a long turn until the way to the ship lies on the other side.
    if (sentido == contraGiro_) {
      contraGiro_ = 0;
      ContadorDireccion = 0;
    } else {
      Angulo = std::fmod(Angulo + contraGiro_ * kContraGiro * e + 360, 360);
      return;
    }
  }
  if (sentido == 0) return;
  ContadorDireccion = sentido == UltimaDireccion ? ContadorDireccion + 1 : 0;
  UltimaDireccion = sentido;
  if (ContadorDireccion > kMaxMismoGiro) contraGiro_ = -sentido;
  GirarHacia(Angulo, Angulo + diferencia, kGiro * e);
}

void TBase16::MoverCuerpo() {
  TPiezaBase::Entrada entrada{ScreenX() + width / 2.0, ScreenY() + height / 2.0, angle};
  for (const platform::SpriteHandle handle : ListaCuerpo) {
    auto* pieza = static_cast<TPiezaBase*>(engine().get(handle));
    if (pieza == nullptr || pieza->ListaCordenadas.empty()) continue;
    std::vector<TPiezaBase::Entrada>& cola = pieza->ListaCordenadas;
    std::swap(entrada, cola[pieza->Primera]);  // the oldest out, the newest in
    pieza->Primera = (pieza->Primera + 1) % cola.size();
    ship::CentreOn(*pieza, entrada.x - engine().x(), entrada.y - engine().y());
    pieza->angle = entrada.angulo;
  }
}

void TBase16::AplicarValoresOnline(int valor1, int) {
  if (valor1 > 0) Angulo = (valor1 - 1) / kPasosAngulo * 360;
}

}  // namespace vantrix::enemies

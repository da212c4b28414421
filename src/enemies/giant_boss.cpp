#include "enemies/giant_boss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/aimed_enemies.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"

namespace vantrix::enemies {

namespace {

constexpr double kVelocidadBarrido = 0.1;   // px per ms of YSigo
constexpr double kPasoBalanceo = 0.3;       // px per ms a piece closes on its place while swaying
constexpr double kCurva = 16;               // the swaying arm sags this much at its middle
constexpr double kRecogida = 1 / 8.0;       // px per ms towards the anchor while drawing in
constexpr double kGolpe = 1 / 700.0;        // of the way to the ship per ms
constexpr int kMaxRecogida = 1500;
constexpr int kDuracionGolpe = 2000;
constexpr int kDuracionVuelta = 1500;
constexpr double kAlcanceBrazo = 130;
constexpr double kOscilacion = 30;          // the body bobs this far above and below its start
constexpr double kOjoPorMs = 1 / 100.0;     // eye frames per ms
constexpr double kMinVelocidadMisil = 1 / 64.0;
constexpr double kApunteX = -700;
constexpr int kApunteY = 400;
constexpr double kPiezasCaida = 60;
constexpr int kFactorClaw = 4;
constexpr double kCadera = 0.56;  // the hip, as a share of the picture's height

double XC(const platform::Sprite& s) { return s.x + s.width / 2.0; }
double YC(const platform::Sprite& s) { return s.y + s.height / 2.0; }

}  // namespace

TMonstruo11::TMonstruo11(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                         std::string_view subtipo, bool finalNivel, int brazo1, int brazo2)
    : TMonstruo(engine, world, id, z, subtipo, finalNivel, 11, {}) {
  const auto aguante = [](int n) {
    return n <= 0 ? std::int16_t{-1} : static_cast<std::int16_t>(std::min(kFactorClaw * static_cast<long>(n), 32767L));
  };
  AguanteToquesBrazo = {aguante(brazo1), aguante(brazo2)};
}

TMonstruo11::~TMonstruo11() { Quitar(); }

void TMonstruo11::Matar() {
  TMonstruo::Matar();
  Quitar();
}

void TMonstruo11::Quitar() {
  for (auto& brazo : ListaBrazo) MatarPiezas(engine(), brazo, false);
  for (const platform::SpriteHandle handle : {PiernaSup, PiernaInf, Ojo}) {
    if (platform::Sprite* parte = engine().get(handle)) parte->kill();
  }
}

void TMonstruo11::Armar() {
  armado_ = true;
  XAnt = x;
  YAnt = y;
  yInicio_ = y;
  YSigo = YCentro();
  PiernaSup = NuevaParte({.prefijo = "Bos2_11"}, z() - 1).handle();
  PiernaInf = NuevaParte({.prefijo = "Bos3_11"}, z() - 1).handle();
  const std::int16_t nhits = static_cast<std::int16_t>(InfoBoss.NHits == -1 ? -1 : std::clamp(InfoBoss.NHits, 1, 32767));
  TPiezaBase& ojo = NuevaParte({.prefijo = "Bos4_11", .aguante = nhits, .explosionToque = 1, .explosionMuerte = 4}, z() + 1);
  ojo.PuntosToque = PuntosToque;
  ojo.PuntosMuerte = PuntosMuerte;  // the eye is the boss's life: its kill is the boss's
  ojo.animSpeed = 0;
  ojo.animLooped = false;
  Ojo = ojo.handle();
  for (int b = 0; b < 2; ++b) {
    double ax = 0;
    double ay = 0;
    Anclar(b, ax, ay);
    for (int k = 0; k < kPiezas; ++k) {
      const bool garra = k == kPiezas - 1;
      TPiezaBase::Perfil perfil{.prefijo = "Bos5_11"};
      if (garra) perfil = {.prefijo = "Bos6_11", .aguante = AguanteToquesBrazo[static_cast<std::size_t>(b)], .explosionToque = 1, .explosionMuerte = 3};
      TPiezaBase& pieza = NuevaParte(perfil, b == 0 ? z() + 1 : z() - 1);
      ship::CentreOn(pieza, ax, ay);
      ListaBrazo[static_cast<std::size_t>(b)].push_back(pieza.handle());
    }
  }
  ColocarCuerpo();
}

void TMonstruo11::ColocarCuerpo() {
  platform::Sprite* sup = engine().get(PiernaSup);
  platform::Sprite* inf = engine().get(PiernaInf);
  // It stands inside its picture: the upper leg hangs from the hip in the middle, and the foot of the
  // lower one rests on the picture's bottom edge.
  if (sup != nullptr) {
    sup->x = XCentro() - sup->width / 2.0;
    sup->y = y + height * kCadera;
  }
  if (inf != nullptr) {
    inf->x = XCentro() - inf->width / 2.0;
    inf->y = y + height - inf->height;
  }
  if (platform::Sprite* ojo = engine().get(Ojo)) ship::CentreOn(*ojo, XCentro(), y + height / 4.0 + 2);
}

// Both shoulders face the ships on its left: the upper arm in front of the body, the lower behind it.
void TMonstruo11::Anclar(int brazo, double& ax, double& ay) const {
  ax = x + width * 0.2;
  ay = y + height * (brazo == 0 ? 0.25 : 0.45);
}

void TMonstruo11::Reposo(int brazo, double& hx, double& hy) const {
  double ax = 0;
  double ay = 0;
  Anclar(brazo, ax, ay);
  hx = ax - kAlcanceBrazo;
  hy = brazo == 0 ? YSigo : 2 * YCentro() - YSigo;  // the arms sway against each other
}

void TMonstruo11::Mover(int e) {
  if (!armado_) Armar();
  auto* ojo = ship::Resolve<TEnemigo>(engine(), Ojo);
  if (ojo == nullptr || ojo->dead() || ojo->HeMuerto) {
    HeMuerto = true;  // the eye is shot down
    EnviarEstadoUrgente();
    return;
  }
  if (Decide()) {
    y += DireccionY * e;
    if (y < yInicio_ - kOscilacion) DireccionY = std::abs(Velocidad);
    if (y > yInicio_ + kOscilacion) DireccionY = -std::abs(Velocidad);
  }
  Ventana(e);
  double dx = 0;
  double dy = 0;
  Desplazamiento(XAnt, YAnt, dx, dy);
  ColocarCuerpo();
  // The eye opens in a window and can be hurt only while it is wide open.
  const int framesOjo = std::max(ojo->animCount, 1);
  const bool abrir = TiempoDisparando < kVentana;
  ojo_ = std::clamp(ojo_ + (abrir ? e : -e) * kOjoPorMs, 0.0, static_cast<double>(framesOjo - 1));
  ojo->animPos = static_cast<int>(ojo_);
  ojo->PuedoMorir = ojo->AguanteToques != 32767 && ojo->animPos == framesOjo - 1;
  Fases(e);
  for (int b = 0; b < 2; ++b) MoverBrazo(b, e, dx, dy);
}

void TMonstruo11::Ventana(int e) {
  TiempoDisparando = std::min(TiempoDisparando + e, kVentana);
  const auto* ojo = ship::Resolve<TEnemigo>(engine(), Ojo);
  const bool abierto = ojo != nullptr && ojo->animPos == std::max(ojo->animCount, 1) - 1;
  if (!Decide()) {
    if (DisparoRemoto) {
      if (TiempoDisparando >= kVentana) TiempoDisparando = 0;
      Disparar();
    }
    return;
  }
  if (TiempoDisparando >= kVentana) {
    if (ProbabiDisparo >= 1 && LagDisparos > 16 * ProbabiDisparo) {
      TiempoDisparando = 0;
      LagDisparos = 0;
    }
    return;
  }
  if (abierto && LagDisparos > kEntreRafagas) {
    LagDisparos = 0;
    Disparado();
    Disparar();
  }
}

void TMonstruo11::Disparar() {
  DispararLasers();
  const platform::Sprite* ojo = engine().get(Ojo);
  if (ojo == nullptr) return;
  auto& misil = SoltarEnemigo<TEnemigo30>(world_, Decide(), "A", DaCapsula);
  ship::CentreOn(misil, XC(*ojo), YC(*ojo));
  misil.setZ(z() + 1);
  const double v = std::max(Velocidad, kMinVelocidadMisil);
  misil.Velocidad = v;
  misil.DespX = -v;
  misil.DespY = (world_.Random(kApunteY) - kApunteY / 2) * v / -kApunteX;
}

void TMonstruo11::Fases(int e) {
  lagPaso_ += e;
  const double cy = YCentro();
  if (Paso == 1) {
    YSigo += Direccion * kVelocidadBarrido * e;
    if (YSigo > cy + kBarrido) Direccion = -1;
    if (YSigo < cy - kBarrido) Direccion = 1;
    YSigo = std::clamp(YSigo, cy - kBarrido, cy + kBarrido);
    ParametroOnline2 = std::max(static_cast<int>(std::lrint((YSigo - (cy - 200)) / 2)), kRetirada + 1);
    if (Decide() && lagPaso_ > kBalanceo) {
      Paso = 2;
      lagPaso_ = 0;
      ParametroOnline2 = kRetirada;  // the state of this tick tells the clients
    }
    return;
  }
  const int duracion = Paso == 2 ? kMaxRecogida : Paso == 3 ? kDuracionGolpe : kDuracionVuelta;
  if (lagPaso_ > duracion) {
    Paso = static_cast<std::int16_t>(Paso % 4 + 1);
    lagPaso_ = 0;
  }
}

void TMonstruo11::MoverBrazo(int b, int e, double dx, double dy) {
  const auto i = static_cast<std::size_t>(b);
  std::vector<platform::Sprite*> piezas;
  for (const platform::SpriteHandle handle : ListaBrazo[i]) {
    platform::Sprite* pieza = engine().get(handle);
    if (pieza == nullptr || pieza->dead()) break;
    piezas.push_back(pieza);
  }
  if (piezas.size() < ListaBrazo[i].size()) {
    MatarPiezas(engine(), ListaBrazo[i], true);  // a claw shot down takes its arm with it
    return;
  }
  if (piezas.empty()) return;
  for (platform::Sprite* pieza : piezas) {
    pieza->x += dx;
    pieza->y += dy;
  }
  double ax = 0;
  double ay = 0;
  Anclar(b, ax, ay);
  platform::Sprite& garra = *piezas.back();
  const double n = static_cast<double>(piezas.size() - 1);
  if (Paso == 1) {
    double hx = 0;
    double hy = 0;
    Reposo(b, hx, hy);
    for (std::size_t k = 0; k < piezas.size(); ++k) {
      const double t = k / n;
      const double px = ax + (hx - ax) * t;
      const double py = ay + (hy - ay) * t + std::sin(t * std::numbers::pi) * kCurva;
      const double gx = px - XC(*piezas[k]);
      const double gy = py - YC(*piezas[k]);
      const double d = std::hypot(gx, gy);
      const double paso = std::min(d, kPasoBalanceo * e);
      if (d > 0) ship::CentreOn(*piezas[k], XC(*piezas[k]) + gx / d * paso, YC(*piezas[k]) + gy / d * paso);
    }
    return;
  }
  if (Paso == 2) {
    for (platform::Sprite* pieza : piezas) {
      const double gx = ax - XC(*pieza);
      const double gy = ay - YC(*pieza);
      const double d = std::hypot(gx, gy);
      const double paso = std::min(d, kRecogida * e);
      if (d > 0) ship::CentreOn(*pieza, XC(*pieza) + gx / d * paso, YC(*pieza) + gy / d * paso);
    }
    return;
  }
  // Striking, the claw closes on the nearest ship; returning, on its resting place. The pieces between
  // lie on the line from the shoulder.
  double tx = 0;
  double ty = 0;
  if (Paso == 3) {
    SeguirA(nullptr);
    CentroSeguido(tx, ty);
  } else {
    Reposo(b, tx, ty);
  }
  const double f = std::min(kGolpe * e, 1.0);
  const double cx = XC(garra) + (tx - XC(garra)) * f;
  const double cy = YC(garra) + (ty - YC(garra)) * f;
  for (std::size_t k = 0; k < piezas.size(); ++k) {
    const double t = k / n;
    ship::CentreOn(*piezas[k], ax + (cx - ax) * t, ay + (cy - ay) * t);
  }
}

void TMonstruo11::AplicarValores(int, int valor2) {
  if (valor2 == kRetirada) {
    Paso = 2;
    lagPaso_ = 0;
  } else if (valor2 > kRetirada) {
    YSigo = YCentro() - 200 + valor2 * 2.0;
  }
}

void TMonstruo11::CaerPartes(int, double caida) {
  for (const platform::SpriteHandle handle : {PiernaSup, PiernaInf, Ojo}) {
    if (platform::Sprite* parte = engine().get(handle)) {
      parte->y += caida;
      parte->angle = angle;
    }
  }
  for (const auto& brazo : ListaBrazo) CaerBrazo(brazo, caida, kPiezasCaida);
}

}  // namespace vantrix::enemies

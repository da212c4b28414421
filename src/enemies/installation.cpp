/*
 * Holds what every ground installation shares. The constructor copies the type's entry from the
 * map's InfoBases, or keeps the defaults, and then sets the picture, hit box and profile values.
 * Registrar adds the installation to the ship's bases list and the destructor takes it back out.
 * Each tick, move clears the published values, rides the scroll, plays a reported death, runs
 * Remoto where Decide is false, then the type's Mover, then MoveComun. Free helpers build and kill
 * arm or body pieces, make decorations, and do the angle arithmetic and pulling that jointed
 * installations use.
 */
#include "enemies/installation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "enemies/aimed_enemies.h"
#include "enemies/enemy_messages.h"
#include "platform/image_list.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "ship/scenery_probe.h"
#include "ship/ship_sprite.h"
#include "stage/enemy_pictures.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

constexpr double kVelocidadMinimaMisil = 1 / 64.0;
// A pull that cannot close the gap (a speed of 0) gives up after this many steps.
constexpr int kMaxTirones = 64;

// The buffer holds 15 characters, so snprintf cuts longer names. Formats that use one argument
// ignore b: Nombre("Base_%02d", 3, 0) gives "Base_03".
std::string Nombre(const char* formato, int a, int b) {
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, formato, a, b);
  return nombre;
}

// (dx, dy) scaled so that its larger component is `v`.
void Escalar(double dx, double dy, double v, double& ox, double& oy) {
  // A zero vector gives (-v, 0), straight left at full speed. Example: (30, -10) with v 2 gives
  // (2, -0.667).
  const double mayor = std::max(std::abs(dx), std::abs(dy));
  ox = mayor == 0 ? -v : dx * v / mayor;
  oy = mayor == 0 ? 0 : dy * v / mayor;
}

}  // namespace

TBase::TBase(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
             std::uint16_t capsula, int tipo, const PerfilBase& perfil)
    : TEnemigo(engine, world, id, subtipo, tipo, 'B'), perfil_(perfil), puedeMorir_(PuedoMorir) {
  // Without a map, an enemy table or a registry entry for this type and subtype, InfoBase keeps
  // its defaults.
  if (world.Mapa() != nullptr && world.Mapa()->Enemigos != nullptr) {
    if (const auto* ajustes = Registro(world.Mapa()->Enemigos->InfoBases, tipo, subtipo)) InfoBase = *ajustes;
  }
  PonerImagen(Nombre("Base_%02d", tipo, 0));
  // These copies must follow the lookup above; otherwise they would take the defaults.
  XDisparo = InfoBase.XDisparo;
  YDisparo = InfoBase.YDisparo;
  ColisionX1 = InfoBase.ColisionX1;
  ColisionX2 = InfoBase.ColisionX2;
  ColisionY1 = InfoBase.ColisionY1;
  ColisionY2 = InfoBase.ColisionY2;
  DaCapsula = capsula;
  // A client shows the frame the host sends; the falling and floating kinds animate everywhere.
  if (!Decide() && tipo < 16) {
    animSpeed = 0;
    animLooped = false;
  }
  PuntosToque = perfil.puntosToque;
  PuntosMuerte = perfil.puntosMuerte;
  ExplosionToque = perfil.explosionToque;
  ExplosionMuerte = perfil.explosionMuerte;
  LagEntreDisparos = perfil.lagEntreDisparos;
  // Shoots normally only when both the profile and the type's settings allow it.
  DisparaNormal = perfil.disparaNormal && InfoBase.NormalShoot;
  SincronizacionOnline = true;
}

// enBases_ is set only by Registrar, so an installation that was never registered is never removed
// from the list.
TBase::~TBase() {
  if (enBases_) world_.ship.bases.Remove(*this);
}

void TBase::Registrar(bool enTabla) {
  TEnemigo::Registrar(enTabla);
  world_.ship.bases.Add(*this);
  enBases_ = true;
}

void TBase::move(double moveCount) {
  // moveCount rounded to whole milliseconds.
  const int e = static_cast<int>(std::lrint(moveCount));
  // The cannon keeps its values; the columns clear theirs only where they are decided.
  if (TipoEnemigo != 7 && (TipoEnemigo < 18 || Decide())) {
    ParametroOnline1 = 0;
    ParametroOnline2 = 0;
  }
  if (perfil_.sigueScroll) ship::RideScroll(*this);
  // Matar happens here and Mover is skipped for this tick.
  if (perfil_.muereEnMove && HeMuerto) {
    Matar();
    return;
  }
  if (!Decide() && DisparoRemoto) Remoto();
  Mover(e);
  // If Mover killed the installation, the common move is skipped.
  if (!dead()) MoveComun(e);
  // DisparoRemoto is consumed each tick, so one report from the host triggers Remoto only once.
  DisparoRemoto = false;
}

void TBase::RecibirValoresOnline(int valor1, int valor2) {
  AplicarValoresOnline(valor1 > 0 ? valor1 : 0, valor2 > 0 ? valor2 : 0);
}

ship::TJugador* TBase::NaveMasCercana() const {
  // Gets an index and matches it against the ships; if that ship is not in play, the result is
  // null even when another ship is.
  const int indice = JugadorMasCercano(world_, XOrigen(), YOrigen());
  for (ship::TJugador* nave : world_.ship.players.Ships()) {
    if (nave->Indice == indice && NaveEnJuego(*nave)) return nave;
  }
  return nullptr;
}

ship::TJugador* TBase::NaveCercana(double alcance) const {
  ship::TJugador* nave = NaveMasCercana();
  if (nave == nullptr) return nullptr;
  // Strictly less: a ship exactly 600 away is not aimed at.
  return std::hypot(nave->XCentro() - XOrigen(), nave->YCentro() - YOrigen()) < alcance ? nave : nullptr;
}

double TBase::XScrollDe(const ship::TJugador* jugador) const {
  // With no ship, the negated camera position stands in for the scroll.
  return jugador != nullptr ? jugador->XScroll : -engine().x();
}

double TBase::YScrollDe(const ship::TJugador* jugador) const {
  return jugador != nullptr ? jugador->YScroll : -engine().y();
}

bool TBase::SubtipoEn(std::string_view letras) const {
  // An empty subtype matches nothing.
  return !SubTipoEnemigo.empty() && letras.find(SubTipoEnemigo[0]) != std::string_view::npos;
}

std::string TBase::PrefijoAuxiliar(int i) const { return Nombre("Bas%d_%02d", i, TipoEnemigo); }

void TBase::LanzarMisil(const ship::TJugador& objetivo, bool sinCeros) {
  auto& misil = SoltarEnemigo<TEnemigo15>(world_, Decide(), "A", 0);
  ship::CentreOn(misil, XOrigen(), YOrigen());
  misil.setZ(z());
  misil.Velocidad = std::max(Velocidad, kVelocidadMinimaMisil);
  misil.ProbabiDisparo = 0;
  misil.Grupo = 0;
  misil.SeguirA(&objetivo);
  // The aim is measured from the missile's x and y after centring it on the origin.
  double dx = objetivo.XCentro() - misil.x;
  double dy = objetivo.YCentro() - misil.y;
  // Example: a target straight above gives dx 0, which becomes 1 so the aim keeps a small sideways
  // part.
  if (sinCeros && dx == 0) dx = 1;
  if (sinCeros && dy == 0) dy = 1;
  Escalar(dx, dy, misil.Velocidad, misil.DespX, misil.DespY);
}

void TBase::EnviarValores() {
  // Nothing is sent while synchronisation is off or there is no connection.
  if (!SincronizacionOnline || !world_.ship.messages.Estoy_Conectado()) return;
  world_.online.AdjuntarTrama(TramaEnemigo(ParametroOnline1, ParametroOnline2), true, false);
}

bool TBase::FaltaPieza(const std::vector<platform::SpriteHandle>& lista) const {
  // A handle that no longer resolves counts as missing; an empty list gives false.
  return std::any_of(lista.begin(), lista.end(), [this](platform::SpriteHandle handle) {
    const platform::Sprite* pieza = engine().get(handle);
    return pieza == nullptr || pieza->dead();
  });
}

bool TBase::EnCaja(double X, double Y) const {
  // Rounded offsets from the top-left are compared inclusively: x 100 and X 112.4 give 12, inside
  // a box from 0 to 20.
  const long lx = std::lrint(X - x);
  const long ly = std::lrint(Y - y);
  return lx >= ColisionX1 && lx <= ColisionX2 && ly >= ColisionY1 && ly <= ColisionY2;
}

bool TBase::TocaObstaculo(double px, double py) const {
  // With no stage loaded, nothing is solid.
  if (!world_.ship.StageLoaded()) return false;
  const auto solido = [&](const stage::TBRMObjetoMapa& objeto) { return stage::ColisionPunto(objeto, px, py); };
  stage::CapaMapa& capa = *world_.ship.stage.capa;
  const stage::ProbeBox punto = stage::ProbeBox::At(px, py);
  if (ship::FindInList(capa.ListaBarreras(), punto, px, solido) != nullptr) return true;
  if (ship::FindInList(capa.ListaColision(), punto, px, solido) != nullptr) return true;
  bool base = false;
  // ForEach cannot stop early, so the flag skips every test after the first hit; the installation
  // itself, non-colliding and dead ones are ignored.
  world_.ship.bases.ForEach([&](ship::Enemy& otra) {
    if (!base && &otra != this && !otra.NoColision() && !otra.dead()) base = stage::ColisionPunto(otra, px, py);
  });
  return base;
}

void TBase::ArrastrarPiezas(const std::vector<platform::SpriteHandle>& lista) const {
  for (const platform::SpriteHandle handle : lista) {
    if (platform::Sprite* pieza = engine().get(handle)) ship::RideScroll(*pieza);
  }
}

void TBase::MatarPiezas(std::vector<platform::SpriteHandle>& lista, bool explotar) {
  enemies::MatarPiezas(engine(), lista, explotar);
}

// Dead or unresolved handles are skipped. With explotar, the capsule is cleared before Matar; kill
// runs either way. The list is emptied so no stale handle survives.
void MatarPiezas(platform::SpriteEngine& engine, std::vector<platform::SpriteHandle>& lista, bool explotar) {
  for (const platform::SpriteHandle handle : lista) {
    auto* pieza = ship::Resolve<TEnemigo>(engine, handle);
    if (pieza == nullptr || pieza->dead()) continue;
    if (explotar) {
      pieza->DaCapsula = 0;
      pieza->Matar();
    }
    pieza->kill();
  }
  lista.clear();
}

TPiezaBase::TPiezaBase(platform::SpriteEngine& engine, EnemyWorld& world, std::string_view subtipo,
                       const Perfil& perfil)
    : TEnemigo(engine, world, 0, subtipo, 0, 'N') {
  PonerImagen(perfil.prefijo);
  // -1 gives 32767 hits with PuedoMorir false; any other value below 1 is raised to 1.
  AguanteToques = perfil.aguante == -1 ? 32767 : std::max<std::int16_t>(perfil.aguante, 1);
  PuedoMorir = perfil.aguante != -1;
  ExplosionToque = perfil.explosionToque;
  ExplosionMuerte = perfil.explosionMuerte;
  PuntosToque = 0;
  PuntosMuerte = 0;
  DisparaNormal = perfil.dispara;
}

void TPiezaBase::move(double moveCount) {
  MoveComun(static_cast<int>(std::lrint(moveCount)));
}

TPiezaBase& NuevaPieza(TBase& duena, EnemyWorld& world, const TPiezaBase::Perfil& perfil, int dz) {
  // Copies the owner's top-left position, depth plus dz and shot probability.
  auto& pieza = world.Engine().create<TPiezaBase>(world, duena.SubTipoEnemigo, perfil);
  pieza.Registrar(false);
  pieza.x = duena.x;
  pieza.y = duena.y;
  pieza.setZ(duena.z() + dz);
  pieza.ProbabiDisparo = duena.ProbabiDisparo;
  return pieza;
}

TAdorno::TAdorno(platform::SpriteEngine& engine, const stage::TBRMMapa* mapa, std::string_view prefijo,
                 char letra)
    : Sprite(engine) {
  // Without a map or an enemy image list, the sprite stays without a picture.
  if (mapa == nullptr || mapa->DXImageListEnemigos == nullptr) return;
  const platform::ImageList& lista = *mapa->DXImageListEnemigos;
  setPicture(lista.share(stage::ImagenEnemigo(lista, prefijo, letra)));
  // Loops only when the picture has more than one frame.
  animCount = picture() != nullptr ? picture()->patternCount() : 0;
  animLooped = animCount > 1;
  animSpeed = 1 / 128.0;
}

double DiferenciaAngulos(double a, double b) {
  // fmod keeps the sign of b - a, so d lies in (-360, 360) before folding. Example: a 350 and b 10
  // give -340, which folds to 20.
  double d = std::fmod(b - a, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

void GirarHacia(double& angulo, double objetivo, double paso) {
  const double diferencia = DiferenciaAngulos(angulo, objetivo);
  // Gaps of 1 degree or less leave the angle alone; the step is capped at the gap so it never
  // overshoots.
  if (std::abs(diferencia) > 1) angulo += std::copysign(std::min(paso, std::abs(diferencia)), diferencia);
  // The second fmod wraps negatives: -5 becomes 355.
  angulo = std::fmod(std::fmod(angulo, 360.0) + 360, 360);
}

double AnguloDe(double dx, double dy) { return std::atan2(dy, dx) * 180 / std::numbers::pi; }

// The target is measured from the piece's centre.
void AcercarPieza(platform::Sprite& pieza, double tx, double ty, double paso, double ax, double ay,
                  double tiron) {
  double dx = tx - (pieza.x + pieza.width / 2.0);
  double dy = ty - (pieza.y + pieza.height / 2.0);
  if (dx == 0) dx = 1;
  if (dy == 0) dy = 1;
  double ix = 0;
  double iy = 0;
  Escalar(dx, dy, paso, ix, iy);
  pieza.x += ix;
  pieza.y += iy;
  // At most 64 pulls per call; a tiron of 0 or less skips the pulling.
  for (int i = 0; i < kMaxTirones && tiron > 0; ++i) {
    const double gx = ax - (pieza.x + pieza.width / 2.0);
    const double gy = ay - (pieza.y + pieza.height / 2.0);
    if (std::hypot(gx, gy) <= pieza.height) break;
    if (std::abs(gx) >= std::abs(gy)) {
      pieza.x += std::copysign(std::min(tiron, std::abs(gx)), gx);
    } else {
      pieza.y += std::copysign(std::min(tiron, std::abs(gy)), gy);
    }
  }
}

}  // namespace vantrix::enemies

/*
 * Runs a boss. Construction reads its tuning (InfoBoss) from the map's monster table, loads the
 * Boss_NN picture and creates a sprite for each enabled core whose picture is found. Each move
 * runs the type's Mover; MoverCores then places the core sprites and picks their frames from
 * damage. Core 1's shell opens only after every sub-core has fallen. Hits are tested core by core,
 * and core 1 falling marks the boss dead, after which move runs only Caer until Matar. Online,
 * core hits go out as frames and come back through RecibirValoresOnline.
 */
#include "enemies/boss.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "enemies/bullet_shots.h"
#include "enemies/enemy_messages.h"
#include "enemies/laser_shots.h"
#include "platform/image_list.h"
#include "platform/picture.h"
#include "shell/log/log.h"
#include "ship/explosion.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "ship/ship_sprite.h"
#include "stage/enemy_pictures.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// The hit limit for cores that cannot die, and the cap on any hit count.
constexpr std::int16_t kInmortal = 32767;
constexpr int kMargenCore = 5;
constexpr int kFramesConcha = 4;  // frames 0..3 of core 1 open the shell; damage from 4 on
constexpr double kGiroCaida = 1 / 8.0;
constexpr double kCaidaPorGiro = 1 / 512.0;
constexpr int kMaxByte = 249;

// The name is written into a 16-byte buffer, and snprintf cuts off anything longer.
std::string Nombre(const char* formato, int tipo) {
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, formato, tipo);
  return nombre;
}

int FramesDe(const platform::Sprite* sprite) {
  return sprite != nullptr && sprite->picture() != nullptr ? sprite->picture()->patternCount() : 0;
}

// The frame shown, kept within the picture's frames.
void MostrarFrame(platform::Sprite& sprite, int frame) {
  // The frame is clamped to 0..frames-1; with no picture it is 0.
  sprite.animPos = std::clamp(frame, 0, std::max(FramesDe(&sprite) - 1, 0));
}

}  // namespace

TMonstruo::TMonstruo(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, int z,
                     std::string_view subtipo, bool finalNivel, int tipo, const PerfilMonstruo& perfil)
    : TEnemigo(engine, world, id, subtipo, tipo, 'M'), perfil_(perfil) {
  setZ(z);
  SincronizacionOnline = true;
  // The first movement decision waits until LagMovimiento passes 3000.
  ProxLagMovimiento = 3000;
  if (world.Mapa() != nullptr && world.Mapa()->Enemigos != nullptr) {
    // InfoBoss keeps its defaults when the map or its enemy table is missing, or when Registro
    // finds no entry.
    if (const auto* ajustes = Registro(world.Mapa()->Enemigos->InfoMonstruos, tipo, subtipo)) InfoBoss = *ajustes;
  }
  PonerImagen(Nombre("Boss_%02d", tipo));
  // When Decide() is false, the boss's own animation stays stopped.
  if (!Decide()) {
    animSpeed = 0;
    animLooped = false;
  }
  // Lasers and Cores are used from index 1; index 0 is not filled here.
  for (int m = 1; m <= kLasers; ++m) Lasers[static_cast<std::size_t>(m)] = InfoBoss.PosLasers[static_cast<std::size_t>(m)];
  DisparaNormal = false;
  XDisparo = InfoBoss.NormalShootX;
  YDisparo = InfoBoss.NormalShootY;
  ColisionX1 = InfoBoss.ColisionX1;
  ColisionX2 = InfoBoss.ColisionX2;
  ColisionY1 = InfoBoss.ColisionY1;
  ColisionY2 = InfoBoss.ColisionY2;
  LagEntreDisparos = 3000;
  PuntosToque = perfil.puntosToque;
  PuntosMuerte = perfil.puntosMuerte;
  ExplosionToque = perfil.explosionToque;
  ExplosionMuerte = perfil.explosionMuerte;
  ExplosionSubCore = perfil.explosionSubCore;
  FinalNivel = finalNivel;
  CrearCores(static_cast<std::int16_t>(InfoBoss.NHits));
}

TMonstruo::~TMonstruo() {
  for (CoreMonstruo& core : Cores) {
    if (platform::Sprite* sprite = engine().get(core.Sprite)) sprite->kill();
  }
}

void TMonstruo::CrearCores(std::int16_t nhits) {
  const stage::TBRMMapa* mapa = world_.Mapa();
  // The subtype's first letter picks the core pictures, and 'A' is used when there is no subtype.
  const char letra = SubTipoEnemigo.empty() ? 'A' : SubTipoEnemigo[0];
  for (int i = 1; i <= kCores; ++i) {
    CoreMonstruo& core = Cores[static_cast<std::size_t>(i)];
    static_cast<stage::TBRMInfoCore&>(core) = InfoBoss.PosCores[static_cast<std::size_t>(i)];
    core.Toques = 0;
    // NHits -1 is "cannot die"; any other limit is at least one hit.
    core.NoSePuedeMatar = nhits == -1;
    // The allowed hits scale with the core's frame grid: FramesH 2, FramesV 3 and NHits 10 give
    // 60. The clamp keeps it within int16 and at least 1, so the damage ratios in MoverCores never
    // divide by zero.
    const long limite = static_cast<long>(std::max(core.FramesH, 1)) * std::max(core.FramesV, 1) * nhits;
    core.AguanteToques = core.NoSePuedeMatar ? kInmortal : static_cast<std::int16_t>(std::clamp(limite, 1L, 32767L));
    // Disabled cores, and maps without an image list, still get hit limits but no sprite.
    if (!core.Enabled || mapa == nullptr || mapa->DXImageListEnemigos == nullptr) continue;
    const platform::ImageList& lista = *mapa->DXImageListEnemigos;
    std::string nombre = stage::NombreImagenCore(TipoEnemigo, letra, i);
    // Falls back to the subtype 'A' picture.
    if (lista.find(nombre) == nullptr) nombre = stage::NombreImagenCore(TipoEnemigo, 'A', i);
    if (lista.find(nombre) == nullptr) {
      shell::AnyadirLog("ERROR TMonstruo : sin imagen " + nombre, false);
      shell::AnyadirLog("ERROR al cargar el gráfico del core del bosss", true);
      if (i > 1) core.Enabled = false;  // core 1 still counts as enabled
      continue;
    }
    auto& sprite = engine().create<platform::Sprite>();
    sprite.setPicture(lista.share(nombre));
    sprite.animCount = FramesDe(&sprite);
    sprite.setZ(z() + 1);
    core.Sprite = sprite.handle();
    // A sub-core that got a sprite means the sub-cores are not all dead yet.
    if (i > 1) SubCoresMuertos = false;
  }
}

void TMonstruo::Rondar(int e) {
  constexpr int kMinDecision = 4000;
  constexpr int kEsperaBorde = 2500;
  constexpr int kQuieto = 2000;
  constexpr double kIzquierda = 100;
  // Sides where Decide() is false fire lasers only when a remote shot was flagged for this step.
  if (!Decide()) {
    if (DisparoRemoto) DispararLasers(1, kLasers, true);
    return;
  }
  Perseguir(e, kMinDecision, kEsperaBorde, kIzquierda);
  // It moves only once LagMovimiento passes 2000. Perseguir resets LagMovimiento at each decision,
  // so the boss pauses after each turn.
  if (LagMovimiento > kQuieto) {
    x += DireccionX * Velocidad * e;
    y += DireccionY * Velocidad * e;
  }
  if (LagDisparos > LagEntreDisparos) {
    LagDisparos = 0;
    Disparado();
    DispararLasers(1, kLasers, true);
  }
}

void TMonstruo::Desplazamiento(double& xAnt, double& yAnt, double& dx, double& dy) const {
  dx = x - xAnt;
  dy = y - yAnt;
  xAnt = x;
  yAnt = y;
}

// Each piece drops in proportion to its distance from the far end: with piezas 4, piece 0 drops
// the full caida and piece 3 a quarter of it.
void TMonstruo::CaerBrazo(const std::vector<platform::SpriteHandle>& brazo, double caida, double piezas) {
  for (std::size_t k = 0; k < brazo.size(); ++k) {
    if (platform::Sprite* pieza = engine().get(brazo[k])) pieza->y += caida * (piezas - k) / piezas;
  }
}

TPiezaBase& TMonstruo::NuevaParte(const TPiezaBase::Perfil& perfil, int z) {
  auto& parte = world_.Engine().create<TPiezaBase>(world_, SubTipoEnemigo, perfil);
  parte.Registrar(false);
  parte.setZ(z);
  parte.x = x;
  parte.y = y;
  parte.ProbabiDisparo = ProbabiDisparo;
  return parte;
}

void TMonstruo::InformarPerdidos(int bits) {
  // Only a nonzero mask is sent, and only when the boss is synchronized and the game is connected.
  if (bits != 0 && SincronizacionOnline && world_.ship.messages.Estoy_Conectado()) {
    world_.online.AdjuntarTrama(TramaEnemigo(kPerdidos, bits), true, false);
  }
}

void TMonstruo::MarcarPerdidos(int valor, bool* matar, int n) {
  for (int i = 1; i <= n; ++i) {
    // Bit i + 1 flags part i, so valor 8 marks part 2; matar needs n + 1 entries.
    if ((valor & (1 << (i + 1))) != 0) matar[i] = true;
  }
}

bool TMonstruo::EnCaja(double X, double Y) const {
  // The rounded offset from the top-left corner must fall inside the inclusive collision box.
  const long lx = std::lrint(X - x);
  const long ly = std::lrint(Y - y);
  return lx >= ColisionX1 && lx <= ColisionX2 && ly >= ColisionY1 && ly <= ColisionY2;
}

int TMonstruo::Frames() const { return picture() != nullptr ? picture()->patternCount() : 0; }

double TMonstruo::XScroll() {
  const ship::TJugador* jugador = Jugador();
  // With no followed player, it falls back to the negated engine scroll.
  return jugador != nullptr ? jugador->XScroll : -engine().x();
}

double TMonstruo::YScroll() {
  const ship::TJugador* jugador = Jugador();
  return jugador != nullptr ? jugador->YScroll : -engine().y();
}

bool TMonstruo::EnPantallaSeguido() {
  const ship::TJugador* jugador = Jugador();
  if (jugador == nullptr) return false;
  // The left test uses the centre, while the right test uses the top-left x.
  return XCentro() > jugador->XScroll && x < jugador->XScroll + world_.AnchoPantalla() &&
         YCentro() > jugador->YScroll && YCentro() < jugador->YScroll + kAltoPantalla;
}

void TMonstruo::Acercarse(double arriba, double abajo, double izquierda) {
  constexpr double kZonaMuerta = 40;
  // Each axis heads toward the target only when it is more than 40 away. The screen limits then
  // take over: too high goes down, too low goes up, past the left margin goes right, past the
  // right edge goes left.
  const auto hacia = [](double d) { return d > kZonaMuerta ? 1 : d < -kZonaMuerta ? -1 : 0; };
  double tx = 0;
  double ty = 0;
  CentroSeguido(tx, ty);
  DireccionX = hacia(tx - XCentro());
  DireccionY = hacia(ty - YCentro());
  const double xs = XScroll();
  const double ys = YScroll();
  if (y < ys + arriba) DireccionY = 1;
  if (y + height > ys + abajo) DireccionY = -1;
  if (x < xs + izquierda) DireccionX = 1;
  if (x + width > xs + world_.AnchoPantalla()) DireccionX = -1;
}

void TMonstruo::Perseguir(int e, int minimo, int esperaBorde, double izquierda, bool soloFuera) {
  constexpr double kArriba = 30;
  constexpr double kAbajo = 450;
  constexpr int kAzar = 2000;
  const double xs = XScroll();
  const double ys = YScroll();
  const double arriba = soloFuera ? 0 : kArriba;
  const double abajo = soloFuera ? kAltoPantalla : kAbajo;
  const double margen = soloFuera ? 0 : izquierda;
  const bool borde = y < ys + arriba || y + height > ys + abajo || x < xs + margen ||
                     x + width > xs + world_.AnchoPantalla();
  // fueraDesde_ adds up the time spent outside the allowed box and resets once the boss is back
  // inside. With soloFuera the box is the whole screen.
  fueraDesde_ = borde ? fueraDesde_ + e : 0;
  // A new decision comes when the random wait runs out or the boss has been outside longer than
  // esperaBorde. The next wait is minimo plus Random(2000).
  if (LagMovimiento <= ProxLagMovimiento && fueraDesde_ <= esperaBorde) return;
  LagMovimiento = 0;
  fueraDesde_ = 0;
  ProxLagMovimiento = world_.Random(kAzar) + minimo;
  Acercarse(kArriba, kAbajo, izquierda);
}

void TMonstruo::move(double moveCount) {
  // moveCount is rounded to whole ms.
  const int e = static_cast<int>(std::lrint(moveCount));
  // Both online values are cleared each step before Mover may set them.
  ParametroOnline1 = 0;
  ParametroOnline2 = 0;
  // A dead boss does nothing but fall.
  if (HeMuerto) {
    Caer(e);
    return;
  }
  Mover(e);
  // Mover may have killed it, so the cores and the common logic run only for a live boss.
  if (dead() || HeMuerto) return;
  MoverCores(e);
  MoveComun(e);
  DisparoRemoto = false;
}

void TMonstruo::MoverCores(int e) {
  // CoreBloqueado lifts once Lag passes kBloqueo.
  if (Lag > kBloqueo) CoreBloqueado = false;
  bool subCoreEnPie = false;
  for (int i = 1; i <= kCores; ++i) {
    CoreMonstruo& core = Cores[static_cast<std::size_t>(i)];
    platform::Sprite* sprite = engine().get(core.Sprite);
    // A sub-core counts as standing while it is enabled, has a sprite, and has not fallen.
    if (i > 1 && core.Enabled && sprite != nullptr && !core.Caido()) subCoreEnPie = true;
    if (sprite == nullptr || !core.Enabled) continue;
    sprite->x = x + core.X;
    sprite->y = y + core.Y;
    sprite->visible = true;
    const int frames = FramesDe(sprite);
    const double dano = static_cast<double>(core.Toques) / core.AguanteToques;
    if (i > 1) {
      // Sub-core frames follow damage but stay below the last frame, which is kept for fallen
      // cores. With 8 frames, half damage shows frame 3 and a fallen core shows frame 7.
      MostrarFrame(*sprite, core.Caido() ? frames - 1 : std::min(static_cast<int>(dano * (frames - 1)), frames - 2));
    }
  }
  SubCoresMuertos = !subCoreEnPie;
  platform::Sprite* core1 = engine().get(Cores[1].Sprite);
  if (core1 == nullptr) return;
  // Core 1's shell stays closed at frame 0 while a sub-core stands or the core is blocked.
  // Otherwise it opens at kAperturaPorMs frames per ms up to frame 4.
  if (subCoreEnPie || CoreBloqueado) {
    PosCoreBloqueado = 0;
    MostrarFrame(*core1, 0);
  } else if (PosCoreBloqueado < kFramesConcha) {
    PosCoreBloqueado = std::min(PosCoreBloqueado + e * kAperturaPorMs, static_cast<double>(kFramesConcha));
    MostrarFrame(*core1, static_cast<int>(PosCoreBloqueado));
  }
  if (PosCoreBloqueado >= kFramesConcha) {
    // A core 1 picture needs five frames or more: fewer show their last one while it is open.
    const double dano = static_cast<double>(Cores[1].Toques) / Cores[1].AguanteToques;
    const int frames = FramesDe(core1);
    // Once the shell is open, damage picks among frames 4 and up. With 9 frames at half damage,
    // 0.5 * 4 = 2 gives frame 6.
    MostrarFrame(*core1, std::min(static_cast<int>(dano * (frames - 5)) + kFramesConcha, frames - 1));
  }
}

std::int16_t TMonstruo::Hit(ship::TJugador& jugador, double X, std::int16_t Potencia, double Y) {
  if (HeMuerto || dead()) return Potencia;
  // Without core 1 the boss takes hits as a plain enemy, unless it is blocked. Potencia is always
  // returned unchanged.
  if (!Cores[1].Enabled) {
    if (!CoreBloqueado) TEnemigo::Hit(jugador, X, Potencia, Y);
    return Potencia;
  }
  for (int i = 1; i <= kCores; ++i) {
    // The first core whose box holds the point takes the shot; if no core does, the missed sound
    // plays.
    if (GolpeCore(jugador, i, X, Y, Potencia)) return Potencia;
  }
  SonidoFallado();
  return Potencia;
}

bool TMonstruo::GolpeCore(ship::TJugador& jugador, int i, double X, double Y, std::int16_t potencia) {
  CoreMonstruo& core = Cores[static_cast<std::size_t>(i)];
  // Core 1 takes hits only when its shell is fully open and every sub-core is down.
  if (!core.Enabled || (i == 1 && !(PosCoreBloqueado >= kFramesConcha && SubCoresMuertos))) return false;
  const platform::Sprite* sprite = engine().get(core.Sprite);
  const int ancho = sprite != nullptr ? sprite->width : 0;
  const int alto = sprite != nullptr ? sprite->height : 0;
  const long lx = std::lrint(X - x);
  const long ly = std::lrint(Y - y);
  // The box reaches 5 pixels further above and below the core.
  if (lx < core.X || lx > core.X + ancho || ly < core.Y - kMargenCore || ly > core.Y + alto + kMargenCore)
    return false;
  // Online, only the local player's hits are counted here; the others arrive as frames.
  const bool cuenta = !SincronizacionOnline || jugador.Local;
  if (!core.Caido()) {
    if (jugador.Local) {
      jugador.Puntos += PuntosToque;
      jugador.PuntosFase += PuntosToque;
    }
    if (ship::TExplosion* chispa = ship::TExplosion::Create(world_.ship, ExplosionToque, 0, 0)) {
      chispa->x = X + world_.Random(16) - chispa->width / 2.0;
      chispa->y = Y + world_.Random(std::max(alto / 2, 1)) - chispa->height / 2.0 - alto / 4.0;
    }
    if (cuenta && !core.NoSePuedeMatar) {
      // Capped at 32767 so the count fits in int16.
      core.Toques = static_cast<std::int16_t>(std::min<int>(core.Toques + potencia, kInmortal));
      if (core.Caido()) ship::TExplosion::Create(world_.ship, ExplosionSubCore, x + core.X + ancho / 2.0, y + core.Y + alto / 2.0);
    }
  }
  if (i == 1) {
    if (!core.Caido()) {
      // The boss's own Toques mirrors core 1.
      if (cuenta) Toques = core.Toques;
    } else if (!HeMuerto) {
      if (jugador.Local) {
        jugador.Puntos += PuntosMuerte;
        jugador.PuntosFase += PuntosMuerte;
      }
      HeMuerto = true;
    }
  }
  if (cuenta && SincronizacionOnline && world_.ship.messages.Estoy_Conectado()) {
    std::vector<std::uint8_t> trama = TramaEnemigo(i, 0);
    // Byte 7 carries the core's hits, capped at 249.
    trama[7] = static_cast<std::uint8_t>(std::clamp<int>(core.Toques, 0, kMaxByte));  // the core's hits
    world_.online.AdjuntarTrama(trama, true, false);
  }
  // Every core hit also fires an aimed shot at the player when the boss has a normal shot.
  // Accuracy is Random(PrecisionDisparo) and speed is v plus Random(v).
  if (InfoBoss.NormalShoot && world_.Mapa() != nullptr) {
    const int v = world_.Mapa()->VelocidadDisparo;
    TDisparoEnemigoNormal1::Create(world_, *this, &jugador, world_.Random(world_.Mapa()->PrecisionDisparo),
                                   v + world_.Random(v));
  }
  return true;
}

void TMonstruo::Caer(int e) {
  // A boss whose profile does not fall is killed at once.
  if (!perfil_.caeAlMorir) {
    Matar();
    return;
  }
  OcultarCores();
  giro_ += e * kGiroCaida;
  angle = static_cast<int>(std::lrint(giro_));
  // It explodes at a random point near its middle on each step where the rounded angle is 1 mod 4.
  if (angle % 4 == 1) {
    Explotar(ExplosionMuerte, world_.Random(width / 2) - width / 4.0, world_.Random(height / 2) - height / 4.0);
  }
  // The fall speeds up as it spins: giro_ grows by e/8, and at giro_ 64 with e 16 it drops 16 * 64
  // / 512 = 2 this step.
  const double caida = e * giro_ * kCaidaPorGiro;
  y += caida;
  CaerPartes(e, caida);
  // It is killed once it drops more than kFinCaida below the top of the view.
  if (y > YScroll() + kFinCaida) Matar();
}

void TMonstruo::OcultarCores() {
  for (CoreMonstruo& core : Cores) {
    if (platform::Sprite* sprite = engine().get(core.Sprite)) sprite->visible = false;
  }
}

void TMonstruo::Matar() {
  TEnemigo::Matar();
  OcultarCores();
}

void TMonstruo::RecibirValoresOnline(int valor1, int valor2, int toques) {
  // A received core count only ever raises the local one, so a late frame cannot undo hits. valor1
  // 7 resets Lag instead.
  if (valor1 >= 1 && valor1 <= kCores) {
    CoreMonstruo& core = Cores[static_cast<std::size_t>(valor1)];
    core.Toques = std::max(core.Toques, static_cast<std::int16_t>(std::clamp(toques, 0, 32767)));
  } else if (valor1 == 7) {
    Lag = 0;
  }
  AplicarValores(valor1, valor2);
}

void TMonstruo::DispararLaser(int m, bool conSonido) {
  if (m < 1 || m > kLasers) return;
  stage::TBRMInfoLaser& boca = Lasers[static_cast<std::size_t>(m)];
  // A disabled mouth, or a boss not on the followed player's screen, fires nothing.
  if (!boca.Enabled || !EnPantallaSeguido()) return;
  TDisparoEnemigo* laser = nullptr;
  platform::SpriteEngine& motor = world_.Engine();
  const stage::TBRMInfoBoss& i = InfoBoss;
  switch (boca.Tipo) {
    case 1:
      laser = &motor.create<TDisparoEnemigo1>(world_, conSonido, i.Laser1Width, i.Laser1Height, i.Laser1Power,
                                              i.Laser1Speed);
      LagEntreDisparos = i.Laser1Delay;
      break;
    case 2:
      laser = &motor.create<TDisparoEnemigo2>(world_, conSonido, i.Laser2Width, i.Laser2Height, i.Laser2Power,
                                              i.Laser2Speed);
      LagEntreDisparos = i.Laser2Delay;
      break;
    case 3:
      laser = &motor.create<TDisparoEnemigo3>(world_, conSonido, true, i.Laser3Power, i.Laser3Speed);
      LagEntreDisparos = i.Laser3Delay;
      break;
    // An unknown laser type disables that mouth for good.
    default:
      boca.Enabled = false;
      return;
  }
  laser->SetPadre(*this);
  laser->DesplazamientoX = static_cast<std::int16_t>(boca.X);
  // The laser keeps the mouth's offset from the boss, centred vertically on it, and starts at that
  // point.
  laser->DesplazamientoY = static_cast<std::int16_t>(boca.Y - laser->height / 2);
  laser->x = x + laser->DesplazamientoX;
  laser->y = y + laser->DesplazamientoY;
}

void TMonstruo::DispararLasers(int desde, int hasta, bool dentro) {
  const double xScroll = XScroll();
  // Only the first laser fired plays a sound, and only if the boss's left edge is past the view's
  // left edge (and, with dentro, before its right edge).
  bool sonido = x > xScroll && (!dentro || x < xScroll + world_.AnchoPantalla());
  for (int m = std::max(desde, 1); m <= std::min(hasta, kLasers); ++m) {
    if (!Lasers[static_cast<std::size_t>(m)].Enabled) continue;
    DispararLaser(m, sonido);
    sonido = false;
  }
}

}  // namespace vantrix::enemies

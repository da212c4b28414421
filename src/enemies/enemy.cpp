/*
 * Holds the behaviour every enemy shares. The constructor reads the stage's settings record for
 * the enemy's class, type and subtype; Registrar then enters the enemy list and the enemy table,
 * and the destructor leaves them. Each subclass's move ends in MoveComun. It advances the timers,
 * may fire an aimed shot, tests contact with ships and keeps the online copy in step: the host
 * builds a state every tick, and a client drifts between states. Hit counts damage and points and
 * leads to Matar, which explodes, may drop a capsule and can end the stage.
 */
#include "enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "enemies/bullet_shots.h"
#include "enemies/enemy_messages.h"
#include "enemies/enemy_table.h"
#include "platform/image_list.h"
#include "shell/log/log.h"
#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "shell/util/nearest_player.h"
#include "ship/capsule.h"
#include "ship/explosion.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "ship/shield.h"
#include "ship/ship_sprite.h"
#include "sound/sound.h"
#include "stage/enemy_pictures.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

constexpr std::int16_t kInmortal = 32767;
constexpr double kAlcanceDisparo = 700;
constexpr int kReposoFallado = 30;
constexpr int kMaxByte = 249;

// Each message byte is clamped to 0..249, the digit range of the base-250 numbers in TramaEnemigo.
std::uint8_t Byte(long valor) { return static_cast<std::uint8_t>(std::clamp<long>(valor, 0, kMaxByte)); }

bool EsResto(const TEnemigo& enemigo) {
  // Bases of these types stay after dying: Matar skips kill for them.
  constexpr int kRestos[] = {3, 4, 6, 14, 15};
  return enemigo.ClaseEnemigo == "B" &&
         std::find(std::begin(kRestos), std::end(kRestos), enemigo.TipoEnemigo) != std::end(kRestos);
}

}  // namespace

bool NaveEnJuego(const ship::TJugador& jugador) {
  return jugador.Estado == shell::EstadoJuego::ejFase && !jugador.HeAcabado && jugador.LagMuriendo == 0 &&
         jugador.visible && !jugador.dead();
}

bool AlAlcance(const ship::TJugador& jugador, const platform::Sprite& sprite) {
  // Strict overlap of bounding boxes; the shield counts only when Shield1 returns one.
  const auto solapan = [&sprite](const platform::Sprite& otro) {
    return sprite.x < otro.x + otro.width && otro.x < sprite.x + sprite.width && sprite.y < otro.y + otro.height &&
           otro.y < sprite.y + sprite.height;
  };
  const platform::Sprite* escudo = jugador.Shield1();
  return solapan(jugador) || (escudo != nullptr && solapan(*escudo));
}

int JugadorMasCercano(const EnemyWorld& world, double x, double y) {
  std::vector<shell::CandidatoJugador> candidatos;
  for (const ship::TJugador* nave : world.ship.players.Ships()) {
    // Each candidate carries what JugadorCercano needs to judge play: in-stage state, finished,
    // dying, and removed or hidden.
    candidatos.push_back({nave->Indice, nave->x, nave->y, nave->Estado == shell::EstadoJuego::ejFase,
                          nave->HeAcabado, nave->LagMuriendo, nave->dead() || !nave->visible});
  }
  return shell::JugadorCercano(candidatos, x, y);
}

void GanarFase(EnemyWorld& world) {
  // Online, the stage end is told first. Then the music stops at once, the stage-end state is set
  // and "FinNivel" is queued.
  if (world.ship.messages.Estoy_Conectado()) world.online.FinDeFase();
  world.ship.sound.DetenerMusica(0);
  world.ship.shell.EstadoJuego = shell::EstadoJuego::ejFinFase;
  world.ship.sound.ProximaMusica("FinNivel", 0, 500);
  world.ship.sound.DetenerMusica(500);
}

TEnemigo::TEnemigo(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id,
                   std::string_view subtipo, int tipo, char clase)
    : Enemy(engine), IDEnemigo(id), SubTipoEnemigo(subtipo), TipoEnemigo(tipo), world_(world) {
  kind = shell::tsEnemigo;
  ClaseEnemigo = std::string(1, clase);
  if (world.Mapa() == nullptr) {
    kill();  // no stage: nothing to be part of
    return;
  }
  if (const stage::TBRMInfoEnemy* ajustes = Ajustes(clase, tipo, subtipo)) {
    // -1 is "cannot die"; any other count stands at least one hit and fits the 16-bit field.
    AguanteToques = static_cast<std::int16_t>(ajustes->NHits == -1 ? -1 : std::clamp(ajustes->NHits, 1, 32767));
    PuedoMatar = ajustes->Kill;
    SetNoColision(ajustes->NoColision);
    animSpeed = ajustes->AnimSpeed;
    animPause = ajustes->AnimPause;
    animLooped = ajustes->Animado;
  }
  PuedoMorir = AguanteToques != -1;
  // An enemy that cannot die gets the 16-bit maximum as its hit limit.
  if (!PuedoMorir) AguanteToques = kInmortal;
}

TEnemigo::~TEnemigo() {
  // Leaves only the lists it entered in Registrar, so an enemy destroyed before registering
  // touches neither.
  if (registrado_) world_.ship.enemies.Remove(*this);
  if (enTabla_) world_.table.Liberar(*this);
}

const stage::TBRMInfoEnemy* TEnemigo::Ajustes(char clase, int tipo, std::string_view subtipo) const {
  const stage::TBRMMapa* mapa = world_.Mapa();
  // Class letters other than N, B and M, and stages without an enemy list, give no settings.
  if (mapa == nullptr || mapa->Enemigos == nullptr) return nullptr;
  switch (clase) {
    case 'N':
      return Registro(mapa->Enemigos->InfoEnemigos, tipo, subtipo);
    case 'B':
      return Registro(mapa->Enemigos->InfoBases, tipo, subtipo);
    case 'M':
      return Registro(mapa->Enemigos->InfoMonstruos, tipo, subtipo);
    default:
      return nullptr;
  }
}

void TEnemigo::Registrar(bool enTabla) {
  world_.ship.enemies.Add(*this);
  registrado_ = true;
  if (!enTabla) return;
  world_.table.Registrar(*this);
  enTabla_ = true;
}

void TEnemigo::PonerImagen(std::string_view prefijo) {
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa == nullptr || mapa->DXImageListEnemigos == nullptr) return;
  const platform::ImageList& lista = *mapa->DXImageListEnemigos;
  const char letra = SubTipoEnemigo.empty() ? 'A' : SubTipoEnemigo[0];
  setPicture(lista.share(stage::ImagenEnemigo(lista, prefijo, letra)));
  AjustarAImagen();
}

void TEnemigo::AjustarAImagen() {
  XDisparo = width / 2;
  YDisparo = height / 2;
  // Without a picture, animCount is 0; looping is kept only with two or more frames.
  animCount = picture() != nullptr ? picture()->patternCount() : 0;
  animLooped = animLooped && animCount > 1;
}

std::int16_t TEnemigo::Hit(ship::TJugador& jugador, double X, std::int16_t Potencia, double Y) {
  // The order matters. An enemy that cannot die absorbs the whole Potencia, a removed one absorbs
  // nothing, and one already marked dead (a boss playing its death) is finished off by Matar.
  if (!PuedoMorir) return Potencia;
  if (dead()) return 0;  // already gone: the shot flies on
  if (HeMuerto) {
    Matar();
    return 0;
  }
  // A shot spends at most AguanteToques, and every later case returns that amount.
  const auto usado = static_cast<std::int16_t>(std::min(Potencia, AguanteToques));
  const long lx = std::lrint(X - x);
  const long ly = std::lrint(Y - y);
  // Only non-N classes check the hit box, in coordinates relative to the top-left corner. A miss
  // leaves Toques unchanged.
  if (ClaseEnemigo != "N" && (lx < ColisionX1 || lx > ColisionX2 || ly < ColisionY1 || ly > ColisionY2)) {
    SonidoFallado();
    return usado;
  }
  // Toques saturates at 32767. With AguanteToques 5 and Toques 3, Potencia 1 reaches 4:
  // PuntosToque, plus a small explosion within a quarter of the size from the centre. Potencia 2
  // reaches 5 and kills.
  Toques = static_cast<std::int16_t>(std::min<int>(Toques + Potencia, kInmortal));
  if (Toques < AguanteToques) {
    // Points go only to a local player's totals.
    if (jugador.Local) {
      jugador.Puntos += PuntosToque;
      jugador.PuntosFase += PuntosToque;
    }
    Explotar(ExplosionToque, world_.Random(width / 2) - width / 4.0,
             world_.Random(height / 2) - height / 4.0);
    EnviarEstadoUrgente();
    return usado;
  }
  if (jugador.Local) {
    jugador.Puntos += PuntosMuerte;
    jugador.PuntosFase += PuntosMuerte;
  }
  if (ClaseEnemigo == "M") {
    HeMuerto = true;  // a boss plays its own death
    EnviarEstadoUrgente();
  } else {
    Matar();
  }
  return usado;
}

bool TEnemigo::Decide() const {
  return !world_.ship.messages.Estoy_Conectado() || world_.ship.messages.Soy_Servidor();
}

void TEnemigo::SonidoFallado() {
  // LagSonidoFallado is kept by the shell and shared by every enemy, so a single miss sound covers
  // all misses within 30 ms.
  if (world_.ship.shell.LagSonidoFallado <= kReposoFallado) return;
  world_.ship.shell.LagSonidoFallado = 0;
  world_.ship.sound.ReproducirSonido("DisparoFallado");
}

void TEnemigo::Matar() {
  // Calls on a removed enemy do nothing, and the state is sent only the first time the enemy is
  // marked dead.
  if (dead()) return;
  if (!HeMuerto) {
    HeMuerto = true;
    EnviarEstadoUrgente();
  }
  Explotar(ExplosionMuerte);
  // Only a DaCapsula of 1 drops a capsule, and clearing it first makes the drop happen once.
  if (DaCapsula == 1) {
    DaCapsula = 0;
    SoltarCapsula();
  }
  // The stage is won only during play, and only when no other live end-of-stage enemy remains
  // unmarked.
  if (FinalNivel && world_.ship.shell.EstadoJuego == shell::EstadoJuego::ejFase && UltimoFinalNivel()) {
    GanarFase(world_);
  }
  if (!EsResto(*this)) kill();
}

bool TEnemigo::UltimoFinalNivel() const {
  bool otro = false;
  world_.ship.enemies.ForEach([&](ship::Enemy& enemigo) {
    const auto* e = dynamic_cast<const TEnemigo*>(&enemigo);
    // Others already marked dead but not yet removed, such as a boss playing its death, no longer
    // hold the stage.
    if (e != nullptr && e != this && e->FinalNivel && !e->HeMuerto && !e->dead()) otro = true;
  });
  return !otro;
}

void TEnemigo::SoltarCapsula() {
  // If Create returns null, nothing is placed.
  if (ship::TCapsula* capsula = ship::TCapsula::Create(world_.ship))
    ship::CentreOn(*capsula, XCentro(), YCentro());
}

void TEnemigo::Explotar(int tipo, double dx, double dy) {
  ship::TExplosion::Create(world_.ship, tipo, XCentro() + dx, YCentro() + dy);
}

void TEnemigo::EnviarEstadoUrgente() {
  if (!SincronizacionOnline || !world_.ship.messages.Estoy_Conectado()) return;
  world_.online.AdjuntarTrama(TramaEnemigo(0, 0), true, false);
}

ship::TJugador* TEnemigo::Seguido() {
  // The kept handle is used while that ship is still in play; otherwise the nearest ship in play
  // takes its place. An index of -1, or a nearest ship that is not in play, gives null.
  if (auto* jugador = ship::Resolve<ship::TJugador>(world_.Engine(), seguido_);
      jugador && NaveEnJuego(*jugador)) {
    return jugador;
  }
  const int indice = JugadorMasCercano(world_, x, y);
  for (ship::TJugador* nave : world_.ship.players.Ships()) {
    if (nave->Indice == indice && NaveEnJuego(*nave)) {
      seguido_ = nave->handle();
      return nave;
    }
  }
  return nullptr;
}

bool TEnemigo::EnPantalla() const {
  return ScreenX() >= 0 && ScreenX() <= world_.AnchoPantalla() && ScreenY() >= 0 &&
         ScreenY() <= kAltoPantalla;
}

bool TEnemigo::CentroSeguido(double& cx, double& cy) {
  if (const ship::TJugador* jugador = Seguido()) {
    cx = jugador->XCentro();
    cy = jugador->YCentro();
    return true;
  }
  // Screen centre in world coordinates: ScreenX adds the engine offset, so subtracting it here
  // undoes that.
  cx = world_.AnchoPantalla() / 2.0 - engine().x();
  cy = kAltoPantalla / 2.0 - engine().y();
  return false;
}

void TEnemigo::SeguirA(const ship::TJugador* jugador) {
  seguido_ = jugador ? jugador->handle() : platform::SpriteHandle{};
}

ship::TJugador* TEnemigo::ObjetivoDisparo() const {
  const std::vector<ship::TJugador*> naves = world_.ship.players.Ships();
  if (naves.empty()) return nullptr;
  // A random first ship spreads shots among players. If no ship is in play within 700 px, the last
  // one checked comes back anyway: with 3 ships and start 1, ships 1, 2 and 0 are checked and ship
  // 0 is returned.
  const std::size_t inicio = static_cast<std::size_t>(world_.Random(static_cast<int>(naves.size())));
  ship::TJugador* ultimo = nullptr;
  for (std::size_t k = 0; k < naves.size(); ++k) {
    ultimo = naves[(inicio + k) % naves.size()];
    const double distancia = std::hypot(ultimo->XCentro() - XCentro(), ultimo->YCentro() - YCentro());
    if (NaveEnJuego(*ultimo) && distancia <= kAlcanceDisparo) return ultimo;
  }
  return ultimo;
}

void TEnemigo::MoveComun(int e) {
  // The timers advance before shooting, contact and online motion read them; the animation steps
  // last.
  Lag += e;
  LagDisparos += e;
  LagMovimiento += e;
  DisparoNormal();
  if (PuedoMatar && !NoColision()) ContactoConNaves();
  EstadoOnline(e);
  animate(e);
}

void TEnemigo::DisparoNormal() {
  if (!DisparaNormal || HeMuerto) return;
  const bool toca =
      ProbabiDisparo > 0 && LagDisparos > LagEntreDisparos && world_.Random(ProbabiDisparo) == 1;
  if (!DisparoRemoto && !toca) return;
  // The timer restarts even when the enemy is off screen or has no target, so no shot is saved for
  // later.
  LagDisparos = 0;
  const stage::TBRMMapa* mapa = world_.Mapa();
  if (mapa != nullptr && EnPantalla()) {
    if (const ship::TJugador* objetivo = ObjetivoDisparo()) {
      const int v = mapa->VelocidadDisparo;
      // The speed is half the stage's VelocidadDisparo plus a random draw over the other half.
      const int velocidad = world_.Random(v / 2) + v / 2;
      const int precision = world_.Random(mapa->PrecisionDisparo);
      if (TDisparoEnemigoNormal1::Create(world_, *this, objetivo, precision, velocidad) == nullptr) {
        shell::AnyadirLog("ERROR " + std::string("TDisparoEnemigoNormal1") + " : sin direccion", false);
        shell::AnyadirLog("ERROR al crear el disparo del enemigo", true);
      }
    }
  }
  // Only shots of its own are marked for the next state; a shot the host ordered is not told back.
  // The order is used up either way.
  if (!DisparoRemoto) Disparado();
  DisparoRemoto = false;
}

void TEnemigo::ContactoConNaves() {
  for (ship::TJugador* jugador : world_.ship.players.Ships()) {
    // Hit may remove the enemy, so once it is gone the loop stops checking ships.
    if (dead()) return;
    if (!NaveEnJuego(*jugador) || !AlAlcance(*jugador, *this) || !jugador->ComprobarColision(*this)) continue;
    // Touching a ship counts as a hit of power 1 at the enemy's own rounded top-left, and a local
    // ship starts dying.
    Hit(*jugador, std::lrint(x), 1, std::lrint(y));
    if (jugador->Local) jugador->LagMuriendo = 1;
  }
}

void TEnemigo::EstadoOnline(int e) {
  const ship::ShipMessages& mensajes = world_.ship.messages;
  if (!SincronizacionOnline || !mensajes.Estoy_Conectado()) return;
  const int entreTramas = mensajes.TiempoEntreTramas();
  if (mensajes.Soy_Servidor()) {
    // A shot goes once, reliably, to everyone: repeated in the states of the following ticks (those
    // within the time between frames), it reached a client in two batches at 60 moves a second, and
    // the client fired, or released, it twice.
    const bool disparo = disparoPorContar_;
    world_.online.AdjuntarTrama(TramaEnemigo(ParametroOnline1, ParametroOnline2), disparo, !disparo);
    return;
  }
  // A client moves its copy by the last increments per ms between states.
  x += e * IncX;
  y += e * IncY;
  UltimoTT += e;
  // After three frame intervals with no state, the increments shrink by a fifth every tick. With
  // 50 ms between frames, that starts after 150 ms.
  if (UltimoTT > 3 * entreTramas) {
    IncX *= 0.8;
    IncY *= 0.8;
  }
}

void TEnemigo::Disparado() {
  // Only the states of the one who decides tell shots: a client's copy reports hits, and a shot of its
  // own told with one would make every machine fire it.
  disparoPorContar_ = Decide();
}

std::vector<std::uint8_t> TEnemigo::TramaEnemigo(int item, int valor) {
  constexpr int kTramaEnemigo = 7;
  const ship::TJugador* local = world_.ship.players.JugadorLocal();
  // Two digits of 0..249 place an enemy below 62,000 px: positions beyond that are sent at the limit.
  const long px = std::max(std::lrint(x) + 500, 0L);
  const long py = std::max(std::lrint(y) + 500, 0L);
  const bool disparo = disparoPorContar_;
  disparoPorContar_ = false;
  // The low five bits hold the frame, capped at 31; 32 marks it dead and 64 a shot since the last
  // state. The shot flag is cleared here, so each shot is told once.
  const int estado = std::min(frame(), 31) + (HeMuerto ? 32 : 0) + (disparo ? 64 : 0);
  // Position (offset by 500) and identifier go as two base-250 digits, low first: x = 1234 becomes
  // 1734, sent as 234 and 6. Toques, item and value clamp at 249.
  return {kTramaEnemigo,
          Byte(local ? local->Indice : 0),
          Byte(px % 250),
          Byte(py % 250),
          Byte(px / 250),
          Byte(py / 250),
          Byte(estado),
          Byte(Toques),
          Byte(IDEnemigo % 250),
          Byte(IDEnemigo / 250),
          Byte(item),
          Byte(valor)};
}

}  // namespace vantrix::enemies

/*
 * Turns an enemy event into an enemy. It first checks the event against the type families the
 * stage loaded. It then dispatches on the class letter: 'B' goes to bases, 'M' to monsters, and
 * 'N' to a table of flying types indexed by type number. Next it copies position, depth, speed,
 * firing, group, followed ship and parameters from the event and calls Preparar. When this machine
 * is a connected host, it announces the creation under the identifier the enemy actually received.
 */
#include "enemies/enemy_factory.h"

#include <algorithm>
#include <array>

#include "enemies/aimed_enemies.h"
#include "enemies/bomb_enemies.h"
#include "enemies/boss_factory.h"
#include "enemies/cell_enemies.h"
#include "enemies/enemy_messages.h"
#include "enemies/homing_enemies.h"
#include "enemies/installation_factory.h"
#include "enemies/jumping_enemies.h"
#include "enemies/special_enemies.h"
#include "enemies/turret_enemies.h"
#include "enemies/walker_enemies.h"
#include "enemies/wave_enemies.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_messages.h"
#include "stage/events_file.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// Flying types are numbered 1..32.
constexpr int kTiposVoladores = 32;

using Creador = TEnemigo& (*)(EnemyWorld&, std::int32_t, std::string_view, std::uint16_t);

// One instantiation per type, so the table can hold plain function pointers.
template <class T>
TEnemigo& Crear(EnemyWorld& world, std::int32_t id, std::string_view subtipo, std::uint16_t capsula) {
  return NuevoEnemigo<T>(world, id, subtipo, capsula);
}

// Indexed directly by TipoEnemigo: entry k creates TEnemigo<k>, and slot 0 is null.
constexpr std::array<Creador, kTiposVoladores + 1> kVoladores = {
    nullptr,           Crear<TEnemigo1>,  Crear<TEnemigo2>,  Crear<TEnemigo3>,  Crear<TEnemigo4>,
    Crear<TEnemigo5>,  Crear<TEnemigo6>,  Crear<TEnemigo7>,  Crear<TEnemigo8>,  Crear<TEnemigo9>,
    Crear<TEnemigo10>, Crear<TEnemigo11>, Crear<TEnemigo12>, Crear<TEnemigo13>, Crear<TEnemigo14>,
    Crear<TEnemigo15>, Crear<TEnemigo16>, Crear<TEnemigo17>, Crear<TEnemigo18>, Crear<TEnemigo19>,
    Crear<TEnemigo20>, Crear<TEnemigo21>, Crear<TEnemigo22>, Crear<TEnemigo23>, Crear<TEnemigo24>,
    Crear<TEnemigo25>, Crear<TEnemigo26>, Crear<TEnemigo27>, Crear<TEnemigo28>, Crear<TEnemigo29>,
    Crear<TEnemigo30>, Crear<TEnemigo31>, Crear<TEnemigo32>,
};

// Formations keep the event's group: their last member leaves the capsule.
bool EnFormacion(int tipo) { return tipo == 3 || tipo == 7 || tipo == 22; }

// Any class other than 'N' or 'B' counts monster types. With no enemy data loaded the count is 0,
// so every positive type is refused.
int TiposCargados(const stage::TBRMMapa& mapa, char clase) {
  if (mapa.Enemigos == nullptr) return 0;
  switch (clase) {
    case 'N':
      return mapa.Enemigos->InfoEnemigos.NumeroDeTipos();
    case 'B':
      return mapa.Enemigos->InfoBases.NumeroDeTipos();
    default:
      return mapa.Enemigos->InfoMonstruos.NumeroDeTipos();
  }
}

// Null when no ship carries that index.
ship::TJugador* JugadorConIndice(const EnemyWorld& world, int indice) {
  for (ship::TJugador* jugador : world.ship.players.Ships()) {
    if (jugador->Indice == indice) return jugador;
  }
  return nullptr;
}

}  // namespace

std::int16_t ProbabiDisparoDeEvento(int probabilidad) {
  // A setting of 0 gives 0.
  if (probabilidad == 0) return 0;
  // For example, p = 1 gives 400, p = 50 gives 204, and p = 101 or more clamps to 0. A negative p
  // gives more than 404, up to 32767.
  return static_cast<std::int16_t>(std::clamp(404 - 4 * probabilidad, 0, 32767));
}

std::string MotivoEnemigoNoValido(const stage::TBRMEvento& evento, const stage::TBRMMapa& mapa) {
  // The event's own checks come first; only then is the type compared with the count loaded for
  // its class.
  if (std::string motivo = stage::MotivoEventoEnemigoNoValido(evento); !motivo.empty()) return motivo;
  // For example, with 10 types loaded for the class, type 11 is refused.
  if (evento.TipoEnemigo > TiposCargados(mapa, evento.ClaseEnemigo[0])) {
    return "tipo de enemigo " + evento.ClaseEnemigo + std::to_string(evento.TipoEnemigo) +
           " sin ajustes en la fase";
  }
  return {};
}

TEnemigo* CrearEnemigo(EnemyWorld& world, const stage::TBRMEvento& evento) {
  const stage::TBRMMapa* mapa = world.Mapa();
  // Checked again here, so a bad event yields null instead of reaching the dispatch.
  if (mapa == nullptr || !MotivoEnemigoNoValido(evento, *mapa).empty()) return nullptr;
  const char clase = evento.ClaseEnemigo[0];
  TEnemigo* creado = nullptr;
  if (clase == 'B') {
    creado = CrearBase(world, evento);
  } else if (clase == 'M') {
    creado = CrearMonstruo(world, evento);
  } else if (clase == 'N' && evento.TipoEnemigo <= kTiposVoladores) {
    creado = &kVoladores[static_cast<std::size_t>(evento.TipoEnemigo)](world, evento.IDEnemigo,
                                                                        evento.SubTipoEnemigo, evento.DaCapsula);
  }
  if (creado == nullptr) return nullptr;
  TEnemigo& enemigo = *creado;
  enemigo.x = evento.XEnemigo;
  enemigo.y = evento.YEnemigo;
  enemigo.setZ(evento.ZEnemigo);
  // Speed is given in 256ths: 512 becomes 2.0.
  enemigo.Velocidad = evento.VelocidadEnemigo / 256.0;
  enemigo.ProbabiDisparo = ProbabiDisparoDeEvento(evento.ProbabilidadDisparo);
  // Only the formation types of class 'N' keep the event's group; every other enemy gets group 0.
  enemigo.Grupo = clase == 'N' && EnFormacion(evento.TipoEnemigo) ? evento.Grupo : 0;
  // Null is passed when no ship has the followed index.
  enemigo.SeguirA(JugadorConIndice(world, evento.IndiceJugadorSigo));
  enemigo.Parametro0 = evento.Parametro0;
  enemigo.Parametro1 = evento.Parametro1;
  enemigo.Parametro2 = evento.Parametro2;
  // Called after every field above is set.
  enemigo.Preparar(evento);
  // The clients make it under the identifier the table gave it: the event's, or a fresh one when a live
  // enemy held that, so both machines mean the same enemy by each identifier.
  if (world.ship.messages.Estoy_Conectado() && world.ship.messages.Soy_Servidor()) {
    // A copy, so the event's own identifier is not changed.
    stage::TBRMEvento anunciado = evento;
    anunciado.IDEnemigo = enemigo.IDEnemigo;
    world.online.CreacionEnemigo(anunciado);
  }
  return &enemigo;
}

}  // namespace vantrix::enemies

// What each received game message does to the game, once its sender and slot have passed the checks.
#include <algorithm>
#include <cctype>

#include "enemies/boss.h"
#include "enemies/enemy.h"
#include "enemies/enemy_engine.h"
#include "enemies/enemy_factory.h"
#include "enemies/installation.h"
#include "online/dead_reckoning.h"
#include "online/message_fields.h"
#include "online/peer.h"
#include "platform/clock.h"
#include "platform/sprite_engine.h"
#include "program/current_stage.h"
#include "program/end_game.h"
#include "program/game.h"
#include "program/online_game.h"
#include "program/ship_players.h"
#include "shell/config.h"
#include "shell/util/text.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;
using shell::MismoNombre;

constexpr int kFadeMs = 500;
constexpr double kFuera = -100;  // where a ship that left the stage waits, off every screen

shell::TEstadoFinNivel ResultadoDeLetra(char letra) {
  switch (letra) {
    case 'C':
      return shell::TEstadoFinNivel::efnCompletado;
    case 'F':
      return shell::TEstadoFinNivel::efnFallado;
    case 'A':
      return shell::TEstadoFinNivel::efnAbortado;
    default:
      return shell::TEstadoFinNivel::efnNada;
  }
}

// "%d" in a language text stands for one value: replaced as text, never read as a format.
std::string Sustituir(std::string texto, std::string_view valor) {
  if (const std::size_t sitio = texto.find("%d"); sitio != std::string::npos) texto.replace(sitio, 2, valor);
  return texto;
}

}  // namespace

ship::TJugador* OnlineGame::NaveDeSlot(int slot) const {
  return partes_ ? partes_->naves.World().players.InTable(slot) : nullptr;
}

ship::TJugador* OnlineGame::NaveRemota(int slot) const {
  ship::TJugador* nave = NaveDeSlot(slot);
  return nave != nullptr && !nave->Local ? nave : nullptr;
}

ship::TJugador* OnlineGame::NaveLlamada(std::string_view nombre) const {
  for (ship::TJugador* nave : partes_->naves.World().players.Ships()) {
    if (MismoNombre(nave->Nombre, nombre)) return nave;
  }
  return nullptr;
}

ship::TJugador* OnlineGame::NaveDeEquipo(int id) const {
  for (ship::TJugador* nave : partes_->naves.World().players.Ships()) {
    if (!nave->Local && nave->IDEquipo == id) return nave;
  }
  return nullptr;
}

// Skin and flag names from the wire are taken only when the lists of installed ones hold them.
ship::TJugador& OnlineGame::CrearNaveRemota(const online::PlayerEntry& jugador) {
  ship::TJugador& nave =
      ship::TJugador::Create(partes_->naves.World(), jugador.id, false, jugador.player.Nombre);
  nave.Pais = jugador.player.Pais;
  nave.Nave = jugador.player.Nave;
  nave.VerLlama = jugador.player.VerLlama;
  nave.ActualizarValoresJugador(true);
  return nave;
}

// A slot nobody has a ship for: the players' list is asked for, at most once every five seconds.
void OnlineGame::SinNave(online::TBRMEquipo& equipo) {
  shell::ShellState& s = partes_->juego.shell;
  if (s.TiempoPedirJugador < kMaxTiempoPedirJugador) return;
  s.TiempoPedirJugador = 0;
  Enviar(equipo.ID, TramaPedirLista());
}

// Kind 1 on the server: one ship per peer, under a name nobody else plays with.
void OnlineGame::AplicarAnuncio(online::TBRMEquipo& equipo, const online::PlayerDescription& jugador) {
  if (NaveDeEquipo(equipo.ID) != nullptr || NaveDeSlot(equipo.ID) != nullptr) return;
  if (const ship::TJugador* otra = NaveLlamada(jugador.Nombre); otra != nullptr && otra->IDEquipo != equipo.ID) {
    Enviar(equipo.ID, TramaNombreUsado(otra->Nombre));
    return;
  }
  if (static_cast<int>(partes_->naves.World().players.Size()) > motor_.MaxEquipos()) return;
  CrearNaveRemota({equipo.ID, jugador});
  EnviarATodos(TramaLista());
}

void OnlineGame::AplicarPosicion(ship::TJugador& nave, const ship::PositionMessage& posicion) {
  nave.ApplyPosition(posicion);
  if (nave.Estado == EstadoJuego::ejFase) vistas_.insert(nave.Indice);
}

// Kind 4: a remote ship is back in the lobby; the summary opens once nobody plays any more.
void OnlineGame::AplicarResultado(ship::TJugador& nave, char letra) {
  Game& j = partes_->juego;
  nave.EstFinNivel = ResultadoDeLetra(letra);
  if (nave.Estado == EstadoJuego::ejChat) return;
  nave.MostrarJugador(false);
  nave.x = nave.y = kFuera;
  nave.Estado = EstadoJuego::ejChat;
  ship::PlayerList& lista = partes_->naves.World().players;
  if (lista.JugadorVisto() == &nave) lista.PassCamera(nave);
  if (j.shell.EstadoJuego == EstadoJuego::ejChat && j.shell.PartidaIniciada) j.resumen.ConstruirResumen();
}

// Kind 101: the clock starts; a client that had not started the game starts the chosen stage too.
void OnlineGame::AplicarInicio(online::TBRMEquipo& equipo, std::uint64_t tiempoMs) {
  Game& j = partes_->juego;
  if (motor_.SoyServidor()) {
    if (equipo.ID != j.shell.IDMaster || equipo.ID == 0) return;
    j.v.EmpezarFase = true;
    j.v.EstadoFinNivel = shell::TEstadoFinNivel::efnNada;
    const int segundos = j.fase.Mapa ? std::max<int>(j.fase.Mapa->Tiempo, 0) : kSinFaseSegundos;
    EnviarInicio(segundos);
    j.shell.FinTiempo = j.reloj.monotonicMs() + static_cast<std::uint64_t>(segundos) * 1000;
    return;
  }
  j.shell.FinTiempo = j.reloj.monotonicMs() + tiempoMs;
  if (j.shell.PartidaIniciada) return;
  j.shell.PartidaIniciada = true;
  if (j.v.MapaElegido.empty()) return;
  j.v.EmpezarFase = true;
  j.v.EstadoFinNivel = shell::TEstadoFinNivel::efnNada;
  j.sonido.DetenerMusica(0);
  j.escenario.LimpiarCampo();
}

// Kind 103: the chosen stage, the level, whether it is under way and the clock.
void OnlineGame::AplicarSeleccion(const online::StageSelection& seleccion) {
  Game& j = partes_->juego;
  ultimaSeleccion_ = seleccion;
  const auto tiempoMs = static_cast<std::uint64_t>(std::max<std::int64_t>(seleccion.timeLeft, 0));
  j.shell.FinTiempo = j.reloj.monotonicMs() + tiempoMs;
  j.shell.TiempoRestante = static_cast<std::uint16_t>(std::min<std::uint64_t>(tiempoMs / 1000, 65535));
  j.v.NivelMaximo = seleccion.level;
  if (seleccion.level == 0) {
    ReiniciarPartida(j);
    j.v.NivelMaximo = 1;
  }
  if (j.shell.EstadoJuego == EstadoJuego::ejFase) {
    j.v.EstadoFinNivel = shell::TEstadoFinNivel::efnAbortado;
    j.shell.EstadoJuego = EstadoJuego::ejPasarChat;
  }
  ship::TJugador* local = NaveLocal();
  // Looked up by exact match, only once the identifier has the catalogue's characters.
  const bool valido = online::IsStageIdentifier(seleccion.identifier);
  const stage::TBRMInfoMapa* entrada = valido ? stage::BuscarMapa(j.mapas, seleccion.identifier) : nullptr;
  if (entrada != nullptr && entrada->CRC.substr(0, 4) == seleccion.code) {
    if (local != nullptr) local->TengoLaFase = true;
    if (j.v.MapaElegido != entrada->Identificador) CargarFase(j, entrada);
  } else {
    if (local != nullptr) local->TengoLaFase = false;
    CargarFase(j, nullptr);
    FaseQueFalta(valido ? seleccion.identifier : std::string(), entrada);
  }
  j.infoActual.Nivel = 0;
  j.shell.PartidaIniciada = seleccion.inProgress;
}

// The chosen stage is not here, or is another copy: everyone hears it once per stage. A joining client
// hears the selection before the answer that gives it its slot; it tells nothing yet, and the
// selection is applied again once its ship holds that slot.
void OnlineGame::FaseQueFalta(const std::string& identificador, const stage::TBRMInfoMapa* entrada) {
  Game& j = partes_->juego;
  const ship::TJugador* local = NaveLocal();
  const int slot = local != nullptr ? local->Indice : 0;
  if (!motor_.SoyServidor() && !HablaPor(slot)) return;
  if (entrada != nullptr) {
    if (j.infoActual.Nombre == entrada->Nombre) return;
    EnviarATodos(TramaFaltaFase(slot, true, identificador));
    Chat("ERROR", j.Mensaje("m42f") + " \"" + identificador + "\" " + j.Mensaje("m42g"));
    j.infoActual.Nombre.clear();
    j.infoActual.Identificador = identificador;
    return;
  }
  if (identificador.empty()) {
    j.infoActual.Nombre.clear();
    return;
  }
  if (j.infoActual.Nombre == identificador) return;
  EnviarATodos(TramaFaltaFase(slot, false, identificador));
  Chat("ERROR", j.Mensaje("m42e") + " \"" + identificador + "\".");
  j.infoActual.Nombre.clear();
  if (j.shell.Minimizado) return;
  j.preguntas.Preguntar(j.Mensaje("m42e") + "\r\n" + Sustituir(j.Mensaje("m190"), identificador), j.Boton(3),
                        j.Boton(4), "", [this, identificador](int boton) {
                          if (boton == 1 && partes_) partes_->juego.actualizaciones.ActualizarFase(identificador);
                        });
}

// Kind 104: another player cannot play the chosen stage.
void OnlineGame::AplicarFaltaFase(online::TBRMEquipo& equipo, int slot, bool otraCopia,
                                  const std::string& identificador) {
  Game& j = partes_->juego;
  ship::TJugador* nave = NaveRemota(slot);
  std::string nombre = nave != nullptr ? nave->Nombre : equipo.Nombre;
  if (nave != nullptr) {
    nave->TengoLaFase = false;
    nave->MostrarJugador(false);
    ship::PlayerList& lista = partes_->naves.World().players;
    if (lista.JugadorVisto() == nave) lista.PassCamera(*nave);
  }
  const std::string linea = j.Mensaje("m42a") + " " + nombre + " " +
                            (otraCopia ? j.Mensaje("m42f") + " \"" + identificador + "\" " + j.Mensaje("m42g")
                                       : j.Mensaje("m42e") + " \"" + identificador + "\".");
  Chat("ERROR", linea);
}

// Kind 105: the stage is won everywhere.
void OnlineGame::AplicarFinFase() {
  Game& j = partes_->juego;
  if (j.shell.EstadoJuego == EstadoJuego::ejFase) {
    j.shell.EstadoJuego = EstadoJuego::ejFinFase;
    j.sonido.ProximaMusica("FinNivel", 0, kFadeMs);
    j.sonido.DetenerMusica(kFadeMs);
    MatarFinalDeFase();
  } else if (const stage::TBRMInfoMapa* entrada = stage::BuscarMapa(j.mapas, j.v.MapaElegido)) {
    j.v.NivelMaximo = std::max(j.v.NivelMaximo, entrada->Nivel + 1);
    for (stage::TBRMInfoMapa& m : j.mapas) {
      if (m.Identificador == j.v.MapaElegido) m.Superado = true;
    }
  }
  j.v.EstadoFinNivel = shell::TEstadoFinNivel::efnCompletado;
}

void OnlineGame::MatarFinalDeFase() {
  enemies::TEnemigo* final = nullptr;
  partes_->naves.World().enemies.ForEach([&](ship::Enemy& enemigo) {
    auto* e = dynamic_cast<enemies::TEnemigo*>(&enemigo);
    if (final == nullptr && e != nullptr && e->FinalNivel && !e->dead()) final = e;
  });
  if (final != nullptr) final->Matar();
}

// Kind 106: a server of another version cannot be played with.
void OnlineGame::AplicarVersion(int version, const std::string& direccion) {
  if (!direccion.empty()) DireccionPartida_ = direccion;
  if (version == kVersion) return;
  Game& j = partes_->juego;
  if (const ship::TJugador* local = NaveLocal()) Enviar(0, TramaSalida(local->Indice, '3'));
  char texto[64];
  std::snprintf(texto, sizeof texto, " %.2f ", version / 100.0);
  char propia[64];
  std::snprintf(propia, sizeof propia, " %.2f", kVersion / 100.0);
  AcabarTrasAviso(j.Mensaje("m26a") + texto + j.Mensaje("m26b") + propia);
}

// Kind 109: this name already plays in the game.
void OnlineGame::AplicarNombreUsado(const std::string& nombre) {
  AcabarTrasAviso(Sustituir(partes_->juego.Mensaje("m106"), nombre));
}

// Kind 110: a new master picks the stages.
void OnlineGame::AplicarMaster(online::TBRMEquipo& equipo, int id) {
  Game& j = partes_->juego;
  const int anterior = j.shell.IDMaster;
  j.shell.IDMaster = id;
  const ship::TJugador* local = NaveLocal();
  const int propio = local != nullptr ? local->IDEquipo : 0;
  if (anterior != id) {
    if (id != 0 && id == propio) {
      Chat("CPU", j.Mensaje("m174"));
      Chat("CPU", j.Mensaje("m112"));
    } else {
      if (anterior != 0 && anterior == propio) Chat("CPU", j.Mensaje("m175"));
      const online::TBRMEquipo* master = motor_.EquipoDesdeID(id);
      Chat("CPU", j.Mensaje("m179") + (master != nullptr ? master->Nombre : std::string()));
    }
  }
  if (id != 0 && id != propio && NaveDeEquipo(id) == nullptr) {
    Enviar(equipo.ID, TramaPedirLista());
    j.shell.TiempoPedirJugador = 0;
  }
}

// Kind 113 on a client: every listed player gets its slot, or a ship when it has none. The local ship
// only ever takes this machine's own slot.
void OnlineGame::AplicarLista(const std::vector<online::PlayerEntry>& jugadores) {
  const int propio = IDEquipoPropio();
  ship::PlayerList& lista = partes_->naves.World().players;
  for (const online::PlayerEntry& jugador : jugadores) {
    ship::TJugador* nave = NaveLlamada(jugador.player.Nombre);
    if (nave == nullptr) {
      if (jugador.id != propio && NaveDeSlot(jugador.id) == nullptr) CrearNaveRemota(jugador);
      continue;
    }
    if (nave->Local && jugador.id != propio) continue;
    if (nave->Indice == jugador.id && nave->IDEquipo == jugador.id) continue;
    if (ship::TJugador* ocupante = NaveDeSlot(jugador.id); ocupante != nullptr && ocupante != nave) continue;
    nave->IDEquipo = jugador.id;
    lista.Reslot(*nave, jugador.id);
  }
}

// Kind 5: an enemy the server made; a live identifier or an unknown class or type makes nothing.
void OnlineGame::AplicarCreacion(const stage::TBRMEvento& evento) {
  enemies::EnemyEngine& motor = partes_->enemigos;
  const stage::TBRMMapa* mapa = motor.World().Mapa();
  if (mapa == nullptr || motor.Table().Enemigo(evento.IDEnemigo) != nullptr) return;
  if (!enemies::MotivoEnemigoNoValido(evento, *mapa).empty()) return;
  if (enemies::CrearEnemigo(motor.World(), evento) != nullptr) compartidos_.insert(evento.IDEnemigo);
}

// Kind 107 on the server: the live enemy is described to the one who asked.
void OnlineGame::AplicarPeticionEnemigo(online::TBRMEquipo& equipo, int id) {
  enemies::TEnemigo* enemigo = partes_->enemigos.Table().Enemigo(id);
  if (enemigo == nullptr || enemigo->HeMuerto || enemigo->dead()) return;
  Enviar(equipo.ID, TramaCreacionDe(*enemigo));
}

// Kind 7: hits, shots, deaths and each class's own values; a client also moves the enemy towards the
// server's place. States of an enemy this machine lacks make it ask for it, now and then.
void OnlineGame::AplicarEstadoEnemigo(const online::EnemyState& estado, int tuTrama) {
  enemies::TEnemigo* enemigo = partes_->enemigos.Table().Enemigo(estado.IDEnemigo);
  if (enemigo == nullptr || enemigo->dead()) {
    if (motor_.SoyServidor() || ++enemigosDesconocidos_ <= kMaxEnemigosDesconocidos) return;
    enemigosDesconocidos_ = 0;
    Enviar(0, TramaPedirEnemigo(estado.IDEnemigo));
    return;
  }
  constexpr int kMuerto = 32;
  constexpr int kDisparo = 64;
  const bool disparo = estado.frameByte >= kDisparo;
  const bool muerto = (estado.frameByte % kDisparo) >= kMuerto;
  if (motor_.SoyServidor()) {
    // Everyone hears it, with the server's own place for the enemy.
    online::EnemyState reenviado = estado;
    reenviado.X = enemigo->x;
    reenviado.Y = enemigo->y;
    Adjuntar(true, reenviado, false);
  }
  enemigo->Toques = std::max<std::int16_t>(enemigo->Toques, static_cast<std::int16_t>(estado.Toques));
  if (disparo) enemigo->DisparoRemoto = true;
  const int p1 = estado.ParametroOnline1;
  const int p2 = estado.ParametroOnline2;
  if (auto* base = dynamic_cast<enemies::TBase*>(enemigo)) base->RecibirValoresOnline(p1, p2);
  if (auto* jefe = dynamic_cast<enemies::TMonstruo*>(enemigo)) jefe->RecibirValoresOnline(p1, p2, estado.Toques);
  if (!motor_.SoyServidor()) MoverEnemigo(*enemigo, estado, tuTrama);
  if (muerto && !enemigo->HeMuerto) {
    enemigo->HeMuerto = true;
    // A flying enemy dies at once; installations and bosses play their own death in their move.
    if (enemigo->ClaseEnemigo == "N") enemigo->Matar();
  }
}

// A client's copy of an enemy: the server's animation frame, and dead reckoning towards its place.
void OnlineGame::MoverEnemigo(enemies::TEnemigo& enemigo, const online::EnemyState& estado, int tuTrama) {
  constexpr int kFrames = 32;  // the frame byte's lower part; 32 and 64 are flags
  enemigo.animPos = std::clamp(estado.frameByte % kFrames - enemigo.animStart, 0, std::max(enemigo.animCount - 1, 0));
  const online::TBRMEquipo* servidor = motor_.EquipoServidor();
  const int lag = servidor != nullptr ? servidor->FTiempoAdjuntarTramasRecibo : 0;
  online::RemoteMotion m{enemigo.x,          enemigo.y,          enemigo.IncX,         enemigo.IncY,
                         enemigo.UltimoIncX, enemigo.UltimoIncY, enemigo.XUltimaTrama, enemigo.YUltimaTrama,
                         enemigo.UltimoTT};
  online::DeadReckon(m, estado.X, estado.Y, tuTrama, lag, partes_->naves.World().settings.UsarPrediccion);
  enemigo.x = m.x;
  enemigo.y = m.y;
  enemigo.IncX = m.IncX;
  enemigo.IncY = m.IncY;
  enemigo.UltimoIncX = m.UltimoIncX;
  enemigo.UltimoIncY = m.UltimoIncY;
  enemigo.XUltimaTrama = m.XUltimaTrama;
  enemigo.YUltimaTrama = m.YUltimaTrama;
  enemigo.UltimoTT = m.UltimoTT;
}

}  // namespace vantrix::program

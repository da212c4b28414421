// What this machine sends: the ships' and the lobby's messages, the enemies' states and creations, and
// the answers the server gives.
#include <algorithm>
#include <cmath>

#include "enemies/enemy.h"
#include "enemies/enemy_engine.h"
#include "online/frame_codec.h"
#include "online/game_messages.h"
#include "online/peer.h"
#include "platform/clock.h"
#include "platform/sprite_engine.h"
#include "program/game.h"
#include "program/online_game.h"
#include "program/ship_players.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "ship/flame.h"
#include "ship/player_list.h"
#include "ship/player_ship.h"
#include "ship/ship_sprite.h"
#include "stage/stage.h"
#include "stage/stage_event.h"

namespace vantrix::program {

namespace {

constexpr double kEscalaX = 2.65;  // screen X travels divided by this
constexpr double kEscalaY = 1.73;
constexpr int kMaxBytePantalla = 249;

int BytePantalla(double pantalla, double escala) {
  return std::clamp(static_cast<int>(std::trunc(pantalla / escala)), 0, kMaxBytePantalla);
}

online::PlayerDescription Descripcion(const ship::TJugador& nave) {
  return {nave.Nombre, nave.Pais, nave.VerLlama, nave.Nave};
}

}  // namespace

void OnlineGame::Enviar(int id, const std::string& trama) {
  if (motor_.Conectado()) motor_.EnviarTrama(id, trama, false);
}

void OnlineGame::EnviarATodos(const std::string& trama) { Enviar(0, trama); }

// Nothing goes out before the server has given this machine its slot, and a client speaks only about
// the slot its ship holds: the server drops a client's message about any other (a joining client's
// before the answer came, the reset of a ship this machine made for another player).
void OnlineGame::Adjuntar(bool aTodos, const online::GameMessage& mensaje, bool desechable) {
  if (!motor_.Conectado() || IDEquipoPropio() < 1) return;
  if (!motor_.SoyServidor() && !HablaPor(online::SlotOf(mensaje).value_or(0))) return;
  motor_.AdjuntarTrama(aTodos, online::BuildMessage(mensaje), desechable);
}

bool OnlineGame::HablaPor(int slot) const {
  const ship::TJugador* local = NaveLocal();
  return slot > 0 && slot == IDEquipoPropio() && local != nullptr && local->Indice == slot;
}

void OnlineGame::EnviarTramasPendientes(int intervaloMs) {
  motor_.EnviarTramasPendientes(intervaloMs);
  GrabarConexion();
}

void OnlineGame::EnviarMaster(int idMaster) {
  if (motor_.Conectado()) EnviarATodos(online::BuildMessage(online::Master{idMaster}));
}

void OnlineGame::EnviarEstado(const shell::DatosNave& nave, bool aTodos, bool desechable) {
  Adjuntar(aTodos, online::StageResult{nave.Indice, shell::LetraFinNivel(nave.EstFinNivel)}, desechable);
}

void OnlineGame::EnviarPuntos(const shell::DatosNave& nave) {
  Adjuntar(true, online::Score{nave.Indice, nave.Puntos}, false);
}

void OnlineGame::EnviarArmas(const shell::DatosNave& nave) {
  if (!partes_) return;
  for (const ship::TJugador* jugador : partes_->naves.World().players.Ships()) {
    if (static_cast<const shell::DatosNave*>(jugador) == &nave) TramaArmas(*jugador, false);
  }
}

void OnlineGame::EnviarListaJugadores() { EnviarATodos(TramaLista()); }

void OnlineGame::EnviarInicio(int tiempoSegundos) {
  EnviarATodos(online::BuildMessage(online::Start{static_cast<std::int64_t>(tiempoSegundos) * 1000}));
}

// The lobby's choice: the catalogue entry's digest and level, not under way, the clock as it stands.
void OnlineGame::EnviarFase(std::string_view identificador) {
  if (!partes_) return;
  Game& j = partes_->juego;
  online::StageSelection seleccion;
  seleccion.timeLeft = TiempoQueQueda();
  if (const stage::TBRMInfoMapa* entrada = stage::BuscarMapa(j.mapas, identificador)) {
    seleccion.code = entrada->CRC.substr(0, 4);
    seleccion.level = entrada->Nivel;
    seleccion.identifier = entrada->Identificador;
  }
  EnviarATodos(online::BuildMessage(seleccion));
}

void OnlineGame::EnviarChat(int indice, std::string_view texto) {
  Adjuntar(true, online::Chat{indice, std::string(texto)}, false);
}

std::int64_t OnlineGame::TiempoQueQueda() const {
  const Game& j = partes_->juego;
  const std::uint64_t ahora = j.reloj.monotonicMs();
  return j.shell.FinTiempo > ahora ? static_cast<std::int64_t>(j.shell.FinTiempo - ahora) : 0;
}

void OnlineGame::TramaPosicion(const ship::TJugador& jugador) {
  online::Position posicion;
  posicion.slot = jugador.Indice;
  posicion.X = jugador.x;
  posicion.Y = jugador.y;
  posicion.frameByte = jugador.FrameByte();
  posicion.screenXByte = BytePantalla(ship::ScreenXOf(jugador), kEscalaX);
  posicion.screenYByte = BytePantalla(ship::ScreenYOf(jugador), kEscalaY);
  const ship::TLlama* llama = jugador.Llama();
  posicion.flameWidth = llama != nullptr ? static_cast<int>(llama->width) : 1;
  Adjuntar(false, posicion, true);
}

void OnlineGame::TramaArmas(const ship::TJugador& jugador, bool desechable) {
  online::Weapons armas;
  armas.slot = jugador.Indice;
  armas.NumMissile = jugador.NumMissile;
  armas.NumNormal = jugador.NumNormal;
  armas.NumUpLaser = jugador.NumUpLaser;
  armas.NumDiagonal = jugador.NumDiagonal;
  armas.NumRipple = jugador.NumRipple;
  armas.NumLaser = jugador.NumLaser;
  armas.NumOption = jugador.NumOption;
  armas.shieldByte = jugador.ShieldByte();
  armas.PuntosFase = jugador.PuntosFase;
  Adjuntar(true, armas, desechable);
}

void OnlineGame::TramaPuntos(const ship::TJugador& jugador) { EnviarPuntos(jugador); }

// An enemy's state: to everyone when it fired since the last batch, else for the current slot; a
// state sent at once (a hit, a death) goes reliably to everyone. The enemies lay it out as plain numbers
// 0..249: each byte travels in the byte code, since a raw NUL would end the frame there and lose every
// message after it in the batch.
void OnlineGame::AdjuntarTrama(const std::vector<std::uint8_t>& trama, bool primero, bool ultimo) {
  std::string bytes;
  bytes.reserve(trama.size());
  for (const std::uint8_t valor : trama) bytes.push_back(static_cast<char>(online::CodificarByte(valor)));
  const bool urgente = !ultimo;
  motor_.AdjuntarTrama(primero || urgente, bytes, !urgente);
}

void OnlineGame::FinDeFase() { EnviarATodos(online::BuildMessage(online::StageEnd{})); }

void OnlineGame::CreacionEnemigo(const stage::TBRMEvento& evento) {
  if (!Soy_Servidor()) return;
  compartidos_.insert(evento.IDEnemigo);
  Adjuntar(true, Creacion(evento), false);
}

online::EnemyCreation OnlineGame::Creacion(const stage::TBRMEvento& evento) const {
  online::EnemyCreation c;
  const ship::TJugador* local = NaveLocal();
  c.slot = local != nullptr ? local->Indice : 0;
  c.TipoEnemigo = evento.TipoEnemigo;
  c.XEnemigo = evento.XEnemigo;
  c.YEnemigo = evento.YEnemigo;
  c.VelocidadEnemigo = evento.VelocidadEnemigo;
  c.ProbabilidadDisparo = evento.ProbabilidadDisparo;
  c.Grupo = evento.Grupo;
  c.IDEnemigo = evento.IDEnemigo;
  c.IndiceJugadorSigo = std::max<int>(evento.IndiceJugadorSigo, 1);
  c.DaCapsula = evento.DaCapsula == 1;
  c.FinNivel = evento.FinNivel;
  c.ClaseEnemigo = evento.ClaseEnemigo.empty() ? 'N' : evento.ClaseEnemigo[0];
  c.SubTipoEnemigo = evento.SubTipoEnemigo.empty() ? 'A' : evento.SubTipoEnemigo[0];
  c.Temporal1 = evento.Temporal1;
  c.Temporal2 = evento.Temporal2;
  c.ZEnemigo = evento.ZEnemigo;
  c.Parametro0 = evento.Parametro0;
  c.Parametro1 = evento.Parametro1;
  c.Parametro2 = evento.Parametro2;
  return c;
}

// A live enemy described for a machine that lacks it: as an event that would make it where it is now.
std::string OnlineGame::TramaCreacionDe(enemies::TEnemigo& enemigo) const {
  stage::TBRMEvento evento;
  evento.TipoEnemigo = static_cast<std::int16_t>(enemigo.TipoEnemigo);
  evento.ClaseEnemigo = enemigo.ClaseEnemigo;
  evento.SubTipoEnemigo = enemigo.SubTipoEnemigo;
  evento.XEnemigo = static_cast<std::int32_t>(std::lrint(enemigo.x));
  evento.YEnemigo = static_cast<std::int32_t>(std::lrint(enemigo.y));
  evento.ZEnemigo = enemigo.z();
  evento.VelocidadEnemigo = static_cast<std::int16_t>(std::lrint(enemigo.Velocidad * 256));
  evento.ProbabilidadDisparo =
      enemigo.ProbabiDisparo == 0 ? std::int16_t{0}
                                  : static_cast<std::int16_t>(101 - std::lrint(enemigo.ProbabiDisparo / 4.0));
  evento.Grupo = enemigo.Grupo;
  evento.IDEnemigo = enemigo.IDEnemigo;
  evento.DaCapsula = enemigo.DaCapsula;
  evento.FinNivel = enemigo.FinalNivel;
  const ship::TJugador* seguido = enemigo.Seguido();
  evento.IndiceJugadorSigo = seguido != nullptr ? seguido->Indice : 1;
  evento.Parametro0 = enemigo.Parametro0;
  evento.Parametro1 = enemigo.Parametro1;
  evento.Parametro2 = enemigo.Parametro2;
  return online::BuildMessage(Creacion(evento));
}

std::string OnlineGame::TramaSalida(int slot, char motivo) const {
  return online::BuildMessage(online::PlayerLeave{slot, motivo});
}

std::string OnlineGame::TramaVersion() const {
  return online::BuildMessage(online::Version{kVersion, DireccionPartida_});
}

// The stage as it stands, for a player who arrives: the loaded stage, its level and whether the game
// is under way; or no stage.
std::string OnlineGame::TramaFaseActual() const {
  const Game& j = partes_->juego;
  online::StageSelection seleccion;
  seleccion.timeLeft = TiempoQueQueda();
  const stage::TBRMInfoMapa* entrada = stage::BuscarMapa(j.mapas, j.v.MapaElegido);
  if (entrada != nullptr && j.fase.Mapa) {
    seleccion.code = entrada->CRC.substr(0, 4);
    seleccion.level = j.v.NivelMaximo;
    seleccion.inProgress = j.shell.PartidaIniciada;
    seleccion.identifier = entrada->Identificador;
  }
  return online::BuildMessage(seleccion);
}

// Every ship with its peer's ID; a client sends the list empty (the server answers it to everyone).
std::string OnlineGame::TramaLista() const {
  online::PlayersList lista;
  if (Soy_Servidor() && partes_) {
    for (const ship::TJugador* nave : partes_->naves.World().players.Ships()) {
      lista.entries.push_back({nave->Indice, Descripcion(*nave)});
    }
  }
  return online::BuildMessage(lista);
}

std::string OnlineGame::TramaChatServidor(std::string_view texto) const {
  return online::BuildMessage(online::Chat{0, std::string(texto)});
}

std::string OnlineGame::TramaAnuncio(const ship::TJugador& local) const {
  online::PlayerDescription descripcion = Descripcion(local);
  std::transform(descripcion.Nombre.begin(), descripcion.Nombre.end(), descripcion.Nombre.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return online::BuildMessage(online::Announcement{local.Indice, descripcion});
}

std::string OnlineGame::TramaPedirLista() const { return online::BuildMessage(online::PlayersRequest{}); }

std::string OnlineGame::TramaNombreUsado(std::string_view nombre) const {
  return online::BuildMessage(online::NameInUse{std::string(nombre)});
}

std::string OnlineGame::TramaFaltaFase(int slot, bool otraCopia, std::string_view identificador) const {
  return online::BuildMessage(online::StageMissing{slot, otraCopia, std::string(identificador)});
}

std::string OnlineGame::TramaPedirEnemigo(int id) const {
  return online::BuildMessage(online::EnemyRequest{id});
}

}  // namespace vantrix::program

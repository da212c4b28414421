/*
 * ShipPlayers owns the ships' world: player, enemy and base lists on the shared sprite engine, a
 * message sink, the `world_` they all share, and the HUD. When no messages object is given, a
 * `NullShipMessages` owned here stands in. The constructor creates the local ship and keeps only
 * its handle, which `Local()` resolves through the sprite engine on each call.
 * `AplicarConfiguracion` rebuilds the ship settings from the config, and any fixed race settings
 * override part of them. Painting draws the sprites and then the HUD from the snapshots built by
 * `LeerMarcador` and `LeerPantalla`.
 */
#include "program/ship_players.h"

#include "platform/canvas.h"
#include "platform/sprite_engine.h"
#include "program/game.h"
#include "shell/config.h"
#include "shell/shell_state.h"
#include "shell/sprite_kinds.h"
#include "ship/player_ship.h"
#include "ship/power_bar.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

constexpr int kMuertoSinVidas = 2000;

// A ship counts as alive only when it is visible and `LagMuriendo` is below 1, and as playing only
// in the stage state.
NaveMarcador EnMarcador(const ship::TJugador& nave) {
  NaveMarcador m;
  m.Nombre = nave.Nombre;
  m.IndiceColor = nave.IndiceColor;
  m.X = nave.x;
  m.Y = nave.y;
  m.PuntosFase = nave.PuntosFase;
  m.Local = nave.Local;
  m.TengoLaFase = nave.TengoLaFase;
  m.Jugando = nave.Estado == shell::EstadoJuego::ejFase;
  m.Vivo = nave.visible && nave.LagMuriendo < 1;
  return m;
}

}  // namespace

// When no messages object is given, `mensajes_` binds to `*sinConexion_`, so that object must
// already be built here.
ShipPlayers::ShipPlayers(Piezas piezas)
    : p_(std::move(piezas)),
      lista_(p_.sprites),
      enemigos_(p_.sprites),
      bases_(p_.sprites),
      sinConexion_(p_.mensajes != nullptr ? nullptr : std::make_unique<ship::NullShipMessages>()),
      mensajes_(p_.mensajes != nullptr ? *p_.mensajes : *sinConexion_),
      world_{p_.sprites, p_.imagenes, p_.sonido, p_.estado, p_.rng, lista_, enemigos_, bases_, mensajes_, {}, {},
             p_.carpetas, {}},
      hud_(p_.canvas, p_.imagenes, p_.config.AlfabetoPeques, p_.config.AlfabetoGrandes) {
  world_.input = p_.entrada;
  world_.text = p_.texto;
  // Settings are applied before the local ship is created, so it starts with them.
  AplicarConfiguracion();
  ship::TJugador& local = ship::TJugador::Create(world_, 0, true, p_.config.NombreJugador);
  // Only the handle is kept, not a reference; each `Local()` call looks the ship up again.
  local_ = local.handle();
  local.Nave = p_.config.Nave;
  local.Pais = p_.config.Pais;
  local.ActualizarValoresJugador(true);
}

// The ships go first, while the lists they leave still exist; then what they fired and dropped, which
// would otherwise outlive the world it points into.
ShipPlayers::~ShipPlayers() {
  p_.sprites.forEachOfKind(shell::tsJugador, [](platform::Sprite& s) { s.kill(); });
  p_.sprites.sweepDead();
  for (const int tipo : {shell::tsDisparoJugador, shell::tsOptionSuelta, shell::tsCapsula, shell::tsExplosion}) {
    p_.sprites.forEachOfKind(tipo, [](platform::Sprite& s) { s.kill(); });
  }
  p_.sprites.sweepDead();
  p_.sprites.sweepDead();  // what the first sweep's destructors killed
}

// Assumes the handle still resolves to a `TJugador`.
ship::TJugador& ShipPlayers::Local() const {
  return *static_cast<ship::TJugador*>(p_.sprites.get(local_));
}

shell::DatosNave& ShipPlayers::JugadorLocal() { return Local(); }

const shell::DatosNave* ShipPlayers::JugadorVisto() const { return lista_.JugadorVisto(); }

std::vector<shell::DatosNave*> ShipPlayers::ListaJugadores() {
  std::vector<shell::DatosNave*> naves;
  for (ship::TJugador* nave : lista_.Ships()) naves.push_back(nave);
  return naves;
}

void ShipPlayers::ReiniciarJugador(bool perderArmas, bool nuevaPartida) {
  AplicarConfiguracion();
  ship::TJugador& local = Local();
  local.ReiniciarJugador(perderArmas, nuevaPartida);
  // A new game or a new stage: the HUD's maxima start again from the ship's own scores.
  world_.hudScores = {local.Puntos, local.PuntosFase};
}

void ShipPlayers::MostrarJugador(bool visible) { Local().MostrarJugador(visible); }

void ShipPlayers::Adelantar(double dx) { Local().x += dx; }

// From now on the stored race settings override the config in every later `AplicarConfiguracion`.
void ShipPlayers::FijarAjustes(const shell::AjustesCarrera& ajustes) {
  ajustesFijos_ = ajustes;
  AplicarConfiguracion();
  ship::TJugador& local = Local();
  local.AceleracionProgresiva = ajustes.AceleracionProgresiva;
  local.InvertirDireccion = ajustes.InvertirDireccion;
  local.Nave = ajustes.Nave;
  local.ActualizarValoresJugador(false);
  local.ReiniciarJugador(true, true);
  local.MostrarJugador(false);
}

void ShipPlayers::AplicarConfiguracion() {
  const shell::Config& c = p_.config;
  ship::ShipSettings& s = world_.settings;
  s.NumVidas = c.NumVidas;
  s.Invulnerable = c.Invulnerable;
  s.MaxOptions = c.MaxOptions;
  s.MaxOptionsTotal = c.MaxOptionsTotal;
  s.CanalAlpha = c.CanalAlpha;
  s.Transparencias = c.Transparencias;
  s.UsarPrediccion = c.UsarPrediccion;
  s.AnchoPantalla = p_.canvas.logicalWidth();
  // Without race settings the config values stand. CanalAlpha, Transparencias, UsarPrediccion and
  // the screen width always come from the config and the canvas.
  if (!ajustesFijos_) return;
  s.NumVidas = ajustesFijos_->NumVidas;
  s.Invulnerable = ajustesFijos_->Invulnerable;
  s.MaxOptions = ajustesFijos_->MaxOptions;
  s.MaxOptionsTotal = ajustesFijos_->MaxOptionsTotal;
}

void ShipPlayers::PintarPantallaJuego(bool rellenar) {
  // While minimized nothing is drawn, and no scene is begun.
  if (p_.estado.Minimizado) return;
  p_.canvas.beginScene();
  if (rellenar) p_.canvas.fill(0);
  p_.sprites.draw(p_.canvas);
  PintarSobreSprites(hud_, LeerMarcador(), LeerPantalla());
}

void ShipPlayers::PintarNombresRemotos() {
  std::vector<NaveMarcador> naves;
  for (const ship::TJugador* nave : lista_.Ships()) naves.push_back(EnMarcador(*nave));
  // The world's position is passed so that the names follow the scroll.
  PintarNombresLobby(hud_, naves, p_.sprites.x(), p_.sprites.y());
}

DatosMarcador ShipPlayers::LeerMarcador() const {
  const ship::TJugador& local = Local();
  const stage::TBRMMapa* mapa = p_.fase.Mapa.get();
  DatosMarcador d;
  d.desplazamiento = p_.desplazamiento();
  d.Transparencias = p_.config.Transparencias;
  // Cells 1..kBarCells go into slots 0..kBarCells-1.
  for (int celda = 1; celda <= ship::kBarCells; ++celda) {
    d.patronesCeldas[static_cast<std::size_t>(celda - 1)] = ship::CellPattern(local, celda, world_.settings.MaxOptions);
  }
  d.NomArma = local.NomArma;
  d.TiempoRestante = p_.estado.TiempoRestante;
  d.Vidas = local.Vidas;
  d.NombreFase = mapa != nullptr ? mapa->Nombre : std::string();
  d.NivelFase = mapa != nullptr ? mapa->Nivel : 0;
  d.textoNivel = p_.texto("m98");
  // Locked whenever the scroll factor is anything other than exactly 1.0.
  d.velocidadBloqueada = p_.estado.FactorScrollX != 1.0;
  d.VelocidadScroll = local.VelocidadScroll;
  // The HUD shows `hudScores`, which `ReiniciarJugador` resets from the ship's own scores.
  d.PuntosFase = world_.hudScores.PuntosFase;
  d.Puntos = world_.hudScores.Puntos;
  d.AnchoMapa = mapa != nullptr ? mapa->AnchoMapa : 0;
  for (const ship::TJugador* nave : lista_.Ships()) d.naves.push_back(EnMarcador(*nave));
  return d;
}

DatosPantalla ShipPlayers::LeerPantalla() const {
  const ship::TJugador& local = Local();
  DatosPantalla p;
  p.anchoSuperficie = p_.canvas.logicalWidth();
  p.altoSuperficie = p_.canvas.logicalHeight();
  p.entrando = local.LagMuriendo < 0;
  // Game over needs all three: `LagMuriendo` past the threshold, no lives left, and the stage
  // state.
  p.gameOver = local.LagMuriendo > kMuertoSinVidas && local.Vidas < 1 &&
               p_.estado.EstadoJuego == shell::EstadoJuego::ejFase;
  p.timeOver = p_.estado.TiempoRestante <= 0;
  // FPS is filled in only when VerFrames is on; otherwise the default stays.
  if (p_.config.VerFrames) p.fps = p_.framesPorSegundo();
  p.sprites = static_cast<int>(p_.sprites.count());
  p.conectado = mensajes_.Estoy_Conectado();
  p.mundoX = p_.sprites.x();
  p.mundoY = p_.sprites.y();
  p.Corte43 = p_.config.Corte43;
  return p;
}

}  // namespace vantrix::program

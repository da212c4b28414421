/*
 * Builds, resets and tears down a player's ship together with its flame, two shields and options.
 * Create lets the engine construct the ship, then Init makes the companions (they need the ship's
 * handle), resets the ship for a new game and hides it, and Register enters it in the player list.
 * Companions are held only by handle and resolved through the engine on each access, so one that
 * is gone comes back null and is skipped. ReiniciarJugador puts the ship at its start point, half
 * transparent, and sends its weapons message. The destructor takes the ship out of the list and
 * kills the companions still in the engine.
 */
#include "ship/player_ship.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/sprite_engine.h"
#include "shell/shell_state.h"
#include "shell/log/log.h"
#include "shell/sprite_kinds.h"
#include "ship/flame.h"
#include "ship/laser_glow.h"
#include "ship/loose_option.h"
#include "ship/option.h"
#include "ship/player_list.h"
#include "ship/shield.h"
#include "ship/ship_messages.h"
#include "ship/ship_sprite.h"
#include "ship/ship_world.h"
#include "sound/sound.h"
#include "stage/stage.h"

namespace vantrix::ship {

namespace {

// Alpha of the ship and flame while they enter, drawn in Blend mode.
constexpr int kEnteringAlpha = 100;
// The flame is drawn this many pixels below the ship's top.
constexpr int kFlameDrop = 11;
// Start height when the stage gives none: slot 2, for example, starts 80 + 40 * 2 = 160 below the
// top of the view.
constexpr double kFirstStartHeight = 80;
constexpr double kStartHeightStep = 40;
// Slots 1..8 take their start height from the stage map; the clamp also keeps the fallback at most
// 80 + 40 * 8 = 400.
constexpr int kStageSlots = 8;

}  // namespace

TJugador& TJugador::Create(ShipWorld& world, std::int32_t idEquipo, bool local, std::string_view nombre) {
  auto& jugador = world.engine.create<TJugador>(world, idEquipo, local, nombre);
  jugador.Init();
  jugador.Register();
  return jugador;
}

TJugador::TJugador(platform::SpriteEngine& engine, ShipWorld& world, std::int32_t idEquipo, bool local,
                   std::string_view nombre)
    : Sprite(engine), world_(world) {
  kind = shell::tsJugador;
  IDEquipo = idEquipo;
  // The slot starts equal to the team ID, cut to 16 bits.
  Indice = static_cast<std::int16_t>(idEquipo);
  IndiceColor = 1;
  Local = local;
  LagMuriendo = -100;
  Estado = shell::EstadoJuego::ejChat;
  Nombre.assign(nombre);
  // Each char goes through unsigned char, because tolower on a negative char value is undefined.
  std::transform(Nombre.begin(), Nombre.end(), Nombre.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Off screen and hidden until ReiniciarJugador places and shows it.
  x = -100;
  y = -100;
  visible = false;
  Vidas = static_cast<std::int16_t>(world.settings.NumVidas);
}

// The companions need the ship's handle, which exists once the engine has taken the ship.
void TJugador::Init() {
  llama_ = engine().create<TLlama>(world_).handle();
  shield1_ = engine().create<TShield>(world_, false).handle();
  shield2_ = engine().create<TShield>(world_, true).handle();
  auto& nariz = engine().create<TOption>(world_, handle(), TrailPoint{});
  nariz.visible = false;
  nariz.x = x;
  nariz.y = y;
  // The nose option's trail starts with one point, its own, so AddOption always has a front point
  // to copy.
  nariz.ListaCordenadas.assign(1, nariz.ScreenPoint());
  ListaOptions.push_back(nariz.handle());
  TengoLaFase = world_.StageLoaded();
  // The reset shows the ship, so the hide has to come after it.
  ReiniciarJugador(true, true);
  MostrarJugador(false);
}

void TJugador::Register() {
  world_.players.Add(*this);
  // Ordered by stage score once a game has started, otherwise by game score.
  world_.players.Sort(world_.shell.PartidaIniciada);
  ShipMessages& mensajes = world_.messages;
  if (Local) {
    // A local ship joining a connected server clears a nonzero master ID and broadcasts 0.
    if (mensajes.Estoy_Conectado() && mensajes.Soy_Servidor() && world_.shell.IDMaster != 0) {
      world_.shell.IDMaster = 0;
      mensajes.EnviarMaster(0);
    }
    return;
  }
  world_.sound.ReproducirSonido("JugadorEntra");
  // A remote ship takes the camera only when no ship has it.
  if (world_.players.JugadorVisto() == nullptr) world_.players.SetJugadorVisto(this);
  world_.chatLine("CPU", world_.text("m42a") + " " + Nombre + " " + world_.text("m42b"));
}

TJugador::~TJugador() {
  // Remove can throw while it passes the camera on; the error is logged so it does not leave the
  // destructor.
  try {
    world_.players.Remove(*this);
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al pasar el scroll a otro jugador");
  }
  // Companions already gone from the engine resolve to null and are skipped.
  for (const platform::SpriteHandle companyero : {llama_, shield1_, shield2_}) {
    if (platform::Sprite* sprite = engine().get(companyero)) sprite->kill();
  }
  for (const platform::SpriteHandle option : ListaOptions) {
    if (platform::Sprite* sprite = engine().get(option)) sprite->kill();
  }
}

bool TJugador::SoyMaster() const {
  const ShipMessages& mensajes = world_.messages;
  // Only a connected client, never the server, can be master, and only while IDMaster is positive
  // and equal to this ship's team.
  return mensajes.Estoy_Conectado() && !mensajes.Soy_Servidor() && world_.shell.IDMaster > 0 &&
         world_.shell.IDMaster == IDEquipo;
}

TLlama* TJugador::Llama() const { return Resolve<TLlama>(engine(), llama_); }
TShield* TJugador::Shield1() const { return Resolve<TShield>(engine(), shield1_); }
TShield* TJugador::Shield2() const { return Resolve<TShield>(engine(), shield2_); }

TOption* TJugador::Option(std::size_t indice) const {
  // An index past the end gives null instead of reading out of range.
  return indice < ListaOptions.size() ? Resolve<TOption>(engine(), ListaOptions[indice]) : nullptr;
}

void TJugador::MostrarJugador(bool mostrar) {
  visible = mostrar;
  if (auto* llama = Llama()) llama->visible = mostrar && VerLlama;
  if (auto* shield = Shield1()) shield->visible = mostrar && NumShield == 1;
  if (auto* shield = Shield2()) shield->visible = mostrar && NumShield == 2;
  for (std::size_t i = 0; i < ListaOptions.size(); ++i) {
    TOption* option = Option(i);
    if (option == nullptr) continue;
    // Entry 0, the nose option, stays hidden; only the trailing options follow `mostrar`. Every
    // laser glow is hidden either way.
    if (i > 0) option->visible = mostrar;
    if (auto* estela = option->EstelaLaser()) estela->visible = false;
  }
}

void TJugador::ReiniciarJugador(bool perderArmas, bool nuevaPartida) {
  if (perderArmas) {
    NumSpeed = NumMissile = NumUpLaser = NumDiagonal = NumRipple = NumLaser = NumOption = NumShield = 0;
    NumNormal = 1;
    EstadoShield = 0;
    MaxDisparos = 4;
    TipoDisparo = tdNormal;
    RemoveOptions(false);
    // When the cursor was off the bar (0) only the caption is cleared; otherwise CogerCapsula
    // turns 0 into cell 1 (0 % 9 + 1), playing its sound and setting that cell's caption.
    if (PosArma != 0) {
      PosArma = 0;
      CogerCapsula();  // the bar starts again at its first cell
    } else {
      NomArma.clear();
    }
  }
  const platform::SpriteEngine& motor = engine();
  // A new game also resets the score, the next extra life at 100000 points, the lives and the bar.
  // A respawn places the ship one width left of the absolute engine X.
  if (nuevaPartida) {
    Puntos = 0;
    nextExtraLife_ = 100000;
    Vidas = static_cast<std::int16_t>(world_.settings.NumVidas);
    PosArma = 0;
    NomArma.clear();
    x = -width;
  } else {
    x = -width + std::abs(motor.x());
  }
  IncX = IncY = 0;
  VelocidadScroll = 6;
  Aceleracion = AceleracionFin = 0;
  // Speed follows the speed level: level 2 gives 1.5 + 1.0 = 2.5.
  Velocidad = 1.5 + 0.5 * NumSpeed;
  // Offline the slot is 0, which has no start height of its own: the first ones are spaced the same.
  const bool conAltura = world_.StageLoaded() && Indice >= 1 && Indice <= kStageSlots;
  // For example, slot 3 offline starts at abs(engine Y) + 80 + 120 = abs(engine Y) + 200.
  y = std::abs(motor.y()) +
      (conAltura ? world_.stage.mapa->YJugador[static_cast<std::size_t>(Indice)]
                 : kFirstStartHeight + kStartHeightStep * std::clamp<int>(Indice, 0, kStageSlots));
  MostrarJugador(true);
  drawMode = platform::DrawMode::Blend;
  alpha = kEnteringAlpha;
  if (auto* llama = Llama()) {
    llama->x = x - llama->width;
    llama->y = y + kFlameDrop;
    llama->drawMode = platform::DrawMode::Blend;
    llama->alpha = kEnteringAlpha;
  }
  // Puts the ship in its entering phase.
  LagMuriendo = kLagEntrando;
  ContadorPosicionX = ContadorPosicionY = 0;
  LagDisparos = 0;
  // Every option is gathered at the ship's new position with its counters reset.
  for (std::size_t i = 0; i < ListaOptions.size(); ++i) {
    if (TOption* option = Option(i)) {
      option->ResetCounters();
      if (auto* estela = option->EstelaLaser()) estela->visible = false;
      option->x = x;
      option->y = y;
    }
  }
  TengoQueDisparar = false;
  HeDisparado = world_.messages.TiempoEntreTramas();
  // Not disposable, so the reset weapons are resent like any other weapons change.
  TramaArmas(false);
}

void TJugador::TramaArmas(bool desechable) {
  world_.messages.TramaArmas(*this, desechable);
  // Restarts the count toward the next repeat of the weapons message.
  LagUltTramaArma = 0;
}

void TJugador::AddOption() {
  // With an empty list the index wraps to the largest size_t, Option gives null, and the new
  // option starts at a default point.
  const TOption* ultima = Option(ListaOptions.size() - 1);
  const TrailPoint punto = ultima != nullptr ? ultima->ListaCordenadas.front() : TrailPoint{};
  auto& option = engine().create<TOption>(world_, handle(), punto);
  // Takes the ship's visibility, so it is hidden when the ship is.
  option.visible = visible;
  ListaOptions.push_back(option.handle());
}

// Options 1.. go; a dying ship in play leaves each one behind for any ship to take.
void TJugador::RemoveOptions(bool soltar) {
  // Starts at 1 so the nose option is kept.
  for (std::size_t i = 1; i < ListaOptions.size(); ++i) {
    if (TOption* option = Option(i)) {
      if (soltar) TOptionSuelto::Create(world_, option->x, option->y);
      option->kill();
    }
  }
  // Only entry 0 remains; an empty list stays empty.
  ListaOptions.resize(std::min<std::size_t>(ListaOptions.size(), 1));
}

void TJugador::RemoveFirstOption() {
  // The nose option (entry 0) is never removed.
  if (ListaOptions.size() < 2) return;
  if (TOption* option = Option(1)) option->kill();
  // Erasing entry 1 moves every later option down one place.
  ListaOptions.erase(ListaOptions.begin() + 1);
}

void TJugador::SetShield(int nivel, int estado) {
  NumShield = static_cast<std::int16_t>(nivel);
  EstadoShield = static_cast<std::int16_t>(estado);
  // A shield shows only while the ship is visible, and only the one matching the level; level 0
  // hides both.
  if (auto* shield = Shield1()) shield->visible = visible && nivel == 1;
  if (auto* shield = Shield2()) shield->visible = visible && nivel == 2;
}

}  // namespace vantrix::ship

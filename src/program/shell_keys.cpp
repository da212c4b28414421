/*
 * ShellKeys turns one tick's key downs, typed characters and joystick states into shell actions on
 * the shared `Game`. `Update` handles them in that order, and the chat's `Teclear` runs in play
 * between the key downs and the characters. A joystick button bound in the config is replayed
 * through `KeyDown` as its matching key, so the button and the key act the same. Typed characters
 * collect in `TrucoTecleado`, capped at `kMaxTrucoTecleado`; the lobby's stage search and the
 * cheat test share this buffer. `joystickAnterior_` holds the last tick's states for edge
 * detection, and `velocidadRaton_` holds the pointer's growing speed.
 */
#include "program/shell_keys.h"

#include <algorithm>
#include <charconv>

#include "platform/clock.h"
#include "program/end_game.h"
#include "program/game.h"
#include "program/ship_players.h"
#include "program/watched_ship.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "shell/util/keys.h"
#include "shell/util/text.h"
#include "ship/player_ship.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;
using shell::Mayusculas;
using shell::Recortado;

constexpr int kVkIntro = 13;
constexpr int kVkArriba = 38;
constexpr int kVkAbajo = 40;
constexpr double kAceleracionRaton = 0.018;
constexpr double kMaxVelocidadRaton = 15;

// Buttons 1..kJoystickButtons map to bits from 4 upward; for example, button 1 gives 1 << 4 = 16.
// Any other value gives 0, so an unbound button can never match.
platform::InputStates BitBoton(int boton) {
  if (boton < 1 || boton > platform::kJoystickButtons) return 0;
  return platform::InputStates{1} << (boton + 3);
}

// The actions a joystick button may stand in for, with their keyboard key.
struct BotonTecla {
  // Member pointers let a single loop read both the button and its key from whichever Config is
  // passed.
  int shell::Config::* boton;
  int shell::Config::* tecla;
};
// Buttons newly pressed in the same tick run their keys in this table's order.
constexpr BotonTecla kBotonesShell[] = {
    {&shell::Config::JoyAyuda, &shell::Config::TeclaAyuda},
    {&shell::Config::JoyNombres, &shell::Config::TeclaNombres},
    {&shell::Config::JoyChat, &shell::Config::TeclaChat},
    {&shell::Config::JoyVerChat, &shell::Config::TeclaVerChat},
    {&shell::Config::JoyPause, &shell::Config::TeclaPause},
    {&shell::Config::JoyCaptura, &shell::Config::TeclaCaptura},
    {&shell::Config::JoyJugadorAnterior, &shell::Config::TeclaJugadorAnterior},
    {&shell::Config::JoyJugadorSiguiente, &shell::Config::TeclaJugadorSiguiente},
    {&shell::Config::JoySalir, &shell::Config::TeclaSalir},
};

}  // namespace

// The speed grows only while it is below the cap, so it can end a little above it. For example,
// with moveCount 10, 14.9 becomes 15.08 and then stays there. From 0 it takes six such ticks to
// reach 1.08, the first speed that moves the pointer by whole pixels.
double AcelerarRaton(double velocidad, int moveCount, bool algunEstado) {
  if (!algunEstado) return 0;
  return velocidad < kMaxVelocidadRaton ? velocidad + moveCount * kAceleracionRaton : velocidad;
}

ShellKeys::ShellKeys(Piezas piezas, const CheatDigests& trucos) : p_(piezas), trucos_(trucos) {}

bool ShellKeys::Pausado() const { return p_.juego.shell.Pausado; }

void ShellKeys::Update(const std::vector<platform::KeyDown>& teclas, std::string_view texto,
                       platform::InputStates joystick) {
  for (const platform::KeyDown& tecla : teclas) KeyDown(tecla.virtualKey, tecla.modifiers);
  if (p_.juego.shell.EstadoJuego == EstadoJuego::ejFase) p_.juego.chat.Teclear(true);
  for (const char caracter : texto) KeyPress(caracter);
  Joystick(joystick);
}

void ShellKeys::KeyDown(int tecla, SDL_Keymod modificadores) {
  Game& j = p_.juego;
  // While minimized, every key is ignored, Alt+Enter included.
  if (j.shell.Minimizado) return;
  const shell::Config& c = p_.config;
  // This is re-read at each check, so when the chat key opens the box below, the checks after it
  // see the box as open.
  const auto lineaOculta = [&j] { return !j.chat.CajaVisible(); };
  // Alt+Enter works in every state, whether or not the chat is open; the callback is optional.
  if (tecla == kVkIntro && (modificadores & KMOD_ALT) != 0 && j.acciones.alternarPantallaCompleta) {
    j.acciones.alternarPantallaCompleta();
  }
  if (tecla == c.TeclaVerFrames && lineaOculta()) p_.config.VerFrames = !p_.config.VerFrames;
  if (tecla == c.TeclaCaptura && lineaOculta() && j.acciones.capturarPantalla) j.acciones.capturarPantalla();
  const bool enFase = j.shell.EstadoJuego == EstadoJuego::ejFase;
  // Pause works only in play and offline, and it returns so that the pause key does nothing else.
  if (tecla == c.TeclaPause && enFase && !j.online.Estoy_Conectado() && lineaOculta()) {
    AlternarPausa();
    return;
  }
  // The arrow keys browse the chat lines only while the chat box is showing.
  if (!lineaOculta()) {
    if (tecla == kVkArriba) j.chat.LineaAnterior();
    if (tecla == kVkAbajo) j.chat.LineaSiguiente(enFase);
  }
  if (tecla == c.TeclaChat && enFase) AlternarLineaChat();
  // Changing the watched player needs a loaded map.
  if (lineaOculta() && (tecla == c.TeclaJugadorSiguiente || tecla == c.TeclaJugadorAnterior) && j.fase.Mapa) {
    CambiarJugadorVisto(p_.naves.World().players, tecla == c.TeclaJugadorSiguiente);
  }
  if (tecla == c.TeclaAyuda && lineaOculta()) j.Aviso(TextoAyuda());
  if (tecla == c.TeclaVerChat && lineaOculta()) AlternarVerChat();
}

void ShellKeys::AlternarPausa() {
  Game& j = p_.juego;
  const std::uint64_t ahora = j.reloj.monotonicMs();
  if (!j.shell.Pausado) {
    j.shell.Pausado = true;
    j.shell.PausaInicio = ahora;
    j.sonido.PausarMusica();
    j.sonido.ReproducirSonido("Pause");
    return;
  }
  j.shell.Pausado = false;
  // Adds the paused span to `FinTiempo`, so the pause does not count against the time limit. For
  // example, PausaInicio 1000 and ahora 4000 add 3000. The `min` gives 0 instead of an unsigned
  // wrap if the clock reads earlier than the start.
  j.shell.FinTiempo += ahora - std::min(ahora, j.shell.PausaInicio);
  j.sonido.ReanudarMusica();
}

void ShellKeys::AlternarLineaChat() {
  Game& j = p_.juego;
  shell::ConRegistro("ERROR al des/activar el chat", [this, &j] {
    if (j.chat.CajaVisible()) {
      j.chat.MostrarCaja(false, false);
      return;
    }
    // The box takes focus only when the window is not minimized.
    j.chat.MostrarCaja(true, !j.shell.Minimizado);
    // The hint line is inserted once per ShellKeys object.
    if (primerChat_) {
      primerChat_ = false;
      j.chat.Insertar("CPU", j.Mensaje("m194"));
    }
  });
}

void ShellKeys::AlternarVerChat() {
  ChatJuego& chat = p_.juego.chat;
  // When hiding, the last line is passed on before the notice, and the panel hides after it; when
  // showing, the notice is inserted first.
  if (chat.PanelVisible()) {
    chat.PasarLineaUltima();
    chat.Insertar("CPU", p_.juego.Mensaje("m40"));
    chat.MostrarPanel(false);
  } else {
    chat.Insertar("CPU", p_.juego.Mensaje("m41"));
    chat.MostrarPanel(true);
  }
}

std::string ShellKeys::TextoAyuda() const {
  const shell::Config& c = p_.config;
  const std::pair<int, const char*> lineas[] = {
      {c.TeclaPause, "   PAUSE"},
      {c.TeclaAyuda, "   HELP"},
      {c.TeclaNombres, "   PLAYER\xC2\xB4S NAME"},
      {c.TeclaVerChat, "   CHAT VIEW"},
      {c.TeclaChat, "   CHAT WRITE"},
      {c.TeclaCaptura, "   SNAPSHOOT"},
      {c.TeclaVerFrames, "   SHOW FPS"},
      {c.TeclaSalir, "   EXIT"},
      {c.TeclaJugadorAnterior, "   PREVIOUS PLAYER"},
      {c.TeclaJugadorSiguiente, "   NEXT PLAYER"},
  };
  // Lines end in CRLF; each one is the key's name followed by its label, with the fixed Alt+Return
  // line last.
  std::string texto = "KEYS\r\n\r\n";
  for (const auto& [tecla, etiqueta] : lineas) texto += shell::NombreTecla(tecla) + etiqueta + "\r\n";
  return texto + "alt + return   FULL SCREEN\r\n";
}

void ShellKeys::KeyPress(char caracter) {
  Game& j = p_.juego;
  std::string& tecleado = j.v.TrucoTecleado;
  // The exit key is checked first in every state and is never added to the buffer; the cast lets
  // characters above 127 match the configured codes.
  if (static_cast<unsigned char>(caracter) == p_.config.TeclaSalir) {
    Salir();
    return;
  }
  if (j.shell.EstadoJuego == EstadoJuego::ejChat) {
    TeclaEnLobby(caracter);
    // In the lobby's stage mode `TeclaEnLobby` has already used and cleared Enter, so it is not
    // added to the buffer.
    if (caracter == '\r' && j.v.opcionLobby == OpcionLobby::Stage) return;
  }
  if (caracter == '\r' && j.shell.EstadoJuego == EstadoJuego::ejFase) {
    // In play, Enter tests the buffer for a cheat and then clears it; Enter itself is never
    // stored.
    ProbarTrucos();
    tecleado.clear();
    return;
  }
  tecleado += caracter;
  // Only the tail can still make a cheat word or a stage's name.
  if (tecleado.size() > kMaxTrucoTecleado) tecleado.erase(0, tecleado.size() - kMaxTrucoTecleado);
}

void ShellKeys::Salir() {
  Game& j = p_.juego;
  // In the menu the key asks to close the window. In play or at a stage's end, the first press
  // closes an open chat box and throws away its text, and the next press aborts. In any other
  // state except updating, it ends the game.
  switch (j.shell.EstadoJuego) {
    case EstadoJuego::ejMenu:
      j.acciones.pedirCierre();
      return;
    case EstadoJuego::ejFase:
    case EstadoJuego::ejFinFase:
      if (j.chat.CajaVisible()) {
        j.chat.VaciarTexto();
        j.chat.MostrarCaja(false, false);
      } else {
        AbortarFase();
      }
      return;
    case EstadoJuego::ejActualizando:
      return;  // an update is being applied: leaving now would leave it half done
    default:
      AcabarPartida(j, true);
  }
}

void ShellKeys::AbortarFase() {
  Game& j = p_.juego;
  if (j.shell.Pausado) AlternarPausa();  // the lobby must not come up paused
  // The local ship is reset, marked finished, hidden and flagged as aborted before the state moves
  // on to passing to the chat.
  j.jugadores.ReiniciarJugador(true, true);
  shell::DatosNave& nave = j.jugadores.JugadorLocal();
  nave.HeAcabado = true;
  j.jugadores.MostrarJugador(false);
  nave.EstFinNivel = shell::TEstadoFinNivel::efnAbortado;
  j.shell.EstadoJuego = EstadoJuego::ejPasarChat;
}

void ShellKeys::TeclaEnLobby(char caracter) {
  Game& j = p_.juego;
  // In the chat option, typing returns the focus to a visible chat box that has lost it.
  if (j.v.opcionLobby == OpcionLobby::Chat && !j.shell.Minimizado && j.chat.CajaVisible() && !j.chat.CajaConFoco()) {
    shell::ConRegistro("ERROR al poner el foco en el chat", [&j] { j.chat.MostrarCaja(true, true); });
  }
  if (j.v.opcionLobby != OpcionLobby::Stage) return;
  // `KeyPress` appends the character only after this returns, so the buffer does not hold it yet,
  // and `BuscarFase` adds it itself.
  const std::string tecleado = Recortado(j.v.TrucoTecleado);
  if (tecleado.empty()) return;
  if (caracter != '\r') {
    BuscarFase(caracter);
    return;
  }
  int nivel = 0;
  // The whole trimmed text must parse as an integer above 1 to raise `NivelMaximo`, which is never
  // lowered. For example, "12" counts, but "12a" and "1" do not. The buffer is cleared either way.
  const auto [fin, error] = std::from_chars(tecleado.data(), tecleado.data() + tecleado.size(), nivel);
  if (error == std::errc() && fin == tecleado.data() + tecleado.size() && nivel > 1) {
    j.v.NivelMaximo = std::max(j.v.NivelMaximo, nivel);
  }
  j.v.TrucoTecleado.clear();
}

void ShellKeys::BuscarFase(char caracter) {
  Game& j = p_.juego;
  // The match is on the trimmed text, upper-cased on both sides, so case does not matter.
  const std::string prefijo = Mayusculas(Recortado(j.v.TrucoTecleado + caracter));
  // The last match in the list wins. Passed maps and maps above `NivelMaximo` are skipped, and
  // when nothing matches `IndiceMapa` keeps its value.
  for (std::size_t i = 0; i < j.mapas.size(); ++i) {
    const stage::TBRMInfoMapa& entrada = j.mapas[i];
    if (entrada.Superado || entrada.Nivel > j.v.NivelMaximo) continue;
    if (Mayusculas(entrada.Nombre.substr(0, prefijo.size())) == prefijo) j.v.IndiceMapa = static_cast<int>(i);
  }
}

void ShellKeys::ProbarTrucos() {
  Game& j = p_.juego;
  ship::ShipSettings& ajustes = p_.naves.World().settings;
  // With no map loaded, an empty identifier is passed.
  const std::string identificador = j.fase.Mapa ? j.fase.Mapa->Identificador : std::string();
  trucos_.Probar(j.v.TrucoTecleado, identificador, p_.naves.Local(),
                 CheatState{j.v.TrucoCompletoUsado, j.v.TrucoArmaUsado, ajustes.MaxOptions, ajustes.MaxOptionsTotal,
                            ajustes.Invulnerable},
                 j.sonido);
}

void ShellKeys::Joystick(platform::InputStates estados) {
  // Only buttons that are down now but were not down last tick count, so holding a button runs its
  // key once.
  const platform::InputStates nuevos = estados & ~joystickAnterior_;
  for (const BotonTecla& accion : kBotonesShell) {
    if ((nuevos & BitBoton(p_.config.*accion.boton)) != 0) KeyDown(p_.config.*accion.tecla, KMOD_NONE);
  }
  // `joystickAnterior_` is updated only afterwards, so `PunteroJoystick` still compares against
  // last tick.
  if (p_.juego.shell.EstadoJuego != EstadoJuego::ejFase) PunteroJoystick(estados);
  joystickAnterior_ = estados;
}

void ShellKeys::PunteroJoystick(platform::InputStates estados) {
  // XOR catches presses and releases alike, so each one sends a button down or up.
  const platform::InputStates cambios = estados ^ joystickAnterior_;
  for (const auto& [estado, boton] : {std::pair{platform::kStateButton1, std::uint8_t{SDL_BUTTON_LEFT}},
                                     std::pair{platform::kStateButton2, std::uint8_t{SDL_BUTTON_RIGHT}}}) {
    if ((cambios & estado) != 0) p_.puntero.Button(boton, (estados & estado) != 0);
  }
  // The step is truncated, so a speed below 1 does not move the pointer; opposite directions
  // cancel out.
  const int paso = static_cast<int>(velocidadRaton_);
  const int dx = ((estados & platform::kStateRight) ? paso : 0) - ((estados & platform::kStateLeft) ? paso : 0);
  const int dy = ((estados & platform::kStateDown) ? paso : 0) - ((estados & platform::kStateUp) ? paso : 0);
  if (dx != 0 || dy != 0) p_.puntero.Move(dx, dy);
  // The speed keeps growing while any state bit is set and drops to 0 on the first tick with none.
  velocidadRaton_ = AcelerarRaton(velocidadRaton_, p_.juego.shell.MoveCount, estados != 0);
}

}  // namespace vantrix::program

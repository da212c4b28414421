/*
 * Turns pumped SDL events into per-tick ship states and shell keys, taken either from the devices
 * or from a replay, and can note both in a recorder. Evento passes events to the platform input,
 * dropping what a dialog took unless it ends a press. Once per tick, Leer samples the game tick,
 * updates the devices unless replaying, and records the states. TeclasShell and Estados then read
 * at that same tick (tickLeido_), so within a tick they must come after Leer.
 */
#include "program/main_window_input.h"

#include <algorithm>

#include "shell/config.h"

namespace vantrix::program {

namespace {

// Events that end or move what the game already holds; they reach the input even under a dialog.
bool TerminaUnaPulsacion(const SDL_Event& evento) {
  switch (evento.type) {
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_WINDOWEVENT:
    case SDL_JOYBUTTONUP:
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYDEVICEREMOVED:
      return true;
    default:
      return false;
  }
}

// The characters Enter, Esc, Backspace and Tab type: their virtual-key codes are the same numbers.
bool EsCaracterDeTecla(char c) { return c == '\r' || c == '\x1b' || c == '\b' || c == '\t'; }

// Notes the tick's key downs and typed text in the order they came. The characters the four keys above
// type are left to their key lines, which type them again when replayed.
void AnotarTeclasShell(shell::GrabadorEntrada& grabador, long long tick,
                       const std::vector<platform::KeyDown>& teclas, std::string_view texto) {
  // Example: text "ab\rc" with key downs A, Enter, C notes text "ab", then keys A and Enter (up to
  // and including the key whose code matches '\r'), then text "c", and finally the remaining key
  // C.
  auto tecla = teclas.begin();
  const auto anotarTeclasHasta = [&](auto fin) {
    for (; tecla != fin; ++tecla) {
      grabador.AnotarTecla(tick, tecla->virtualKey, (tecla->modifiers & KMOD_ALT) != 0);
    }
  };
  std::string tramo;
  for (const char c : texto) {
    if (!EsCaracterDeTecla(c)) {
      // Other control characters are dropped. The unsigned cast keeps bytes of 0x80 and above,
      // such as UTF-8 sequences, in the text.
      if (static_cast<unsigned char>(c) >= 0x20) tramo += c;
      continue;
    }
    grabador.AnotarTexto(tick, tramo);
    tramo.clear();
    const auto suya =
        std::find_if(tecla, teclas.end(), [c](const platform::KeyDown& t) { return t.virtualKey == c; });
    // When no later key down matches the character, no keys are noted here; they all go out at the
    // end, after the last text.
    if (suya != teclas.end()) anotarTeclasHasta(std::next(suya));
  }
  grabador.AnotarTexto(tick, tramo);
  anotarTeclasHasta(teclas.end());
}

platform::InputStates BitBotonJoystick(int boton) {
  if (boton < 1 || boton > platform::kJoystickButtons) return 0;
  // Button n sets bit n+3, so button 1 is bit 4. Numbers outside 1..kJoystickButtons give 0, which
  // no state ever matches.
  return platform::InputStates{1} << (boton + 3);
}

}  // namespace

MainWindowInput::MainWindowInput(platform::Input::LogicalMapping aLogico) {
  input_.setLogicalMapping(std::move(aLogico));
}

void MainWindowInput::Configurar(const shell::Config& valores, const std::vector<std::string>& joysticks) {
  input_.bindKey(platform::kStateUp, valores.TeclaArriba);
  input_.bindKey(platform::kStateDown, valores.TeclaAbajo);
  input_.bindKey(platform::kStateLeft, valores.TeclaIzquierda);
  input_.bindKey(platform::kStateRight, valores.TeclaDerecha);
  input_.bindKey(platform::kStateButton1, valores.TeclaDisparo);
  input_.bindKey(platform::kStateButton2, valores.TeclaArma);
  input_.bindKey(platform::kStateButton3, valores.TeclaVelocidad);
  // These joystick buttons are not bound in the input itself; Estados merges them into the states
  // on each read.
  botonesNave_ = {{platform::kStateButton1, valores.TeclaDisparoJoy},
                  {platform::kStateButton2, valores.TeclaArmaJoy},
                  {platform::kStateButton3, valores.TeclaVelocidadJoy}};
  input_.setKeyboardEnabled(valores.Teclado);
  input_.setJoystickEnabled(valores.Joystick);
  input_.selectJoystick(ElegirJoystick(valores, joysticks));
}

void MainWindowInput::Evento(const SDL_Event& evento, bool tomadoPorDialogos) {
  // A dialog's event reaches the input only when it releases, moves, or concerns the window or a
  // removed joystick.
  if (!tomadoPorDialogos || TerminaUnaPulsacion(evento)) input_.handleEvent(evento);
}

void MainWindowInput::Leer() {
  // Without a tick source, tickLeido_ keeps its last value, which is -1 before any recording or
  // replay.
  if (tickDelJuego_) tickLeido_ = tickDelJuego_();
  // While replaying, the devices are not updated, so the input's own states stay at the 0 that
  // Reproducir set.
  if (!replay_) input_.update();
  if (grabador_ != nullptr) grabador_->Anotar(tickLeido_, Estados());
}

void MainWindowInput::Reproducir(shell::Replay replay, std::function<long long()> tickDelJuego) {
  replay_ = std::move(replay);
  tickDelJuego_ = std::move(tickDelJuego);
  // Zeroing means nothing held when the replay began lingers in the input's own states.
  input_.overwriteStates(0);
}

void MainWindowInput::Grabar(shell::GrabadorEntrada& grabador, std::function<long long()> tickDelJuego) {
  grabador_ = &grabador;
  tickDelJuego_ = std::move(tickDelJuego);
}

void MainWindowInput::TeclasShell() {
  if (!teclasShell_) return;
  // Live keys are noted in the same order they are handed on, from the same key downs and text.
  if (!replay_) {
    if (grabador_ != nullptr)
      AnotarTeclasShell(*grabador_, tickLeido_, input_.keyDowns(), input_.typedText());
    teclasShell_(input_.keyDowns(), input_.typedText(), input_.joystickStates());
    return;
  }
  std::vector<platform::KeyDown> teclas;
  std::string texto;
  for (const shell::TeclaReplay& tecla : replay_->TeclasEn(tickLeido_)) {
    // A zero key carries only text. Alt is replayed as left Alt, and the joystick states as 0.
    if (tecla.tecla != 0) teclas.push_back({tecla.tecla, tecla.alt ? KMOD_LALT : KMOD_NONE, false});
    texto += tecla.texto;
  }
  teclasShell_(teclas, texto, 0);
}

std::uint64_t MainWindowInput::Estados() const {
  // Before the first read, tickLeido_ is -1, so a replay gives no states.
  if (replay_) return tickLeido_ < 0 ? 0 : replay_->EstadosEn(tickLeido_);
  std::uint64_t estados = input_.states();
  for (const BotonNave& boton : botonesNave_) {
    // Example: with TeclaDisparoJoy = 2, bit 5 being set adds kStateButton1.
    if (estados & BitBotonJoystick(boton.botonJoystick)) estados |= boton.estado;
  }
  return estados;
}

int ElegirJoystick(const shell::Config& valores, const std::vector<std::string>& joysticks) {
  if (!valores.Joystick) return -1;
  // A name takes priority: a named but absent joystick gives -1 even when IDJoystick would fit. By
  // number, IDJoystick 1 gives 1 with two joysticks attached and -1 with one.
  if (!valores.NombreJoystick.empty()) {
    const auto it = std::find(joysticks.begin(), joysticks.end(), valores.NombreJoystick);
    return it == joysticks.end() ? -1 : static_cast<int>(it - joysticks.begin());
  }
  const bool existe = valores.IDJoystick >= 0 && valores.IDJoystick < static_cast<int>(joysticks.size());
  return existe ? valores.IDJoystick : -1;
}

}  // namespace vantrix::program

#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "shell/frame_ports.h"
#include "shell/replay.h"

namespace vantrix::shell {
struct Config;
}

namespace vantrix::program {

// The main window's input component: keyboard, joystick and mouse as the tick reads them once per
// tick, bound to the player's keys and joystick from the settings.
class MainWindowInput final : public shell::ControlesTick {
 public:
  explicit MainWindowInput(platform::Input::LogicalMapping aLogico);

  // The keys of section Teclas, the ship's joystick buttons, which devices are used, and the joystick
  // chosen among `joysticks` (the list read at start-up).
  void Configurar(const shell::Config& valores, const std::vector<std::string>& joysticks);

  // An event the loop pumped, after the dialogs had their turn. What a dialog took is not for the game,
  // except what only ends a press (key and button releases, focus changes, joystick moves): the game
  // saw the press, so it must see its end, or the key stays held under the dialog.
  void Evento(const SDL_Event& evento, bool tomadoPorDialogos);

  // Both state sets become `estados`, so that what answered a dialog does not count as a new press.
  void FijarEstados(std::uint64_t estados) { input_.overwriteStates(estados); }

  // The states as the ship reads them: the input's own, plus the ship's three buttons wherever the
  // settings put them on the joystick.
  std::uint64_t Estados() const override;
  void Leer() override;

  // Replays and recordings are keyed by the game's tick, which `tickDelJuego` gives during a read: a
  // tick that reads no controls (the window minimised) keeps the states of the last read, recorded or
  // replayed alike.
  // From now on the states come from `replay` and the devices are not read.
  void Reproducir(shell::Replay replay, std::function<long long()> tickDelJuego);
  // From now on every read notes the ship's states, and the shell keys their keys and text, in `grabador`.
  void Grabar(shell::GrabadorEntrada& grabador, std::function<long long()> tickDelJuego);
  // This tick's shell keys: the key downs, the typed text and the joystick's own states, from the
  // devices or from the replay.
  using TeclasTick = std::function<void(const std::vector<platform::KeyDown>& teclas, std::string_view texto,
                                        platform::InputStates joystick)>;
  // The shell keys go to `teclas`, once per read.
  void AlTeclasShell(TeclasTick teclas) { teclasShell_ = std::move(teclas); }
  void TeclasShell() override;

  const platform::Input& Input() const { return input_; }

 private:
  struct BotonNave {
    platform::InputStates estado;
    int botonJoystick;  // 1..32; anything else: none
  };

  platform::Input input_;
  std::vector<BotonNave> botonesNave_;
  std::optional<shell::Replay> replay_;
  shell::GrabadorEntrada* grabador_ = nullptr;
  std::function<long long()> tickDelJuego_;
  long long tickLeido_ = -1;  // the game tick of the last read
  TeclasTick teclasShell_;
};

// The joystick the settings ask for among the attached ones (by name when one is named, else by
// number), or -1 for none.
int ElegirJoystick(const shell::Config& valores, const std::vector<std::string>& joysticks);

}  // namespace vantrix::program

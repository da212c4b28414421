#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "program/typed_cheats.h"

namespace vantrix::shell {
struct Config;
}

// The main window's shell keys (`FormKeyDown`, `FormKeyPress`) and the joystick's part of the controls
// step: pause, help, the chat view and the chat line, the frame counter, the snapshot, the watched
// ship, leaving, the lobby's stage type-ahead, the typed cheats, the joystick buttons that stand in for
// shell keys and the joystick as the pointer outside play.
namespace vantrix::program {

struct Game;
class ShipPlayers;

// Where the joystick moves the pointer and clicks, inside our window only.
class JoystickPointer {
 public:
  virtual ~JoystickPointer() = default;
  virtual void Move(int dx, int dy) = 0;
  virtual void Button(std::uint8_t button, bool down) = 0;
};

// `VelocidadRaton` after one tick: it grows by `moveCount` x 0.018 while below 15 as long as a joystick
// state is held, and drops to 0 when none is.
double AcelerarRaton(double velocidad, int moveCount, bool algunEstado);

class ShellKeys {
 public:
  struct Piezas {
    Game& juego;
    ShipPlayers& naves;
    shell::Config& config;  // VerFrames changes with its key
    JoystickPointer& puntero;
  };

  explicit ShellKeys(Piezas piezas, const CheatDigests& trucos = GameCheatDigests());

  // One tick's keys: the key downs, then the typed characters, then the joystick's own states.
  void Update(const std::vector<platform::KeyDown>& teclas, std::string_view texto,
              platform::InputStates joystick);

  // `FormKeyDown`: one key down (virtual-key code), with its modifiers.
  void KeyDown(int tecla, SDL_Keymod modificadores);
  // `FormKeyPress`: one typed character (Enter "\r", Esc "\x1b").
  void KeyPress(char caracter);
  // The joystick's own states of this tick: newly pressed buttons run their keys; outside play it
  // drives the pointer.
  void Joystick(platform::InputStates estados);

  bool Pausado() const;
  double VelocidadRaton() const { return velocidadRaton_; }

  // The help text of the Ayuda key.
  std::string TextoAyuda() const;

  static constexpr std::size_t kMaxTrucoTecleado = 64;

 private:
  void AlternarPausa();
  void AlternarLineaChat();
  void AlternarVerChat();
  void Salir();
  void AbortarFase();
  void TeclaEnLobby(char caracter);
  void BuscarFase(char caracter);
  void ProbarTrucos();
  void PunteroJoystick(platform::InputStates estados);

  Piezas p_;
  TypedCheats trucos_;
  bool primerChat_ = true;  // the first chat line opened in play explains the chat keys
  platform::InputStates joystickAnterior_ = 0;
  double velocidadRaton_ = 0;
};

}  // namespace vantrix::program

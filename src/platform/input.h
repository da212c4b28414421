#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantrix::platform {

// One tick's input as a bit set: the four directions, the three ship buttons, and joystick button n
// (1 to 32) at bit n + 3, so joystick buttons 1 to 3 share the ship buttons' bits.
using InputStates = std::uint64_t;
inline constexpr InputStates kStateUp = 1;
inline constexpr InputStates kStateDown = 2;
inline constexpr InputStates kStateLeft = 4;
inline constexpr InputStates kStateRight = 8;
inline constexpr InputStates kStateButton1 = 16;
inline constexpr InputStates kStateButton2 = 32;
inline constexpr InputStates kStateButton3 = 64;
inline constexpr int kJoystickButtons = 32;

struct KeyDown {
  int virtualKey = 0;
  SDL_Keymod modifiers = KMOD_NONE;
  bool repeat = false;
};

struct MouseClick {
  SDL_Point position{};     // logical coordinates
  std::uint8_t button = 0;  // SDL_BUTTON_LEFT, ...
};

// Keyboard, joystick and mouse, fed with SDL events and read once per tick. Events collect between
// ticks; update() turns them into this tick's states and event lists. While the window has no focus
// every state is clear, as the game must not react to keys meant for another program.
class Input {
 public:
  // Turns window pixels into logical canvas pixels (the window provides it: letterbox and scale).
  using LogicalMapping = std::function<SDL_Point(int windowX, int windowY)>;

  Input();

  // Binds a keyboard key (virtual-key code, 0 for none) to one of the seven keyboard states.
  void bindKey(InputStates state, int virtualKey);
  void setKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
  void setJoystickEnabled(bool enabled) { joystickEnabled_ = enabled; }
  void setLogicalMapping(LogicalMapping mapping) { toLogical_ = std::move(mapping); }

  void handleEvent(const SDL_Event& event);
  // Once per tick: the current states become the previous ones, then the new ones are read.
  void update();

  InputStates states() const { return states_; }
  InputStates previousStates() const { return previous_; }
  // Set in this tick and not in the previous one.
  bool pressed(InputStates state) const { return (states_ & state) != 0 && (previous_ & state) == 0; }
  // Replaces both sets, so that what a dialog answered does not count as a new press.
  void overwriteStates(InputStates states) { states_ = previous_ = states; }

  // This tick's key downs (virtual-key codes) and typed text (UTF-8; Enter, Escape, Backspace and Tab
  // appear as "\r", "\x1b", "\b" and "\t", as Windows delivers them).
  const std::vector<KeyDown>& keyDowns() const { return tickKeyDowns_; }
  const std::string& typedText() const { return tickTypedText_; }
  bool keyHeld(int virtualKey) const;

  // The joystick's own states (directions and buttons), without the keyboard's.
  InputStates joystickStates() const;

  SDL_Point mousePosition() const { return mousePosition_; }
  const std::vector<MouseClick>& mouseClicks() const { return tickMouseClicks_; }

  // The names of the joysticks attached now, by index. Needs SDL's joystick subsystem.
  static std::vector<std::string> joystickNames();
  // Opens joystick `index` (closing the previous one); false when there is none.
  bool selectJoystick(int index);
  bool hasJoystick() const { return joystick_ != nullptr; }

  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input();

 private:
  static constexpr int kStateBits = 7;
  // 5 % of the axis range, as the game always used.
  static constexpr int kDeadZone = 32767 / 20;

  void handleKey(const SDL_KeyboardEvent& key);
  void handleWindow(const SDL_WindowEvent& window);
  void handleJoystick(const SDL_Event& event);
  bool fromSelectedJoystick(SDL_JoystickID id) const;
  SDL_Point logical(int x, int y) const;
  InputStates keyboardStates() const;
  void releaseEverything();
  void clearJoystickReadings();
  void closeJoystick();

  std::array<int, kStateBits> bindings_{};
  bool keyboardEnabled_ = true;
  bool joystickEnabled_ = true;
  bool focused_ = true;
  LogicalMapping toLogical_;

  std::map<SDL_Scancode, int> heldKeys_;  // by position, so two keys with one code are told apart
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID joystickId_ = -1;
  std::array<Sint16, 2> axes_{};
  Uint8 hat_ = SDL_HAT_CENTERED;
  std::uint32_t joystickButtons_ = 0;

  std::vector<KeyDown> pendingKeyDowns_, tickKeyDowns_;
  std::string pendingTypedText_, tickTypedText_;
  std::vector<MouseClick> pendingMouseClicks_, tickMouseClicks_;
  SDL_Point mousePosition_{};

  InputStates states_ = 0;
  InputStates previous_ = 0;
};

}  // namespace vantrix::platform

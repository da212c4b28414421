/*
 * Gathers SDL events between ticks and turns them into one tick's view. handleEvent routes
 * keyboard, text, window, mouse and joystick events into held-key and joystick readings and into
 * pending lists, and update() snapshots all of them at once. Keyboard states come from bindings_,
 * indexed by each state's bit position and matched against the keys held. Joystick states come
 * from the pressed buttons shifted up four bits, plus the axes and the hat. Losing focus clears
 * everything held and pending, and while unfocused any new key downs, text and clicks are dropped.
 */
#include "platform/input.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/virtual_keys.h"

namespace vantrix::platform {
namespace {

// The settings file's defaults: arrows, Space, M and Shift.
constexpr std::array<int, 7> kDefaultBindings = {vk::kUp,    vk::kDown, vk::kLeft, vk::kRight,
                                                 vk::kSpace, 'M',       vk::kShift};

// The character Windows delivers with these keys, which typed-text readers expect.
char controlCharacter(int virtualKey) {
  switch (virtualKey) {
    case vk::kEnter:
      return '\r';
    case vk::kEscape:
      return '\x1b';
    case vk::kBackspace:
      return '\b';
    case vk::kTab:
      return '\t';
    default:
      return 0;
  }
}

}  // namespace

// The order matches the bit positions: index 0 is Up (bit value 1) and index 6 is Shift (Button3,
// 64).
Input::Input() : bindings_(kDefaultBindings) {}

Input::~Input() { closeJoystick(); }

void Input::bindKey(InputStates state, int virtualKey) {
  // Only a single one of the seven bits is accepted. kStateButton2 (32) has 5 trailing zeros and
  // so sets bindings_[5]; combined masks such as 3, or bits past the seventh, are ignored.
  if (!std::has_single_bit(state) || state >= (InputStates{1} << kStateBits)) return;
  bindings_[std::countr_zero(state)] = virtualKey;
}

void Input::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event.key);
      break;
    case SDL_TEXTINPUT:
      if (focused_) pendingTypedText_ += event.text.text;
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event.window);
      break;
    case SDL_MOUSEMOTION:
      mousePosition_ = logical(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      mousePosition_ = logical(event.button.x, event.button.y);
      if (focused_) pendingMouseClicks_.push_back({mousePosition_, event.button.button});
      break;
    default:
      handleJoystick(event);
      break;
  }
}

void Input::handleKey(const SDL_KeyboardEvent& key) {
  const int virtualKey = virtualKeyFromSdl(key.keysym.sym, key.keysym.scancode);
  // Releases are applied even without focus, so a key let go in another window is not left held.
  if (key.state == SDL_RELEASED) {
    heldKeys_.erase(key.keysym.scancode);
    return;
  }
  // A virtual key of 0 means the key has no mapping, so it is neither held nor reported.
  if (!focused_ || virtualKey == 0) return;
  heldKeys_[key.keysym.scancode] = virtualKey;
  pendingKeyDowns_.push_back({virtualKey, static_cast<SDL_Keymod>(key.keysym.mod), key.repeat != 0});
  // Printable characters arrive through SDL_TEXTINPUT; only these control keys are appended here,
  // after their key down.
  if (const char control = controlCharacter(virtualKey)) pendingTypedText_ += control;
}

void Input::handleWindow(const SDL_WindowEvent& window) {
  if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    focused_ = false;
    releaseEverything();
  } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = true;
  }
}

void Input::handleJoystick(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYAXISMOTION:
      // Only axes 0 and 1 fit in axes_, and only hat 0 is read.
      if (fromSelectedJoystick(event.jaxis.which) && event.jaxis.axis < axes_.size()) {
        axes_[event.jaxis.axis] = event.jaxis.value;
      }
      break;
    case SDL_JOYHATMOTION:
      if (fromSelectedJoystick(event.jhat.which) && event.jhat.hat == 0) hat_ = event.jhat.value;
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (fromSelectedJoystick(event.jbutton.which) && event.jbutton.button < kJoystickButtons) {
        // SDL button 0 sets bit 0 here, and joystickStates shifts it to bit 4, which is
        // kStateButton1.
        const std::uint32_t bit = std::uint32_t{1} << event.jbutton.button;
        joystickButtons_ =
            event.jbutton.state == SDL_PRESSED ? joystickButtons_ | bit : joystickButtons_ & ~bit;
      }
      break;
    case SDL_JOYDEVICEREMOVED:
      if (fromSelectedJoystick(event.jdevice.which)) closeJoystick();
      break;
    default:
      break;
  }
}

bool Input::fromSelectedJoystick(SDL_JoystickID id) const {
  return joystick_ != nullptr && id == joystickId_;
}

SDL_Point Input::logical(int x, int y) const { return toLogical_ ? toLogical_(x, y) : SDL_Point{x, y}; }

void Input::update() {
  previous_ = states_;
  // States are read from what is held at this moment, so a press and release between two updates
  // never shows in states_, though it still appears in keyDowns().
  states_ = focused_ ? keyboardStates() | joystickStates() : 0;
  // Each exchange hands the collected list to this tick and leaves the pending one empty.
  tickKeyDowns_ = std::exchange(pendingKeyDowns_, {});
  tickTypedText_ = std::exchange(pendingTypedText_, {});
  tickMouseClicks_ = std::exchange(pendingMouseClicks_, {});
}

bool Input::keyHeld(int virtualKey) const {
  return std::any_of(heldKeys_.begin(), heldKeys_.end(),
                     [&](const auto& held) { return held.second == virtualKey; });
}

InputStates Input::keyboardStates() const {
  if (!keyboardEnabled_) return 0;
  InputStates states = 0;
  for (int bit = 0; bit < kStateBits; ++bit) {
    if (bindings_[bit] != 0 && keyHeld(bindings_[bit])) states |= InputStates{1} << bit;
  }
  return states;
}

InputStates Input::joystickStates() const {
  if (!joystickEnabled_ || joystick_ == nullptr) return 0;
  InputStates states = InputStates{joystickButtons_} << 4;
  // Axis values must lie strictly beyond 1638 (32767 / 20) in either direction; the hat works as
  // an alternative to the axes.
  if (axes_[0] < -kDeadZone || (hat_ & SDL_HAT_LEFT)) states |= kStateLeft;
  if (axes_[0] > kDeadZone || (hat_ & SDL_HAT_RIGHT)) states |= kStateRight;
  if (axes_[1] < -kDeadZone || (hat_ & SDL_HAT_UP)) states |= kStateUp;
  if (axes_[1] > kDeadZone || (hat_ & SDL_HAT_DOWN)) states |= kStateDown;
  return states;
}

void Input::releaseEverything() {
  heldKeys_.clear();
  pendingKeyDowns_.clear();
  pendingTypedText_.clear();
  pendingMouseClicks_.clear();
  clearJoystickReadings();
}

void Input::clearJoystickReadings() {
  axes_ = {};
  hat_ = SDL_HAT_CENTERED;
  joystickButtons_ = 0;
}

// Works with no joystick open, and resets the id so fromSelectedJoystick matches no event.
void Input::closeJoystick() {
  if (joystick_) SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  joystickId_ = -1;
  clearJoystickReadings();
}

std::vector<std::string> Input::joystickNames() {
  std::vector<std::string> names;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    const char* name = SDL_JoystickNameForIndex(index);
    names.emplace_back(name ? name : "");
  }
  return names;
}

bool Input::selectJoystick(int index) {
  // The previous joystick is closed first, so a failed selection leaves none open.
  closeJoystick();
  if (index < 0 || index >= SDL_NumJoysticks()) return false;
  joystick_ = SDL_JoystickOpen(index);
  joystickId_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
  return joystick_ != nullptr;
}

}  // namespace vantrix::platform

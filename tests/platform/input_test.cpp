/*
 * Tests the input front end by feeding synthetic SDL events to Input::handleEvent and reading what
 * Input::update has gathered since the previous update: state bits, press edges, key-downs, typed
 * text and mouse clicks. Nothing is visible until update runs, so each test sends its events first
 * and then calls update before checking. A pair of free functions maps SDL keys to numeric key
 * codes and back. The joystick tests attach an SDL virtual device, so they need no hardware.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace vantrix::platform {
namespace {

// Sets the pressed or released state to match the event type, so code reading either field sees
// the same thing; modifiers default to none.
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

TEST(VirtualKeysTest, MapsEveryKeyTheSettingsFileUses) {
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    int virtualKey;
  };
  // Each row is an SDL keycode, its scancode and the expected code. The layout rows show that a
  // letter keycode decides the code even when the scancode sits elsewhere, while for a symbol
  // keycode such as the ampersand the expected code follows the physical key.
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_z, SDL_SCANCODE_Y, 90},  // a German layout: the key that types "z" is Z
      {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},  // a French layout's unshifted "1" key
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_TAB, SDL_SCANCODE_TAB, 9},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
      {SDLK_END, SDL_SCANCODE_END, 35},
      {SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
      {SDLK_CLEAR, SDL_SCANCODE_CLEAR, 12},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.virtualKey);
    EXPECT_EQ(virtualKeyFromSdl(c.key, c.scancode), c.virtualKey);
  }
  // Every code maps back to a key that gives the same code again.
  for (int code = 1; code < 256; ++code) {
    // Codes with no key come back as the unknown scancode and are skipped; the rest must survive
    // the round trip with no keycode given, so the scancode alone rebuilds them.
    const SDL_Scancode scancode = scancodeFromVirtualKey(code);
    if (scancode == SDL_SCANCODE_UNKNOWN) continue;
    EXPECT_EQ(virtualKeyFromSdl(SDLK_UNKNOWN, scancode), code) << code;
  }
}

class InputTest : public ::testing::Test {
 protected:
  void press(SDL_Keycode key, SDL_Scancode scancode) {
    input.handleEvent(keyEvent(SDL_KEYDOWN, key, scancode));
  }
  void release(SDL_Keycode key, SDL_Scancode scancode) {
    input.handleEvent(keyEvent(SDL_KEYUP, key, scancode));
  }

  Input input;
};

TEST_F(InputTest, BoundKeysSetStatesAndEdgesCountOnce) {
  press(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
  press(SDLK_SPACE, SDL_SCANCODE_SPACE);
  // Right arrow and Space are bound by default to the right and first-button states, as the
  // expectations show.
  input.update();
  EXPECT_EQ(input.states(), kStateRight | kStateButton1);
  EXPECT_TRUE(input.pressed(kStateButton1));
  // The second update copies the held bits into previousStates, so pressed, which needs the bit
  // new in this update, is now false.
  input.update();
  EXPECT_EQ(input.previousStates(), kStateRight | kStateButton1);
  EXPECT_FALSE(input.pressed(kStateButton1));  // held, not pressed again
  release(SDLK_SPACE, SDL_SCANCODE_SPACE);
  input.update();
  EXPECT_EQ(input.states(), kStateRight);
}

TEST_F(InputTest, TwoKeysWithOneCodeAreReleasedSeparately) {
  press(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  // Both shift keys give code 16, yet releasing the left one keeps the state because the right one
  // is still down, so held keys are tracked per key, not per code.
  press(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
  release(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  input.update();
  EXPECT_EQ(input.states(), kStateButton3);  // Shift is the default speed key
}

TEST_F(InputTest, BindingsFollowTheSettings) {
  // Binding X to the first button replaces Space, code 0 unbinds Up, and a two-bit mask is
  // refused, so of the three pressed keys only X sets a state.
  input.bindKey(kStateButton1, 'X');
  input.bindKey(kStateUp, 0);
  input.bindKey(kStateUp | kStateDown, 'Q');  // not one state: ignored
  press(SDLK_x, SDL_SCANCODE_X);
  press(SDLK_UP, SDL_SCANCODE_UP);
  press(SDLK_SPACE, SDL_SCANCODE_SPACE);
  input.update();
  EXPECT_EQ(input.states(), kStateButton1);
  // Turning the keyboard off clears the states at the next update although no key was released.
  input.setKeyboardEnabled(false);
  input.update();
  EXPECT_EQ(input.states(), 0u);
}

TEST_F(InputTest, KeyDownsAndTypedTextArriveOncePerTick) {
  press(SDLK_F1, SDL_SCANCODE_F1);
  input.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "ñ", sizeof text.text.text);
  input.handleEvent(text);
  press(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
  // The text "\r", "ñ", "\b" shows Return and Backspace adding control characters in arrival order
  // next to the text event, while F1 adds none; the text event is not a key-down, hence three
  // entries.
  input.update();
  ASSERT_EQ(input.keyDowns().size(), 3u);
  EXPECT_EQ(input.keyDowns()[0].virtualKey, 112);
  EXPECT_EQ(input.keyDowns()[1].virtualKey, 13);
  EXPECT_TRUE(input.keyDowns()[1].modifiers & KMOD_ALT);
  EXPECT_EQ(input.typedText(), "\rñ\b");
  // Both lists hold only what arrived since the previous update, so an update with no new events
  // empties them.
  input.update();
  EXPECT_TRUE(input.keyDowns().empty());
  EXPECT_TRUE(input.typedText().empty());
}

TEST_F(InputTest, OverwritingSetsBothStateSets) {
  press(SDLK_SPACE, SDL_SCANCODE_SPACE);
  input.update();
  // Both the current and previous bits are overwritten, so no edge is reported although Space was
  // just pressed.
  input.overwriteStates(kStateButton1);
  EXPECT_EQ(input.previousStates(), kStateButton1);
  EXPECT_FALSE(input.pressed(kStateButton1));
}

TEST_F(InputTest, LosingFocusClearsEverythingUntilKeysArePressedAgain) {
  press(SDLK_LEFT, SDL_SCANCODE_LEFT);
  press(SDLK_a, SDL_SCANCODE_A);
  // Losing focus drops held keys and ignores presses that follow, so neither states nor key-downs
  // show anything.
  input.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  press(SDLK_UP, SDL_SCANCODE_UP);  // meant for another window
  input.update();
  EXPECT_EQ(input.states(), 0u);
  EXPECT_TRUE(input.keyDowns().empty());

  input.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  input.update();
  EXPECT_EQ(input.states(), 0u);  // the left key was released elsewhere as far as we know
  press(SDLK_DOWN, SDL_SCANCODE_DOWN);
  input.update();
  EXPECT_EQ(input.states(), kStateDown);
}

TEST_F(InputTest, MouseUsesTheWindowsLogicalMapping) {
  // Motion at (280, 100) maps to ((280 - 80) / 2, 100 / 2) = (100, 50); the click below at x = 100
  // maps to (100 - 80) / 2 = 10.
  input.setLogicalMapping([](int x, int y) { return SDL_Point{(x - 80) / 2, y / 2}; });
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 280;
  motion.motion.y = 100;
  input.handleEvent(motion);
  EXPECT_EQ(input.mousePosition().x, 100);
  EXPECT_EQ(input.mousePosition().y, 50);

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 100;
  click.button.y = 40;
  input.handleEvent(click);
  input.update();
  ASSERT_EQ(input.mouseClicks().size(), 1u);
  EXPECT_EQ(input.mouseClicks()[0].position.x, 10);
  EXPECT_EQ(input.mouseClicks()[0].button, SDL_BUTTON_LEFT);
}

// A joystick that SDL simulates, so the test needs no device.
class JoystickTest : public ::testing::Test {
 protected:
  // Attaches a virtual controller with 2 axes, 32 buttons and 1 hat and selects it; events must
  // carry the instance ID rather than the device index, so both are kept.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 32, 1);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    ASSERT_TRUE(input.selectJoystick(deviceIndex));
    instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  }
  void TearDown() override {
    // Lets go of the joystick before the device is detached and the subsystem shut down.
    input.selectJoystick(-1);
    SDL_JoystickDetachVirtual(deviceIndex);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  void axis(Uint8 which, Sint16 value, SDL_JoystickID from) {
    SDL_Event event{};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = from;
    event.jaxis.axis = which;
    event.jaxis.value = value;
    input.handleEvent(event);
  }
  void button(Uint8 index, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = instance;
    event.jbutton.button = index;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input.handleEvent(event);
  }

  Input input;
  int deviceIndex = -1;
  SDL_JoystickID instance = -1;
};

TEST_F(JoystickTest, AxesOutsideTheDeadZoneAndButtonsSetStates) {
  EXPECT_GT(Input::joystickNames().size(), static_cast<std::size_t>(deviceIndex));
  // 5 % of 32767 is about 1638, so 1600 is ignored, while -32768 on axis 1 is full travel and sets
  // Up.
  axis(0, 1600, instance);  // inside the 5 % dead zone
  axis(1, -32768, instance);
  input.update();
  EXPECT_EQ(input.states(), kStateUp);

  axis(0, 20000, instance);
  button(0, true);   // button 1
  button(31, true);  // button 32
  input.update();
  EXPECT_EQ(input.states(), kStateUp | kStateRight | kStateButton1 | (InputStates{1} << 35));

  button(0, false);
  // Motion from another instance ID is dropped, so the Right state from axis 0 stays.
  axis(0, -20000, instance + 1);  // another joystick: ignored
  input.update();
  EXPECT_EQ(input.states(), kStateUp | kStateRight | (InputStates{1} << 35));

  input.setJoystickEnabled(false);
  input.update();
  EXPECT_EQ(input.states(), 0u);
}

TEST_F(JoystickTest, SelectingAMissingJoystickClearsTheOldOne) {
  button(2, true);
  // A failed selection still lets go of the old joystick, so its held button no longer counts.
  EXPECT_FALSE(input.selectJoystick(99));
  EXPECT_FALSE(input.hasJoystick());
  input.update();
  EXPECT_EQ(input.states(), 0u);
}

}  // namespace
}  // namespace vantrix::platform

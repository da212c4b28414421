/*
 * Translates between SDL key events and integer virtual-key codes. Letters and digits are
 * computed, as 'A'..'Z' and '0'..'9'; every other key goes through kPositionKeys. From SDL the
 * keycode is tried first, so letters follow the keyboard layout, then the scancode in the table,
 * then the scancode's position as a letter or digit. Back to SDL, letters and digits are computed
 * and other codes take the first matching row.
 */
#include "platform/virtual_keys.h"

#include <array>

namespace vantrix::platform {
namespace {

// One row of the two-way table: a physical key and its virtual-key code.
struct KeyPair {
  SDL_Scancode scancode;
  int virtualKey;
};

// Every key other than letters and digits. Where two keys share one code (both Shift keys, both
// Enter keys), the first row is the one a code maps back to.
constexpr std::array kPositionKeys = {
    KeyPair{SDL_SCANCODE_BACKSPACE, 8},
    KeyPair{SDL_SCANCODE_TAB, 9},
    KeyPair{SDL_SCANCODE_CLEAR, 12},
    KeyPair{SDL_SCANCODE_RETURN, 13},
    KeyPair{SDL_SCANCODE_KP_ENTER, 13},
    KeyPair{SDL_SCANCODE_LSHIFT, 16},
    KeyPair{SDL_SCANCODE_RSHIFT, 16},
    KeyPair{SDL_SCANCODE_LCTRL, 17},
    KeyPair{SDL_SCANCODE_RCTRL, 17},
    KeyPair{SDL_SCANCODE_LALT, 18},
    KeyPair{SDL_SCANCODE_RALT, 18},
    KeyPair{SDL_SCANCODE_PAUSE, 19},
    KeyPair{SDL_SCANCODE_CAPSLOCK, 20},
    KeyPair{SDL_SCANCODE_ESCAPE, 27},
    KeyPair{SDL_SCANCODE_SPACE, 32},
    KeyPair{SDL_SCANCODE_PAGEUP, 33},
    KeyPair{SDL_SCANCODE_PAGEDOWN, 34},
    KeyPair{SDL_SCANCODE_END, 35},
    KeyPair{SDL_SCANCODE_HOME, 36},
    KeyPair{SDL_SCANCODE_LEFT, 37},
    KeyPair{SDL_SCANCODE_UP, 38},
    KeyPair{SDL_SCANCODE_RIGHT, 39},
    KeyPair{SDL_SCANCODE_DOWN, 40},
    KeyPair{SDL_SCANCODE_PRINTSCREEN, 44},
    KeyPair{SDL_SCANCODE_INSERT, 45},
    KeyPair{SDL_SCANCODE_DELETE, 46},
    KeyPair{SDL_SCANCODE_LGUI, 91},
    KeyPair{SDL_SCANCODE_RGUI, 92},
    KeyPair{SDL_SCANCODE_APPLICATION, 93},
    KeyPair{SDL_SCANCODE_KP_0, 96},
    KeyPair{SDL_SCANCODE_KP_1, 97},
    KeyPair{SDL_SCANCODE_KP_2, 98},
    KeyPair{SDL_SCANCODE_KP_3, 99},
    KeyPair{SDL_SCANCODE_KP_4, 100},
    KeyPair{SDL_SCANCODE_KP_5, 101},
    KeyPair{SDL_SCANCODE_KP_6, 102},
    KeyPair{SDL_SCANCODE_KP_7, 103},
    KeyPair{SDL_SCANCODE_KP_8, 104},
    KeyPair{SDL_SCANCODE_KP_9, 105},
    KeyPair{SDL_SCANCODE_KP_MULTIPLY, 106},
    KeyPair{SDL_SCANCODE_KP_PLUS, 107},
    KeyPair{SDL_SCANCODE_KP_MINUS, 109},
    KeyPair{SDL_SCANCODE_KP_PERIOD, 110},
    KeyPair{SDL_SCANCODE_KP_DIVIDE, 111},
    KeyPair{SDL_SCANCODE_F1, 112},
    KeyPair{SDL_SCANCODE_F2, 113},
    KeyPair{SDL_SCANCODE_F3, 114},
    KeyPair{SDL_SCANCODE_F4, 115},
    KeyPair{SDL_SCANCODE_F5, 116},
    KeyPair{SDL_SCANCODE_F6, 117},
    KeyPair{SDL_SCANCODE_F7, 118},
    KeyPair{SDL_SCANCODE_F8, 119},
    KeyPair{SDL_SCANCODE_F9, 120},
    KeyPair{SDL_SCANCODE_F10, 121},
    KeyPair{SDL_SCANCODE_F11, 122},
    KeyPair{SDL_SCANCODE_F12, 123},
    KeyPair{SDL_SCANCODE_NUMLOCKCLEAR, 144},
    KeyPair{SDL_SCANCODE_SCROLLLOCK, 145},
    KeyPair{SDL_SCANCODE_SEMICOLON, 186},
    KeyPair{SDL_SCANCODE_EQUALS, 187},
    KeyPair{SDL_SCANCODE_COMMA, 188},
    KeyPair{SDL_SCANCODE_MINUS, 189},
    KeyPair{SDL_SCANCODE_PERIOD, 190},
    KeyPair{SDL_SCANCODE_SLASH, 191},
    KeyPair{SDL_SCANCODE_GRAVE, 192},
    KeyPair{SDL_SCANCODE_LEFTBRACKET, 219},
    KeyPair{SDL_SCANCODE_BACKSLASH, 220},
    KeyPair{SDL_SCANCODE_RIGHTBRACKET, 221},
    KeyPair{SDL_SCANCODE_APOSTROPHE, 222},
    KeyPair{SDL_SCANCODE_NONUSBACKSLASH, 226},
};

constexpr int kFirstLetter = 'A';
constexpr int kLastLetter = 'Z';
constexpr int kFirstDigit = '0';
constexpr int kLastDigit = '9';

// SDL numbers the digit keys 1..9 then 0.
SDL_Scancode digitScancode(int digit) {
  // Digit 5 gives SDL_SCANCODE_1 + 4, that is SDL_SCANCODE_5; 0 has its own scancode.
  return digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1);
}

int characterKey(SDL_Keycode key) {
  // SDL keycodes for letters are lower case; SDLK_q gives 'Q'.
  if (key >= SDLK_a && key <= SDLK_z) return kFirstLetter + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return kFirstDigit + (key - SDLK_0);
  return 0;
}

int characterKey(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return kFirstLetter + (scancode - SDL_SCANCODE_A);
  // Scancodes run 1..9 with 0 apart from them, so 0 is checked on its own.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return kFirstDigit;
  return 0;
}

}  // namespace

int virtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
  // Keypad digits are not SDLK_0..SDLK_9, so they miss here and reach their own table rows.
  if (const int character = characterKey(key)) return character;
  for (const KeyPair& pair : kPositionKeys) {
    if (pair.scancode == scancode) return pair.virtualKey;
  }
  // Digits count too: a top-row key whose keycode is neither a letter nor a digit maps by
  // position, SDL_SCANCODE_1 giving '1'.
  return characterKey(scancode);  // a letter key that types something else on this layout
}

SDL_Scancode scancodeFromVirtualKey(int virtualKey) {
  // The table holds no code in 48..57 or 65..90, so handling letters and digits first hides no
  // row.
  if (virtualKey >= kFirstLetter && virtualKey <= kLastLetter) {
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (virtualKey - kFirstLetter));
  }
  if (virtualKey >= kFirstDigit && virtualKey <= kLastDigit) return digitScancode(virtualKey - kFirstDigit);
  for (const KeyPair& pair : kPositionKeys) {
    // The first row wins: 13 gives SDL_SCANCODE_RETURN and 16 gives SDL_SCANCODE_LSHIFT.
    if (pair.virtualKey == virtualKey) return pair.scancode;
  }
  // Codes with no row, such as 108, give SDL_SCANCODE_UNKNOWN.
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace vantrix::platform

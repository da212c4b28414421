#pragma once

#include <SDL.h>

namespace vantrix::platform {

// The settings file stores keys as Windows virtual-key codes; these functions translate between them
// and SDL keys. Letters and digits follow the keyboard layout (the key that types "Z" is 90, as on
// Windows); every other key is identified by its position (scancode). 0 means "no such key".
namespace vk {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;
}  // namespace vk

int virtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);
// The physical key for a code, on a US layout for letters and digits.
SDL_Scancode scancodeFromVirtualKey(int virtualKey);

}  // namespace vantrix::platform

#pragma once

#include <filesystem>
#include <memory>

#include "sound/mixer.h"
#include "sound/sound.h"

// Opening the game's sound at start-up: the sound engine on the audio device, set to the player's
// switches and volumes, with the effects and tracks of the program folder's two lists; or `NullSound`
// when no device opens (or both switches are off), so that the game runs silently and says so once.
namespace vantrix::sound {

// The player's sound settings, already held to 0..100.
struct SoundSettings {
  bool sonidosOn = true;
  bool musicaOn = true;
  int volumenSonidos = 25;
  int volumenMusica = 100;
};

inline constexpr int kMaxSonidos = 100;
inline constexpr int kMaxMusicas = 15;

// Reads "Musica/Musicas.ini" and "Sonidos/Sonidos.ini" of `carpetaPrograma`, each naming files of
// its own folder. The engine's reports go to the log. `mixer` is its way to the device.
std::unique_ptr<Sound> OpenSound(const SoundSettings& ajustes, const std::filesystem::path& carpetaPrograma,
                                 std::unique_ptr<Mixer> mixer);

}  // namespace vantrix::sound

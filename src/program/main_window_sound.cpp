#include "dialogs/dialogs.h"
#include "program/main_window.h"
#include "shell/config.h"
#include "sound/open_sound.h"
#include "sound/sdl_mixer.h"

namespace vantrix::program {

// Start-up step: the sound engine, made once the settings are read so that every effect loads at the
// player's volume, then its two lists under the wait text. Without an audio device the game runs
// silently.
void TF_Principal::AbrirSonido() {
  const shell::Config& valores = FicheroConfiguracion_->Valores();
  const sound::SoundSettings ajustes{valores.SonidosOn, valores.MusicaOn, valores.Sonido, valores.Musica};
  dialogos_->MostrarMensajeEspera(Texto("m204"));
  SonidoEngine_ = sound::OpenSound(ajustes, carpetas_.CarpetaPrograma, std::make_unique<sound::SdlMixer>());
  dialogos_->QuitarMensajeEspera();
}

}  // namespace vantrix::program

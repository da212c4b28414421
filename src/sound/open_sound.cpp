#include "sound/open_sound.h"

#include <string>
#include <string_view>
#include <utility>

#include "shell/log/log.h"
#include "sound/null_sound.h"
#include "sound/sound_engine.h"

namespace vantrix::sound {

namespace {

// A report on one log line: the device's reports put the SDL error on a line of its own.
void LogReport(int, std::string_view texto) {
  std::string linea = "[SOUND] ";
  for (const char c : texto) {
    if (c == '\r') continue;
    if (c == '\n') {
      linea += " : ";
    } else {
      linea += c;
    }
  }
  shell::AnyadirLog(linea);
}

void Apply(Sound& sonido, const SoundSettings& ajustes) {
  sonido.FijarSonidosOn(ajustes.sonidosOn);
  sonido.FijarMusicaOn(ajustes.musicaOn);
  sonido.FijarVolumenSonidos(ajustes.volumenSonidos);
  sonido.FijarVolumenMusica(ajustes.volumenMusica);
}

}  // namespace

std::unique_ptr<Sound> OpenSound(const SoundSettings& ajustes, const std::filesystem::path& carpetaPrograma,
                                 std::unique_ptr<Mixer> mixer) {
  auto motor = std::make_unique<TBRMSonidoEngine>(ajustes.sonidosOn, ajustes.musicaOn, kMaxSonidos, kMaxMusicas,
                                                  LogReport, std::move(mixer));
  if (!motor->Inicializado()) {
    motor.reset();  // gives the audio subsystem back before the game goes on without it
    auto nulo = std::make_unique<NullSound>();
    Apply(*nulo, ajustes);
    return nulo;
  }
  // Volumes first: each effect's volume is fixed as it loads. The music takes the player's volume at
  // once, so the title and lobby tracks follow it before any stage sets its own.
  Apply(*motor, ajustes);
  motor->CambiarVolumenMusica(100);
  motor->CargarMusicasFicheroIni(carpetaPrograma / "Musica" / "Musicas.ini", carpetaPrograma / "Musica");
  motor->CargarSonidosFicheroIni(carpetaPrograma / "Sonidos" / "Sonidos.ini", carpetaPrograma / "Sonidos");
  return motor;
}

}  // namespace vantrix::sound

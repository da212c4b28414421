#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "sound/sound_tally.h"

// `Sound`: the one port through which the game plays sound effects and music by name. The sound
// engine (`TBRMSonidoEngine`) implements it; `NullSound` stands in when the game runs without sound.
// Names are case-insensitive. A name the lists do not hold is silent.
namespace vantrix::sound {

class Sound {
 public:
  virtual ~Sound() = default;

  // Once per tick, first step: starts the queued music once nothing plays.
  virtual void Update() = 0;

  // Sound effects. `repeticiones` is the mixer loop count (0 = once, -1 = forever). Returns the mixer
  // channel used, -1 when nothing played.
  virtual int ReproducirSonido(std::string_view id, int repeticiones = 0) = 0;
  virtual bool ExisteSonido(std::string_view id) const = 0;
  // Halts the channel fixed for that sound (every channel when it has none).
  virtual void PararCanal(std::string_view id) = 0;
  // Halts one mixer channel; -1 halts them all.
  virtual void PararCanal(int indice) = 0;

  // Music tracks. Loading replaces a track of the same name.
  virtual bool CargarMusica(std::string_view id, const std::filesystem::path& fichero) = 0;
  virtual bool ExisteMusica(std::string_view id) const = 0;
  virtual void BorrarMusica(std::string_view id) = 0;
  // Starts a track now; `loops` -1 repeats forever, 0 plays once; `fadeInMs` > 0 fades it in.
  virtual void ReproducirMusica(std::string_view id, int loops, int fadeInMs) = 0;
  // Queues a track to start (with its own fade-in) once the current one has stopped.
  virtual void ProximaMusica(std::string_view id, int loops, int fadeInMs) = 0;
  // Stops the music, fading over `fadeOutMs` when it is 1 or more.
  virtual void DetenerMusica(int fadeOutMs) = 0;
  virtual void PausarMusica() = 0;
  virtual void ReanudarMusica() = 0;
  // Sets the music volume in percent of the music setting (-1 only asks); returns the previous one.
  virtual int CambiarVolumenMusica(int nuevoVolumen) = 0;
  // The upper-cased name of the track last started, "" once nothing plays.
  virtual std::string MusicaSonando() const = 0;

  // The switches and volumes the engine plays by, set from the player's settings at start-up. Turning
  // them off for a while (a host hidden in the tray) is the engine's business only: the settings file
  // is written from the settings, so the player's choice survives.
  virtual bool SonidosOn() const = 0;
  virtual bool MusicaOn() const = 0;
  virtual void FijarSonidosOn(bool on) = 0;
  virtual void FijarMusicaOn(bool on) = 0;
  virtual int VolumenSonidos() const = 0;
  virtual int VolumenMusica() const = 0;
  virtual void FijarVolumenSonidos(int porcentaje) = 0;
  virtual void FijarVolumenMusica(int porcentaje) = 0;

  // The sounds and music started so far, by name (what a headless run reports).
  virtual const SoundTally& Started() const = 0;
};

}  // namespace vantrix::sound

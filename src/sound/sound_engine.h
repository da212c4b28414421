#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sound/mixer.h"
#include "sound/named_slots.h"
#include "sound/sound.h"
#include "sound/sound_tally.h"

namespace vantrix::platform {
class IniFile;
}

// `TBRMSonidoEngine`, the sound engine: named sound effects and music tracks loaded from the two list
// files, played by name through the mixer, the music volume scaled by the player's settings, and one
// queued track that starts once the current one has stopped, so that tracks change without blocking
// the main loop. Main thread only; no operation lets an exception out.
namespace vantrix::sound {

class TBRMSonidoEngine final : public Sound {
 public:
  // Every report carries the code 2.
  using TOnError = std::function<void(int codError, std::string_view texto)>;
  static constexpr int kCodError = 2;
  static constexpr int kCanales = 32;

  // Opens the device when either switch is on. Without a device the engine still works: it loads and
  // plays nothing.
  TBRMSonidoEngine(bool sonidosOn, bool musicaOn, int maxSonidos, int maxMusicas, TOnError onError,
                   std::unique_ptr<Mixer> mixer);
  ~TBRMSonidoEngine() override;
  TBRMSonidoEngine(const TBRMSonidoEngine&) = delete;
  TBRMSonidoEngine& operator=(const TBRMSonidoEngine&) = delete;

  void Update() override;

  // A list file: one section per name, its "Fichero" a file inside `rutaFicheros` (the list's own
  // folder when empty), found ignoring case. A missing list loads nothing and is no failure.
  bool CargarSonidosFicheroIni(const std::filesystem::path& ficheroIni, const std::filesystem::path& rutaFicheros);
  bool CargarMusicasFicheroIni(const std::filesystem::path& ficheroIni, const std::filesystem::path& rutaFicheros);

  // Loads or replaces one named sound; `canal` -1 plays on any free channel.
  bool CargarSonido(std::string_view id, const std::filesystem::path& archivo, int volumen, int canal);
  bool ExisteSonido(std::string_view id) const override;
  int ReproducirSonido(std::string_view id, int repeticiones = 0) override;
  void PararCanal(std::string_view id) override;
  void PararCanal(int indice) override;
  // Percent, -1 only asks; returns the volume before the call.
  int CambiarVolumenSonido(std::string_view id, int nuevoVolumen);
  void BorrarSonido(std::string_view id);
  void BorrarSonidos();

  bool CargarMusica(std::string_view id, const std::filesystem::path& archivo) override;
  bool ExisteMusica(std::string_view id) const override;
  void BorrarMusica(std::string_view id) override;
  void BorrarMusicas();
  void ReproducirMusica(std::string_view id, int loops, int fadeInMs) override;
  void ProximaMusica(std::string_view id, int loops, int fadeInMs) override;
  void DetenerMusica(int fadeOutMs) override;
  void PausarMusica() override;
  void ReanudarMusica() override;
  int CambiarVolumenMusica(int nuevoVolumen) override;
  std::string MusicaSonando() const override { return MusicaSonando_; }
  const std::string& UltimaMusica() const { return UltimaMusica_; }
  const std::string& ProxMusicaId() const { return ProxMusicaId_; }

  bool SonidosOn() const override { return SonidosOn_; }
  bool MusicaOn() const override { return MusicaOn_; }
  void FijarSonidosOn(bool on) override { SonidosOn_ = on; }
  void FijarMusicaOn(bool on) override { MusicaOn_ = on; }
  int VolumenSonidos() const override { return VolumenSonidos_; }
  int VolumenMusica() const override { return VolumenMusica_; }
  // A new sound volume applies to the sounds loaded afterwards: it is fixed into each at load time.
  void FijarVolumenSonidos(int porcentaje) override { VolumenSonidos_ = porcentaje; }
  void FijarVolumenMusica(int porcentaje) override { VolumenMusica_ = porcentaje; }
  int VolumenGeneral() const { return VolumenGeneral_; }
  bool Inicializado() const { return Inicializado_; }

  const SoundTally& Started() const override { return started_; }

 private:
  struct SlotSonido {
    std::unique_ptr<Mixer::Chunk> chunk;
    int canal = -1;
  };
  using SlotMusica = std::unique_ptr<Mixer::Music>;
  // What differs between the two list files.
  struct Lista {
    std::string_view lineaLectura;  // logged when the file is not valid UTF-8
    std::string_view errorLista;    // reported with the entry's path when loading breaks off
  };
  using CargarEntrada = std::function<void(const platform::IniFile& ini, const std::string& seccion,
                                           const std::filesystem::path& fichero)>;

  void AbrirDispositivo();
  // The slot for loading `nombre`: its own, emptied, or a new one; nothing (reported) when full.
  template <typename Item>
  std::optional<int> Lugar(NamedSlots<Item>& tabla, const std::string& nombre, std::string_view textoLleno);
  void Reportar(std::string_view texto) const;
  bool CargarLista(const std::filesystem::path& ficheroIni, const std::filesystem::path& rutaFicheros,
                   const Lista& lista, const CargarEntrada& cargar);
  SlotSonido* SonidoCargado(const std::string& nombre);  // upper-cased; null unless loaded
  Mixer::Music* MusicaCargada(std::string_view id);
  // Stops the music at once even while the switch is off: freeing a track that fades out would
  // otherwise wait for the fade.
  void CortarFundido();

  std::unique_ptr<Mixer> mixer_;
  TOnError OnError_;
  std::string ProxMusicaId_;
  int ProxMusicaLoops_ = 0;
  int ProxMusicaFadeIn_ = 0;
  const int VolumenGeneral_ = 100;  // nothing in the game changes it
  NamedSlots<SlotSonido> sonidos_;
  NamedSlots<SlotMusica> musicas_;
  std::string MusicaSonando_;
  std::string UltimaMusica_;
  bool MusicaOn_;
  bool SonidosOn_;
  bool Inicializado_ = false;
  int VolumenMusica_ = 100;
  int VolumenSonidos_ = 100;
  SoundTally started_;
};

}  // namespace vantrix::sound

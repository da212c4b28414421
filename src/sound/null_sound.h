#pragma once

#include <string>

#include "sound/sound.h"

// `NullSound`: the game without sound. It keeps the switches and volumes the settings give it, plays
// nothing, and says once in the log that it stands in for the sound engine.
namespace vantrix::sound {

class NullSound final : public Sound {
 public:
  NullSound();

  void Update() override {}
  int ReproducirSonido(std::string_view, int = 0) override { return -1; }
  bool ExisteSonido(std::string_view) const override { return false; }
  void PararCanal(std::string_view) override {}
  void PararCanal(int) override {}
  bool CargarMusica(std::string_view, const std::filesystem::path&) override { return false; }
  bool ExisteMusica(std::string_view) const override { return false; }
  void BorrarMusica(std::string_view) override {}
  void ReproducirMusica(std::string_view, int, int) override {}
  void ProximaMusica(std::string_view, int, int) override {}
  void DetenerMusica(int) override {}
  void PausarMusica() override {}
  void ReanudarMusica() override {}
  int CambiarVolumenMusica(int) override { return 0; }
  std::string MusicaSonando() const override { return {}; }

  bool SonidosOn() const override { return sonidosOn_; }
  bool MusicaOn() const override { return musicaOn_; }
  void FijarSonidosOn(bool on) override { sonidosOn_ = on; }
  void FijarMusicaOn(bool on) override { musicaOn_ = on; }
  int VolumenSonidos() const override { return volumenSonidos_; }
  int VolumenMusica() const override { return volumenMusica_; }
  void FijarVolumenSonidos(int porcentaje) override { volumenSonidos_ = porcentaje; }
  void FijarVolumenMusica(int porcentaje) override { volumenMusica_ = porcentaje; }

  const SoundTally& Started() const override { return started_; }  // stays empty: nothing plays

 private:
  bool sonidosOn_ = true;
  bool musicaOn_ = true;
  int volumenSonidos_ = 25;
  int volumenMusica_ = 100;
  SoundTally started_;
};

}  // namespace vantrix::sound

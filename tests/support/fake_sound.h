/*
 * Records each sound-interface call as text in `llamadas`, in call order, so a test can compare
 * the whole list. Queries and settings report fixed values and leave no record. Two hooks let a
 * test act during Update and DetenerMusica.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/sound.h"

namespace vantrix::testing {

// A sound engine that writes down every call as "Operation(arguments)" and plays nothing. Loading
// succeeds for every track; `sonando` is what MusicaSonando reports.
class FakeSound final : public sound::Sound {
 public:
  void Update() override {
    anotar("Update()");
    if (alActualizar) alActualizar();
  }
  // The optional second argument is neither recorded nor used; the returned channel is always 0.
  int ReproducirSonido(std::string_view id, int = 0) override {
    anotar("ReproducirSonido(" + std::string(id) + ")");
    return 0;
  }
  bool ExisteSonido(std::string_view) const override { return true; }
  void PararCanal(std::string_view id) override { anotar("PararCanal(" + std::string(id) + ")"); }
  void PararCanal(int indice) override { anotar("PararCanal(" + std::to_string(indice) + ")"); }
  bool CargarMusica(std::string_view id, const std::filesystem::path& fichero) override {
    // Only the file's name is recorded, not its folder, so the record does not depend on where the
    // test's files live.
    anotar("CargarMusica(" + std::string(id) + "," + fichero.filename().string() + ")");
    return true;
  }
  bool ExisteMusica(std::string_view) const override { return true; }
  void BorrarMusica(std::string_view id) override { anotar("BorrarMusica(" + std::string(id) + ")"); }
  void ReproducirMusica(std::string_view id, int loops, int fadeInMs) override {
    anotar("ReproducirMusica(" + std::string(id) + "," + std::to_string(loops) + "," + std::to_string(fadeInMs) + ")");
  }
  void ProximaMusica(std::string_view id, int loops, int fadeInMs) override {
    anotar("ProximaMusica(" + std::string(id) + "," + std::to_string(loops) + "," + std::to_string(fadeInMs) + ")");
  }
  void DetenerMusica(int fadeOutMs) override {
    anotar("DetenerMusica(" + std::to_string(fadeOutMs) + ")");
    // The hook runs after the call is recorded, so anything it causes follows "DetenerMusica" in
    // the list.
    if (alDetenerMusica) alDetenerMusica();
  }
  void PausarMusica() override { anotar("PausarMusica()"); }
  void ReanudarMusica() override { anotar("ReanudarMusica()"); }
  int CambiarVolumenMusica(int nuevoVolumen) override {
    anotar("CambiarVolumenMusica(" + std::to_string(nuevoVolumen) + ")");
    // Reports 100 whatever volume was asked for.
    return 100;
  }
  // Only the test sets `sonando`; playing or stopping music does not change it.
  std::string MusicaSonando() const override { return sonando; }

  bool SonidosOn() const override { return true; }
  bool MusicaOn() const override { return true; }
  // The setters do nothing, so the getters above keep their fixed answers.
  void FijarSonidosOn(bool) override {}
  void FijarMusicaOn(bool) override {}
  int VolumenSonidos() const override { return 100; }
  int VolumenMusica() const override { return 100; }
  void FijarVolumenSonidos(int) override {}
  void FijarVolumenMusica(int) override {}
  const sound::SoundTally& Started() const override { return started_; }  // nothing really starts

  std::vector<std::string> llamadas;
  std::string sonando;
  std::function<void()> alActualizar;  // runs on every Update, after it is written down
  std::function<void()> alDetenerMusica;

 private:
  sound::SoundTally started_;
  void anotar(std::string llamada) { llamadas.push_back(std::move(llamada)); }
};

}  // namespace vantrix::testing

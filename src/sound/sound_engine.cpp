/*
 * Implements the game's sound port on a Mixer. The constructor opens the device only when a switch
 * is on, and Inicializado_, set only once the device opens, gates nearly every call, so a failed
 * open leaves a silent engine. Effects and tracks sit in NamedSlots tables by upper-cased name,
 * and loading a name already held reuses its slot. Music starts at once through ReproducirMusica
 * or waits in the one-track queue of ProximaMusica, which Update, called each tick, drains once
 * the mixer reports nothing playing; MusicaSonando_ and UltimaMusica_ track the current and
 * previous tracks.
 */
#include "sound/sound_engine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "shell/log/log.h"
#include "sound/sound_volume.h"

namespace vantrix::sound {

using shell::ConRegistro;

TBRMSonidoEngine::TBRMSonidoEngine(bool sonidosOn, bool musicaOn, int maxSonidos, int maxMusicas, TOnError onError,
                                   std::unique_ptr<Mixer> mixer)
    : mixer_(std::move(mixer)),
      OnError_(std::move(onError)),
      sonidos_(maxSonidos),
      musicas_(maxMusicas),
      MusicaOn_(musicaOn),
      SonidosOn_(sonidosOn) {
  // With both switches off the device is never opened; OpenSound then falls back to NullSound.
  if (MusicaOn_ || SonidosOn_) AbrirDispositivo();
}

void TBRMSonidoEngine::AbrirDispositivo() {
  if (!mixer_->InitAudio()) {
    Reportar("Can not Init SDL Audio\r\n" + mixer_->Error());
    return;
  }
  if (!mixer_->OpenDevice(Mixer::DeviceFormat{})) {
    // Read before CloseDevice so the report carries the failed open's text.
    const std::string error = mixer_->Error();
    mixer_->CloseDevice();
    // The switches stay as the settings gave them: every operation already waits for an open device,
    // and a machine that once failed to open one must not save the player's sound as off.
    Reportar("Can not Init SDL Mixer\r\n" + error);
    return;
  }
  // Set first: CambiarVolumenMusica does nothing while the engine is not initialised.
  Inicializado_ = true;
  mixer_->AllocateChannels(kCanales);
  CambiarVolumenMusica(100);
}

TBRMSonidoEngine::~TBRMSonidoEngine() {
  // Order matters: the fade is cut while Inicializado_ still lets CortarFundido reach the mixer.
  // Clearing the flag then keeps the table clearing from halting channels or music, and every
  // chunk and track is freed before the device closes.
  CortarFundido();
  Inicializado_ = false;
  BorrarSonidos();
  BorrarMusicas();
  mixer_->CloseDevice();
}

void TBRMSonidoEngine::Reportar(std::string_view texto) const {
  if (OnError_) OnError_(kCodError, texto);
}

// Sound effects.

template <typename Item>
std::optional<int> TBRMSonidoEngine::Lugar(NamedSlots<Item>& tabla, const std::string& nombre,
                                           std::string_view textoLleno) {
  // A held name has its old item freed and reuses its slot; a new name takes the first blank
  // place; a full table is reported and yields nothing.
  std::optional<int> slot = tabla.Find(nombre);
  if (slot) {
    tabla[*slot] = Item{};
  } else if (!(slot = tabla.Add(nombre))) {
    Reportar(textoLleno);
  }
  return slot;
}

bool TBRMSonidoEngine::CargarSonido(std::string_view id, const std::filesystem::path& archivo, int volumen,
                                    int canal) {
  const std::string nombre = UpperCaseName(id);
  // Without a device, or for an empty name, the call reports success and loads nothing.
  if (!Inicializado_ || nombre.empty()) return true;
  bool cargado = false;
  try {
    const std::optional<int> slot = Lugar(sonidos_, nombre, "Sound Index Out Of Range");
    if (!slot) return false;
    SlotSonido& sonido = sonidos_[*slot];
    // Kept inside the channel range: 99 becomes kCanales - 1, and -5 becomes -1, any free channel.
    sonido.canal = std::clamp(canal, -1, kCanales - 1);
    sonido.chunk = mixer_->LoadChunk(archivo);
    // A failed load keeps the name with no chunk: ExisteSonido stays true while SonidoCargado
    // returns null, so the sound stays silent.
    if (!sonido.chunk) {
      Reportar("Can not Load Sound File: " + archivo.string());
      return false;
    }
    // The volume is fixed from the current settings as the chunk loads.
    mixer_->VolumeChunk(*sonido.chunk, VolumenMezclador(volumen, VolumenSonidos_, VolumenGeneral_));
    cargado = true;
  } catch (const std::exception& e) {
    shell::LogError(e, "Error Loading Sound File: " + archivo.string());
    Reportar("Error Loading Sound File: " + archivo.string());
  }
  return cargado;
}

bool TBRMSonidoEngine::ExisteSonido(std::string_view id) const {
  return sonidos_.Find(UpperCaseName(id)).has_value();
}

TBRMSonidoEngine::SlotSonido* TBRMSonidoEngine::SonidoCargado(const std::string& nombre) {
  const auto slot = sonidos_.Find(nombre);
  if (!slot || !sonidos_[*slot].chunk) return nullptr;
  return &sonidos_[*slot];
}

int TBRMSonidoEngine::ReproducirSonido(std::string_view id, int repeticiones) {
  if (!Inicializado_ || !SonidosOn_ || id.empty()) return -1;
  int canal = -1;
  ConRegistro("ERROR play sound", [&] {
    const std::string nombre = UpperCaseName(id);
    SlotSonido* sonido = SonidoCargado(nombre);
    if (sonido == nullptr) return;
    canal = mixer_->PlayChannel(sonido->canal, *sonido->chunk, repeticiones);
    // Only a sound that got a channel is counted.
    if (canal >= 0) started_.AddSound(nombre);
  });
  return canal;
}

void TBRMSonidoEngine::PararCanal(std::string_view id) {
  if (!Inicializado_) return;
  // A sound with canal -1 halts every channel.
  if (const auto slot = sonidos_.Find(UpperCaseName(id))) mixer_->HaltChannel(sonidos_[*slot].canal);
}

void TBRMSonidoEngine::PararCanal(int indice) {
  if (Inicializado_) mixer_->HaltChannel(indice);
}

int TBRMSonidoEngine::CambiarVolumenSonido(std::string_view id, int nuevoVolumen) {
  if (!Inicializado_ || !SonidosOn_) return 0;
  SlotSonido* sonido = SonidoCargado(UpperCaseName(id));
  if (sonido == nullptr) return 0;
  // -1 passes through to only ask; the answer comes back in percent.
  const int volumen = nuevoVolumen == -1 ? -1 : VolumenMezclador(nuevoVolumen, VolumenSonidos_, VolumenGeneral_);
  return PorcentajeDeMezclador(mixer_->VolumeChunk(*sonido->chunk, volumen));
}

void TBRMSonidoEngine::BorrarSonido(std::string_view id) {
  // Every channel stops, not only those playing this sound.
  if (Inicializado_ && SonidosOn_) mixer_->HaltChannel(-1);
  if (const auto slot = sonidos_.Find(UpperCaseName(id))) sonidos_.Blank(*slot);
}

void TBRMSonidoEngine::BorrarSonidos() {
  if (Inicializado_ && SonidosOn_) mixer_->HaltChannel(-1);
  sonidos_.Clear();
}

// Music.

bool TBRMSonidoEngine::CargarMusica(std::string_view id, const std::filesystem::path& archivo) {
  const std::string nombre = UpperCaseName(id);
  if (!Inicializado_ || nombre.empty()) return true;
  bool cargada = false;
  try {
    if (nombre == MusicaSonando_) CortarFundido();  // freeing a track that fades out waits for the fade
    const std::optional<int> slot = Lugar(musicas_, nombre, "Music Index Out Of Range");
    if (!slot) return false;
    // Assigning frees any track the slot held.
    musicas_[*slot] = mixer_->LoadMusic(archivo);
    // One bad file skips its own track only: the music switch stays as the player set it.
    if (!musicas_[*slot]) {
      Reportar("Can not Load Music File: " + archivo.string());
      return false;
    }
    cargada = true;
  } catch (const std::exception& e) {
    shell::LogError(e, "Error Loading Music File: " + archivo.string());
    Reportar("Error Loading Music File: " + archivo.string());
  }
  return cargada;
}

bool TBRMSonidoEngine::ExisteMusica(std::string_view id) const {
  return musicas_.Find(UpperCaseName(id)).has_value();
}

Mixer::Music* TBRMSonidoEngine::MusicaCargada(std::string_view id) {
  const auto slot = musicas_.Find(UpperCaseName(id));
  return slot ? musicas_[*slot].get() : nullptr;
}

void TBRMSonidoEngine::CortarFundido() {
  // Only a fade-out is cut; a fade-in or plain playback goes on.
  if (Inicializado_ && mixer_->FadingMusic() == Mixer::Fading::Out) mixer_->HaltMusic();
}

void TBRMSonidoEngine::BorrarMusica(std::string_view id) {
  // Stops whatever track plays, even one of another name.
  DetenerMusica(0);
  const std::string nombre = UpperCaseName(id);
  if (nombre == MusicaSonando_) CortarFundido();
  // Its place is free for the next new name, whether or not its file had loaded.
  if (const auto slot = musicas_.Find(nombre)) musicas_.Blank(*slot);
}

void TBRMSonidoEngine::BorrarMusicas() {
  DetenerMusica(0);
  CortarFundido();
  musicas_.Clear();
}

void TBRMSonidoEngine::ReproducirMusica(std::string_view id, int loops, int fadeInMs) {
  if (!Inicializado_ || !MusicaOn_ || id.empty()) return;
  ConRegistro("ERROR play music", [&] {
    Mixer::Music* musica = MusicaCargada(id);
    if (musica == nullptr) return;
    // UltimaMusica_ keeps the last different track: replaying the current one leaves it as it was.
    if (!MusicaSonando_.empty() && MusicaSonando_ != UltimaMusica_) UltimaMusica_ = MusicaSonando_;
    MusicaSonando_ = UpperCaseName(id);
    // The mixer would hold this call until a running fade-out ends, and the main loop with it.
    CortarFundido();
    if (fadeInMs > 0) {
      mixer_->FadeInMusic(*musica, loops, fadeInMs);
    } else {
      mixer_->PlayMusic(*musica, loops);
    }
    started_.AddMusic(MusicaSonando_);
  });
}

void TBRMSonidoEngine::ProximaMusica(std::string_view id, int loops, int fadeInMs) {
  // One track only: a later call replaces what was queued.
  ProxMusicaId_ = id;
  ProxMusicaLoops_ = loops;
  ProxMusicaFadeIn_ = fadeInMs;
}

void TBRMSonidoEngine::Update() {
  if (!MusicaOn_ && !SonidosOn_) return;
  // Waits while a track plays or fades out: ProximaMusica("A", -1, 500) during a fade starts A,
  // fading in over 500 ms, on the first tick after the fade ends.
  if (Inicializado_ && mixer_->PlayingMusic()) return;
  if (!MusicaSonando_.empty() && MusicaSonando_ != UltimaMusica_) UltimaMusica_ = MusicaSonando_;
  MusicaSonando_.clear();
  if (ProxMusicaId_.empty()) return;
  // The queue empties before playing, so a track that fails to start is not tried again each tick.
  const std::string id = std::exchange(ProxMusicaId_, std::string());
  const int loops = std::exchange(ProxMusicaLoops_, 0);
  const int fadeIn = std::exchange(ProxMusicaFadeIn_, 0);
  ReproducirMusica(id, loops, fadeIn);
}

void TBRMSonidoEngine::DetenerMusica(int fadeOutMs) {
  if (!Inicializado_ || !MusicaOn_) return;
  // Zero or less halts at once.
  if (fadeOutMs >= 1) {
    ConRegistro("ERROR fade out music", [&] { mixer_->FadeOutMusic(fadeOutMs); });
  } else {
    ConRegistro("ERROR stop music", [&] { mixer_->HaltMusic(); });
  }
}

void TBRMSonidoEngine::PausarMusica() {
  if (Inicializado_ && MusicaOn_) ConRegistro("ERROR pause music", [&] { mixer_->PauseMusic(); });
}

void TBRMSonidoEngine::ReanudarMusica() {
  if (Inicializado_ && MusicaOn_) ConRegistro("ERROR resume music", [&] { mixer_->ResumeMusic(); });
}

int TBRMSonidoEngine::CambiarVolumenMusica(int nuevoVolumen) {
  if (!Inicializado_ || !MusicaOn_) return 0;
  int anterior = 0;
  ConRegistro("ERROR change volume", [&] {
    const int volumen = nuevoVolumen == -1 ? -1 : VolumenMezclador(nuevoVolumen, VolumenMusica_, VolumenGeneral_);
    anterior = PorcentajeDeMezclador(mixer_->VolumeMusic(volumen));
  });
  return anterior;
}

}  // namespace vantrix::sound

/*
 * Runs one tick of a stage's non-enemy events. ActualizarScroll builds a fresh PasoScroll for each
 * call, so coverage flags never carry over between ticks. The pass first marks every layer as
 * outside any zone, then applies each event whose zone holds the camera, collecting the ones whose
 * music, layer, stars or clouds do not exist. Aplicar records which music, stars, clouds and
 * scroll axes some event covered, and whether the scroll is stopped. Despues then fades out the
 * layers, clouds and stars that no event covered, and stops the music when none was requested.
 */
#include "stage/scroll_events.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text.h"
#include "shell/log/log.h"
#include "stage/background_layer.h"
#include "stage/events_file.h"
#include "stage/stage.h"
#include "stage/star_field.h"

namespace vantrix::stage {
namespace {

constexpr int kFundidoMusicaMs = 500;
// Opacity the clouds fade in towards when a cloud event applies.
constexpr double kMaxOpacidad = 255;

// The track name a music number plays under, e.g. 3 gives "Mapa3"; Musica compares it with the
// playing track so the same track is not restarted.
std::string NombreMusica(int n) { return "Mapa" + std::to_string(n); }

// One pass over the list for one tick.
class PasoScroll {
 public:
  PasoScroll(EscenaEventos& escena, double ms) : e_(escena), ms_(ms) {}

  shell::OtherEvents Ejecutar(double camaraX, double camaraY) {
    // Layers are numbered from 1; Fondo marks the layers an event covers, and Despues fades out
    // the rest.
    for (int n = 1; e_.capas && n <= e_.capas->Cantidad(); ++n) {
      if (TBRMFondo* capa = e_.capas->Capa(n)) capa->DentroZona = false;
    }
    auto& lista = e_.eventos.ListaOtrosEventos;
    // Deletions are only flagged during the loop and applied afterwards, so the indices stay valid
    // while events run.
    std::vector<bool> borrar(lista.size(), false);
    for (std::size_t i = 0; i < lista.size(); ++i) {
      if (lista[i].ContienePosicion(camaraX, camaraY, e_.mapa.AnchoMapa, e_.mapa.AltoMapa)) {
        borrar[i] = !Aplicar(lista[i]);
        if (borrar[i]) Descartar(lista[i]);
      }
    }
    std::size_t indice = 0;
    // Removes the events that Aplicar refused; the counter steps through the flags once per
    // predicate call.
    std::erase_if(lista, [&](const TBRMEvento&) { return borrar[indice++]; });
    // Runs only after every event, so the coverage flags are complete before anything is faded out
    // or stopped.
    Despues();
    return resultado_;
  }

 private:
  // Applies one event in the camera's zone; false when its target does not exist (the event goes).
  bool Aplicar(TBRMEvento& evento) {
    // The event's target, by kind: a music or layer number, an enemy ID, a number of seconds, or a
    // target factor.
    const int p = evento.Parametro();
    switch (evento.TipoEvento) {
      case teMusica:
        return Musica(p);
      case teFondo:
        return Fondo(p);
      case tePararConEnemigo:
        // The scroll stops only while that enemy is alive; an ID outside 0..kMaxIDEnemigo is
        // ignored, and the event is kept either way.
        if (p >= 0 && p <= kMaxIDEnemigo && e_.enemigos.EnemigoVivo(p)) Parar();
        return true;
      case tePararSegundos:
        PararSegundos(evento, p);
        return true;
      case teFactorX:
        resultado_.eventoFactorX = true;
        // The axis counts as covered even while the scroll is stopped or play has not begun.
        if (!resultado_.scrollParado && !e_.partida.AntesDeEmpezar())
          MoverFactor(e_.partida.FactorScrollX(), p);
        return true;
      case teFactorY:
        resultado_.eventoFactorY = true;
        if (!resultado_.scrollParado && !e_.partida.AntesDeEmpezar())
          MoverFactor(e_.partida.FactorScrollY(), p);
        return true;
      case teEstrellas:
        // No star field, or one without stars, makes the event deleted.
        if (!e_.estrellas || !e_.estrellas->HayEstrellas()) return false;
        estrellasActivas_ = true;
        e_.estrellas->AparecerEstrellas(ms_);
        return true;
      case teNuves:
        if (!e_.estrellas || !e_.estrellas->Nuves()) return false;
        nuvesActivas_ = true;
        e_.estrellas->Nuves()->Aparecer(ms_, kMaxOpacidad);
        return true;
      case teFinNivel:
        FinNivel();
        return true;
      // Unknown kinds are kept and do nothing.
      default:
        return true;
    }
  }

  static void Descartar(const TBRMEvento& evento) {
    shell::AnyadirLog("Evento de tipo " + std::to_string(evento.TipoEvento) + " en X " +
                      std::to_string(evento.PosXIniScroll) + " descartado: no existe su destino " +
                      std::to_string(evento.Parametro()));
  }

  bool Musica(int p) {
    // While music is not allowed the event is kept, and Despues does not stop the music either.
    if (!e_.partida.MusicaPermitida()) return true;
    const auto& musicas = e_.mapa.Musica;
    // Entry 0 is unused; a number outside 1..size-1, or one with no file name, deletes the event.
    if (p < 1 || p >= static_cast<int>(musicas.size()) || musicas[p].Nombre.empty()) return false;
    musicaPedida_ = true;
    const std::string nombre = NombreMusica(p);
    // The next track is queued before the current one is stopped, both with the same fade.
    if (!platform::equalsIgnoreCase(e_.sonido.MusicaSonando(), nombre)) {
      e_.sonido.CambiarVolumenMusica(musicas[p].Volumen);
      e_.sonido.ProximaMusica(nombre, musicas[p].Loop, kFundidoMusicaMs);
      e_.sonido.DetenerMusica(kFundidoMusicaMs);
    }
    return true;
  }

  bool Fondo(int p) {
    TBRMFondo* capa = e_.capas ? e_.capas->Capa(p) : nullptr;
    // An absent layer, or one without a picture, deletes the event.
    if (capa == nullptr || !capa->TieneImagen()) return false;
    capa->DentroZona = true;
    capa->Aparecer(ms_, capa->MaxAlpha);
    return true;
  }

  void Parar() {
    resultado_.scrollParado = true;
    // The factors are references into the game, so a stop writes them directly; later speed events
    // leave them at 0 because they check scrollParado.
    e_.partida.FactorScrollX() = 0;
    e_.partida.FactorScrollY() = 0;
  }

  void PararSegundos(TBRMEvento& evento, int segundos) {
    // Once its time has run out the stop is marked activated and never stops the scroll again,
    // though it stays in the list.
    if (evento.Activado) return;
    // The stage's events already run in the lobby: the stop counts only once play has begun.
    if (!e_.partida.AntesDeEmpezar()) e_.mapa.LagEvento += static_cast<std::uint32_t>(std::lrint(ms_));
    // LagEvento is shared by every timed stop. E.g. with 3 seconds, the scroll stays stopped until
    // the counter reaches 3000 ms; the counter is then reset for the next stop.
    if (e_.mapa.LagEvento < static_cast<double>(segundos) * 1000) {
      Parar();
    } else {
      evento.Activado = true;
      e_.mapa.LagEvento = 0;
    }
  }

  void MoverFactor(double& factor, int objetivo) { factor = AcercarFactor(factor, objetivo, ms_); }

  void FinNivel() {
    // The stage is only ended from the playing state.
    if (!e_.partida.Jugando()) return;
    e_.partida.TerminarFase();
    e_.sonido.ProximaMusica("FinNivel", 0, kFundidoMusicaMs);
    e_.sonido.DetenerMusica(kFundidoMusicaMs);
  }

  void Despues() {
    for (int n = 1; e_.capas && n <= e_.capas->Cantidad(); ++n) {
      TBRMFondo* capa = e_.capas->Capa(n);
      if (capa && capa->TieneImagen() && capa->visible && !capa->DentroZona) capa->Desvanecer(ms_);
    }
    // When no music event applied this tick, the music stops at once, with a fade of 0.
    if (!musicaPedida_ && e_.partida.MusicaPermitida()) e_.sonido.DetenerMusica(0);
    if (e_.estrellas) {
      if (!nuvesActivas_ && e_.estrellas->Nuves()) e_.estrellas->Nuves()->Desvanecer(ms_);
      if (!estrellasActivas_) e_.estrellas->DesvanecerEstrellas(ms_);
    }
  }

  EscenaEventos& e_;
  double ms_;
  // Filled in by Aplicar: whether the scroll is stopped, and which axes had a speed event.
  shell::OtherEvents resultado_;
  bool musicaPedida_ = false;
  bool estrellasActivas_ = false;
  bool nuvesActivas_ = false;
};

}  // namespace

double AcercarFactor(double valor, double objetivo, double ms) {
  const double paso = ms / 1024;
  return valor < objetivo ? std::min(valor + paso, objetivo) : std::max(valor - paso, objetivo);
}

shell::OtherEvents ActualizarScroll(EscenaEventos& escena, double camaraX, double camaraY, double ms) {
  return PasoScroll(escena, ms).Ejecutar(camaraX, camaraY);
}

}  // namespace vantrix::stage

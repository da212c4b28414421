#include "dialogs/dialogs.h"

#include <exception>
#include <utility>

#include "dialogs/screen_cursor.h"
#include "platform/dialog_layer.h"
#include "shell/log/log.h"

namespace vantrix::dialogs {
namespace {

constexpr std::string_view kErrorPregunta = "ERROR mostrando mensaje pregunta";
constexpr std::string_view kErrorEspera = "ERROR mostrando mensaje espera";
constexpr std::string_view kErrorQuitarEspera = "ERROR quitand mensaje espera";
constexpr int kBotonAceptar = 1;  // "Botones" b1, the caption of the fatal message's button

// Runs `paso`, logging any exception with the failed step's line; dialogs never throw at their callers.
template <typename Paso>
void ConRegistro(std::string_view pasoFallido, Paso&& paso) {
  try {
    paso();
  } catch (const std::exception& e) {
    shell::LogError(e, pasoFallido);
  } catch (...) {
    shell::LogErrorDesconocido(pasoFallido);
  }
}

}  // namespace

Dialogos::Dialogos(platform::DialogLayer& capa, CursorPantalla& cursor, EnlacesDialogos enlaces)
    : capa_(capa), cursor_(cursor), enlaces_(std::move(enlaces)), cursorEspera_(cursor.Actual()) {}

void Dialogos::Responder(const Continuacion& continuacion, int boton) {
  if (continuacion) ConRegistro(kErrorPregunta, [&] { continuacion(boton); });
}

void Dialogos::MostrarMensajePregunta(std::string texto, std::string boton1, std::string boton2,
                                      std::string boton3, Continuacion continuacion) {
  if (fatal_) return;  // the program is ending; nothing else is asked
  if (Minimizado()) {
    Responder(continuacion, 0);
    return;
  }
  if (cola_.size() >= kMaxPreguntasEnEspera) {
    shell::AnyadirLog(kErrorPregunta, true);
    Responder(continuacion, 0);
    return;
  }
  cola_.push_back({{std::move(texto), {std::move(boton1), std::move(boton2), std::move(boton3)}},
                   std::move(continuacion)});
  MostrarSiguiente();
}

void Dialogos::MostrarSiguiente() {
  if (mensaje_.Visible() || respuesta_ || cola_.empty()) return;
  PreguntaPendiente siguiente = std::move(cola_.front());
  cola_.pop_front();
  continuacionActual_ = std::move(siguiente.continuacion);
  QuitarEspera();
  cursorPregunta_ = cursor_.Actual();
  cursor_.Poner(cursor_.Flecha());
  try {
    mensaje_.Mostrar(siguiente.pregunta, capa_, enlaces_.textoBoton);
  } catch (const std::exception& e) {
    shell::LogError(e, kErrorPregunta);
    AlCerrarse();
  }
}

void Dialogos::AlCerrarse() {
  mensaje_.Ocultar();
  respuesta_ = Respuesta{std::move(continuacionActual_), mensaje_.BotonPulsado()};
  continuacionActual_ = nullptr;
  // The press that answered must not count again as a new press in the game.
  if (enlaces_.fijarBoton1Pulsado) enlaces_.fijarBoton1Pulsado();
  cursor_.Poner(cursorPregunta_);
}

void Dialogos::CerrarMensaje() {
  if (mensaje_.Visible()) AlCerrarse();
}

void Dialogos::EntregarRespuestas() {
  while (respuesta_) {
    Respuesta respuesta = std::move(*respuesta_);
    respuesta_.reset();
    Responder(respuesta.continuacion, respuesta.boton);
    MostrarSiguiente();
  }
}

bool Dialogos::HayVentanaModal() const { return mensaje_.Visible() || respuesta_ || !cola_.empty(); }

void Dialogos::MostrarMensajeEspera(std::string_view texto) {
  if (Minimizado()) return;
  ConRegistro(kErrorEspera, [&] {
    QuitarEspera();
    if (cursor_.Actual() != cursor_.Espera()) cursorEspera_ = cursor_.Actual();
    cursor_.Poner(cursor_.Espera());
    espera_ = std::make_unique<TF_Espera>(texto, capa_);
    // Slow work that runs outside the main loop (start-up) still shows the text before it starts.
    if (enlaces_.pintarAhora) enlaces_.pintarAhora();
  });
}

void Dialogos::QuitarMensajeEspera() {
  ConRegistro(kErrorQuitarEspera, [&] { QuitarEspera(); });
}

void Dialogos::QuitarEspera() {
  if (!espera_) return;
  espera_.reset();
  cursor_.Poner(cursorEspera_);
}

void Dialogos::MostrarMensajeFatal(std::string_view texto) {
  if (enlaces_.detenerTemporizador) enlaces_.detenerTemporizador();
  if (fatal_) return;  // the first fatal message is shown and will end the program
  CerrarSinRespuesta();
  MostrarMensajePregunta(std::string(texto), "", enlaces_.textoBoton(kBotonAceptar), "", [this](int) {
    if (enlaces_.pedirSalida) enlaces_.pedirSalida();
  });
  fatal_ = true;
}

// The program is about to end: what was asked before is dropped unanswered, since its continuations
// could start the timer or the game again.
void Dialogos::CerrarSinRespuesta() {
  cola_.clear();
  respuesta_.reset();
  if (mensaje_.Visible()) {
    mensaje_.Ocultar();
    continuacionActual_ = nullptr;
    cursor_.Poner(cursorPregunta_);
  }
}

bool Dialogos::Minimizado() const { return enlaces_.minimizado && enlaces_.minimizado(); }

bool Dialogos::ProcesarEvento(const SDL_Event& evento) {
  const bool paraImGui = capa_.processEvent(evento);
  bool paraDialogo = false;
  ConRegistro(kErrorPregunta, [&] {
    if (mensaje_.Visible()) {
      paraDialogo = mensaje_.ProcesarEvento(evento);
      if (!mensaje_.Visible()) AlCerrarse();
    }
  });
  if (!paraDialogo && espera_) paraDialogo = espera_->ProcesarEvento(evento);
  return paraDialogo || paraImGui;
}

void Dialogos::Dibujar() {
  if (espera_) ConRegistro(kErrorEspera, [&] { espera_->Dibujar(capa_); });
  if (mensaje_.Visible()) ConRegistro(kErrorPregunta, [&] { mensaje_.Dibujar(capa_); });
}

}  // namespace vantrix::dialogs

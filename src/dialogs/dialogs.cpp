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
void conRegistro(std::string_view pasoFallido, Paso&& paso) {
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
    : capa_(capa), cursor_(cursor), enlaces_(std::move(enlaces)), cursorEspera_(cursor.actual()) {}

void Dialogos::responder(const Continuacion& continuacion, int boton) {
  if (continuacion) conRegistro(kErrorPregunta, [&] { continuacion(boton); });
}

void Dialogos::MostrarMensajePregunta(std::string texto, std::string boton1, std::string boton2,
                                      std::string boton3, Continuacion continuacion) {
  if (fatal_) return;  // the program is ending; nothing else is asked
  if (minimizado()) {
    responder(continuacion, 0);
    return;
  }
  if (cola_.size() >= kMaxPreguntasEnEspera) {
    shell::AnyadirLog(kErrorPregunta, true);
    responder(continuacion, 0);
    return;
  }
  cola_.push_back({{std::move(texto), {std::move(boton1), std::move(boton2), std::move(boton3)}},
                   std::move(continuacion)});
  mostrarSiguiente();
}

void Dialogos::mostrarSiguiente() {
  if (mensaje_.visible() || respuesta_ || cola_.empty()) return;
  PreguntaPendiente siguiente = std::move(cola_.front());
  cola_.pop_front();
  continuacionActual_ = std::move(siguiente.continuacion);
  quitarEspera();
  cursorPregunta_ = cursor_.actual();
  cursor_.poner(cursor_.flecha());
  try {
    mensaje_.mostrar(siguiente.pregunta, capa_, enlaces_.textoBoton);
  } catch (const std::exception& e) {
    shell::LogError(e, kErrorPregunta);
    alCerrarse();
  }
}

void Dialogos::alCerrarse() {
  mensaje_.ocultar();
  respuesta_ = Respuesta{std::move(continuacionActual_), mensaje_.BotonPulsado()};
  continuacionActual_ = nullptr;
  // The press that answered must not count again as a new press in the game.
  if (enlaces_.fijarBoton1Pulsado) enlaces_.fijarBoton1Pulsado();
  cursor_.poner(cursorPregunta_);
}

void Dialogos::CerrarMensaje() {
  if (mensaje_.visible()) alCerrarse();
}

void Dialogos::entregarRespuestas() {
  while (respuesta_) {
    Respuesta respuesta = std::move(*respuesta_);
    respuesta_.reset();
    responder(respuesta.continuacion, respuesta.boton);
    mostrarSiguiente();
  }
}

bool Dialogos::hayVentanaModal() const { return mensaje_.visible() || respuesta_ || !cola_.empty(); }

void Dialogos::MostrarMensajeEspera(std::string_view texto) {
  if (minimizado()) return;
  conRegistro(kErrorEspera, [&] {
    quitarEspera();
    if (cursor_.actual() != cursor_.espera()) cursorEspera_ = cursor_.actual();
    cursor_.poner(cursor_.espera());
    espera_ = std::make_unique<TF_Espera>(texto, capa_);
    // Slow work that runs outside the main loop (start-up) still shows the text before it starts.
    if (enlaces_.pintarAhora) enlaces_.pintarAhora();
  });
}

void Dialogos::QuitarMensajeEspera() {
  conRegistro(kErrorQuitarEspera, [&] { quitarEspera(); });
}

void Dialogos::quitarEspera() {
  if (!espera_) return;
  espera_.reset();
  cursor_.poner(cursorEspera_);
}

void Dialogos::MostrarMensajeFatal(std::string_view texto) {
  if (enlaces_.detenerTemporizador) enlaces_.detenerTemporizador();
  if (fatal_) return;  // the first fatal message is shown and will end the program
  cerrarSinRespuesta();
  MostrarMensajePregunta(std::string(texto), "", enlaces_.textoBoton(kBotonAceptar), "", [this](int) {
    if (enlaces_.pedirSalida) enlaces_.pedirSalida();
  });
  fatal_ = true;
}

// The program is about to end: what was asked before is dropped unanswered, since its continuations
// could start the timer or the game again.
void Dialogos::cerrarSinRespuesta() {
  cola_.clear();
  respuesta_.reset();
  if (mensaje_.visible()) {
    mensaje_.ocultar();
    continuacionActual_ = nullptr;
    cursor_.poner(cursorPregunta_);
  }
}

bool Dialogos::minimizado() const { return enlaces_.minimizado && enlaces_.minimizado(); }

bool Dialogos::procesarEvento(const SDL_Event& evento) {
  const bool paraImGui = capa_.processEvent(evento);
  bool paraDialogo = false;
  conRegistro(kErrorPregunta, [&] {
    if (mensaje_.visible()) {
      paraDialogo = mensaje_.procesarEvento(evento);
      if (!mensaje_.visible()) alCerrarse();
    }
  });
  if (!paraDialogo && espera_) paraDialogo = espera_->procesarEvento(evento);
  return paraDialogo || paraImGui;
}

void Dialogos::dibujar() {
  if (espera_) conRegistro(kErrorEspera, [&] { espera_->dibujar(capa_); });
  if (mensaje_.visible()) conRegistro(kErrorPregunta, [&] { mensaje_.dibujar(capa_); });
}

}  // namespace vantrix::dialogs

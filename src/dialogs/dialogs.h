#pragma once

#include <SDL.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/button_rules.h"
#include "dialogs/message_window.h"
#include "dialogs/wait_window.h"

namespace vantrix::platform {
class DialogLayer;
}

namespace vantrix::dialogs {

class CursorPantalla;

// Runs with the button that answered a question (1 to 3), or 0 when the question was not shown or was
// closed without a button.
using Continuacion = std::function<void(int boton)>;

// What the dialogs need from the rest of the game, so that they depend on none of its classes.
struct EnlacesDialogos {
  TextoBoton textoBoton;  // required: the current caption of "Botones" b<n>
  // The rest may be left empty.
  std::function<bool()> minimizado;           // the game runs hidden (dedicated server): show nothing
  std::function<void()> fijarBoton1Pulsado;   // both input state sets become "button 1 held" only
  std::function<void()> detenerTemporizador;  // stops the frame timer
  std::function<void()> pedirSalida;          // ends the program once the current loop pass is over
  std::function<void()> pintarAhora;          // draws and presents one frame, never running a tick
};

// The message and wait windows and the helpers every part of the game talks to the player with.
// Nothing here blocks: a question is asked with a continuation and the caller returns at once; the
// main loop keeps ticking (online games must keep exchanging frames) while the game states skip their
// own input as long as hayVentanaModal() is true. One question is shown at a time; questions asked
// meanwhile wait in order behind it.
class Dialogos {
 public:
  // Questions beyond this many waiting are answered 0 at once: a fault that asks every tick must not
  // pile up windows without end.
  static constexpr std::size_t kMaxPreguntasEnEspera = 32;

  // `capa` and `cursor` are borrowed and must outlive this object.
  Dialogos(platform::DialogLayer& capa, CursorPantalla& cursor, EnlacesDialogos enlaces);

  // Shows `texto` with the buttons whose captions are not empty. The continuation runs on the main
  // thread from entregarRespuestas() once a button is pressed; while the game is minimised nothing is
  // shown and it runs at once with 0.
  void MostrarMensajePregunta(std::string texto, std::string boton1, std::string boton2, std::string boton3,
                              Continuacion continuacion = {});
  // Shows the wait window with `texto` in place of any shown before, and returns.
  void MostrarMensajeEspera(std::string_view texto);
  // Removes the wait window, if any, and brings back the pointer from before it.
  void QuitarMensajeEspera();
  // Stops the frame timer, drops every other question and shows `texto` with one button; when it is
  // pressed the program is asked to end.
  void MostrarMensajeFatal(std::string_view texto);
  // Closes the question shown, if any, without a button: it answers 0.
  void CerrarMensaje();

  // True from the moment a question is asked until its continuation has run.
  bool HayVentanaModal() const;
  bool HayMensajeEspera() const { return espera_ != nullptr; }

  // Main loop, in this order each pass: procesarEvento for every SDL event, which also hands it to
  // ImGui (true: the event was for a dialog or ImGui and the game must ignore it), entregarRespuestas
  // (outside any tick), then after the game drew its frame dibujar between the layer's beginFrame and render.
  bool ProcesarEvento(const SDL_Event& evento);
  void EntregarRespuestas();
  void Dibujar();

  const TF_Mensaje& Mensaje() const { return mensaje_; }
  const TF_Espera* Espera() const { return espera_.get(); }

 private:
  struct PreguntaPendiente {
    Pregunta pregunta;
    Continuacion continuacion;
  };
  struct Respuesta {
    Continuacion continuacion;
    int boton;
  };

  bool Minimizado() const;
  void MostrarSiguiente();
  // After the window closed: records the answer and restores input and pointer.
  void AlCerrarse();
  void CerrarSinRespuesta();
  void QuitarEspera();
  static void Responder(const Continuacion& continuacion, int boton);

  platform::DialogLayer& capa_;
  CursorPantalla& cursor_;
  EnlacesDialogos enlaces_;
  TF_Mensaje mensaje_;
  std::deque<PreguntaPendiente> cola_;
  Continuacion continuacionActual_;
  std::optional<Respuesta> respuesta_;
  SDL_Cursor* cursorPregunta_ = nullptr;  // the pointer before the question shown
  SDL_Cursor* cursorEspera_ = nullptr;    // the pointer before the first of a row of wait texts
  std::unique_ptr<TF_Espera> espera_;
  bool fatal_ = false;
};

}  // namespace vantrix::dialogs

/*
 * Adapts the main window's canvas, fonts, input component and dialog layer to the game's screen,
 * input and question ports. PantallaVentana scans the font folder once when built and sends all
 * text through one TextRenderer bound to the canvas's renderer, so text is drawn together with the
 * canvas. EntradaControles reads and sets the input states, keeps the shell's previous states in
 * step, and remembers the last pointer position so a move is reported only between two calls.
 * PreguntasDialogos hands questions and wait texts to the dialog layer unchanged.
 */
#include "program/main_window_adapters.h"

#include <SDL.h>

#include "dialogs/dialogs.h"
#include "platform/canvas.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "program/main_window_input.h"
#include "shell/shell_state.h"

namespace vantrix::program {

namespace {

// The game's logical screen width: a wider canvas shows it centred, with the margin given by
// Desplazamiento.
constexpr int kAnchoPantalla = 640;

// Clips the canvas's drawing for as long as it lives.
class Recorte {
 public:
  // The clip is set here and removed in the destructor (a null rectangle turns clipping off in
  // SDL), so drawing in the scope is clipped until it ends, even on an early return or an
  // exception.
  Recorte(SDL_Renderer* renderer, const SDL_Rect& caja) : renderer_(renderer) {
    SDL_RenderSetClipRect(renderer_, &caja);
  }
  ~Recorte() { SDL_RenderSetClipRect(renderer_, nullptr); }
  // Not copyable, so only one object clears the clip it set.
  Recorte(const Recorte&) = delete;
  Recorte& operator=(const Recorte&) = delete;

 private:
  SDL_Renderer* renderer_;
};

}  // namespace

PantallaVentana::PantallaVentana(platform::Window& ventana, const std::filesystem::path& carpetaFuentes)
    : ventana_(ventana) {
  // The registry is filled before the renderer is built from it; fonts added to the folder later
  // are not seen.
  fuentes_.scan(carpetaFuentes);
  texto_ = std::make_unique<platform::TextRenderer>(fuentes_, ventana_.canvas().renderer());
  texto_->setDrawing(ventana_.canvas().drawing());  // text lands on the canvas: it is drawn when the canvas is
}

platform::Canvas& PantallaVentana::Canvas() { return ventana_.canvas(); }

int PantallaVentana::Desplazamiento() const {
  // A canvas 800 logical pixels wide gives (800 - 640) / 2 = 80; one exactly 640 wide gives 0; a
  // narrower one gives a negative offset.
  return (ventana_.canvas().logicalWidth() - kAnchoPantalla) / 2;
}

SDL_Point PantallaVentana::MedirTexto(const platform::TextStyle& estilo, std::string_view texto) {
  return texto_->extent(estilo, texto);
}

void PantallaVentana::EscribirTexto(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                                    platform::TextAlign alineado) {
  texto_->draw(estilo, texto, x, y, alineado);
}

void PantallaVentana::EscribirTextoRecortado(const platform::TextStyle& estilo, std::string_view texto, int x,
                                             int y, const SDL_Rect& caja) {
  // Lives until the function returns, so only the part of the text inside `caja` is drawn; the
  // text is drawn without an alignment argument.
  const Recorte recorte(ventana_.canvas().renderer().get(), caja);
  texto_->draw(estilo, texto, x, y);
}

bool PantallaVentana::PantallaCompleta() const {
  SDL_Window* ventana = ventana_.sdlWindow();
  // With no SDL window yet the answer is windowed; desktop full screen also carries the
  // SDL_WINDOW_FULLSCREEN bit, so both kinds count.
  return ventana != nullptr && (SDL_GetWindowFlags(ventana) & SDL_WINDOW_FULLSCREEN) != 0;
}

void PantallaVentana::OcultarCursor() { ventana_.showCursor(false); }

void PantallaVentana::CursorAlOrigen() { ventana_.warpCursor(0, 0); }

void PantallaVentana::Presentar() { ventana_.flip(); }

std::uint64_t EntradaControles::Estados() const { return controles_.Estados(); }

void EntradaControles::FijarEstados(std::uint64_t estados) {
  // The input component and the shell's EstadoAnterior take the same value, so both hold the
  // states just set.
  controles_.FijarEstados(estados);
  estado_.EstadoAnterior = estados;
}

std::optional<SDL_Point> EntradaControles::MovimientoRaton() const {
  const SDL_Point ahora = controles_.Input().mousePosition();
  // The first call has no earlier position and reports no move; after that, a move from (10, 5) to
  // (12, 5) returns (12, 5), and a second call with the pointer still there returns nothing.
  const bool movido = ultimaPosicion_ && (ultimaPosicion_->x != ahora.x || ultimaPosicion_->y != ahora.y);
  ultimaPosicion_ = ahora;
  return movido ? std::optional<SDL_Point>(ahora) : std::nullopt;
}

std::vector<SDL_Point> EntradaControles::ClicsIzquierdos() const {
  std::vector<SDL_Point> clics;
  // Only left-button clicks are kept, in the order the input gives them; clicks of other buttons
  // are dropped.
  for (const platform::MouseClick& clic : controles_.Input().mouseClicks()) {
    if (clic.button == SDL_BUTTON_LEFT) clics.push_back(clic.position);
  }
  return clics;
}

bool EntradaControles::Ctrl() const { return controles_.Input().keyHeld(platform::vk::kControl); }

bool EntradaControles::Shift() const { return controles_.Input().keyHeld(platform::vk::kShift); }

bool PreguntasDialogos::HayVentanaModal() const { return dialogos_.HayVentanaModal(); }

void PreguntasDialogos::Preguntar(std::string texto, std::string boton1, std::string boton2,
                                  std::string boton3, std::function<void(int)> continuacion) {
  dialogos_.MostrarMensajePregunta(std::move(texto), std::move(boton1), std::move(boton2), std::move(boton3),
                                   std::move(continuacion));
}

void PreguntasDialogos::MostrarEspera(std::string_view texto) { dialogos_.MostrarMensajeEspera(texto); }

void PreguntasDialogos::QuitarEspera() { dialogos_.QuitarMensajeEspera(); }

}  // namespace vantrix::program

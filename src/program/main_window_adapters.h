/*
 * Declares the adapters through which the game's states reach the screen, the input and the
 * questions of the game ports. Each holds references to objects owned elsewhere (the window, the
 * input component, the shell state, the dialogs), so those must outlive the adapter. Only
 * PantallaVentana owns something, its font registry and its text renderer.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/font_registry.h"
#include "platform/text_renderer.h"
#include "program/game_ports.h"

namespace vantrix::platform {
class Window;
}
namespace vantrix::dialogs {
class Dialogos;
}
namespace vantrix::shell {
struct ShellState;
}

namespace vantrix::program {

class MainWindowInput;

// The game's window as the states draw on it: the canvas and TrueType text from the program's fonts.
class PantallaVentana final : public PantallaJuego {
 public:
  PantallaVentana(platform::Window& ventana, const std::filesystem::path& carpetaFuentes);
  platform::Canvas& Canvas() override;
  int Desplazamiento() const override;
  SDL_Point MedirTexto(const platform::TextStyle& estilo, std::string_view texto) override;
  void EscribirTexto(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                     platform::TextAlign alineado) override;
  void EscribirTextoRecortado(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                              const SDL_Rect& caja) override;
  bool PantallaCompleta() const override;
  void OcultarCursor() override;
  void CursorAlOrigen() override;
  void Presentar() override;
  // Gives the renderer to parts that draw text on their own.
  platform::TextRenderer& Texto() { return *texto_; }

 private:
  platform::Window& ventana_;
  // Declared before `texto_`, so the registry is built before the renderer made from it and
  // destroyed after it.
  platform::FontRegistry fuentes_;
  std::unique_ptr<platform::TextRenderer> texto_;
};

// The main window's input component, with the pointer's moves and the modifier keys.
class EntradaControles final : public EntradaJuego {
 public:
  EntradaControles(MainWindowInput& controles, shell::ShellState& estado)
      : controles_(controles), estado_(estado) {}
  std::uint64_t Estados() const override;
  void FijarEstados(std::uint64_t estados) override;
  std::optional<SDL_Point> MovimientoRaton() const override;
  std::vector<SDL_Point> ClicsIzquierdos() const override;
  bool Ctrl() const override;
  bool Shift() const override;

 private:
  // Not owned: the main window's input component.
  MainWindowInput& controles_;
  // Not owned: the shell state whose EstadoAnterior FijarEstados keeps equal to the set states.
  shell::ShellState& estado_;
  // Mutable because MovimientoRaton is const yet must remember each position it reads.
  mutable std::optional<SDL_Point> ultimaPosicion_;
};

// Questions and wait texts go straight to the dialog layer, with the continuation handed over
// together with the question.
class PreguntasDialogos final : public PreguntasJuego {
 public:
  explicit PreguntasDialogos(dialogs::Dialogos& dialogos) : dialogos_(dialogos) {}
  bool HayVentanaModal() const override;
  void Preguntar(std::string texto, std::string boton1, std::string boton2, std::string boton3,
                 std::function<void(int boton)> continuacion) override;
  void MostrarEspera(std::string_view texto) override;
  void QuitarEspera() override;

 private:
  dialogs::Dialogos& dialogos_;
};

}  // namespace vantrix::program

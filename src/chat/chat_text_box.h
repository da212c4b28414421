#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrix::platform {
class Canvas;
class TextRenderer;
}  // namespace vantrix::platform

namespace vantrix::chat {

struct ChatTextBoxStyle {
  std::uint32_t fondo;  // 0xRRGGBB
  std::uint32_t texto;
  bool borde;
};

// The lobby's line: black, borderless, lime text. During play: dark grey with a border, white text.
inline constexpr ChatTextBoxStyle kEstiloSala{0x000000, 0x00FF00, false};
inline constexpr ChatTextBoxStyle kEstiloJuego{0x3D3244, 0xFFFFFF, true};

// The one-line box the player types chat lines in, drawn into the canvas. It takes the input's typed
// text while it is shown and has the focus; the caret moves with the arrow, Home, End and Delete keys.
class ChatTextBox {
 public:
  // Room for a line and a private recipient, well inside one game message.
  static constexpr int kLongitudMaximaPorDefecto = 200;
  static constexpr int kPuntos = 9;

  explicit ChatTextBox(int longitudMaxima = kLongitudMaximaPorDefecto);

  // This tick's typed text (Enter "\r", Backspace "\b"; Escape and Tab are ignored). True when Enter
  // was typed: what follows it in the same tick is dropped, as the line is about to be sent.
  bool Teclear(std::string_view tecleado);
  // Windows virtual-key codes: Left, Right, Home, End and Delete.
  void PulsarTecla(int virtualKey);

  const std::string& Texto() const { return texto_; }
  void PonerTexto(std::string_view texto);  // caret at the end
  void Vaciar() { PonerTexto({}); }
  int Cursor() const { return cursor_; }  // in characters
  int LongitudMaxima() const { return longitudMaxima_; }

  void Dibujar(platform::Canvas& canvas, platform::TextRenderer& texto) const;

  SDL_Rect Rect{94, 184, 470, 17};  // in logical canvas pixels
  ChatTextBoxStyle Estilo = kEstiloSala;
  bool Visible = false;
  bool Foco = false;

 private:
  void Escribir(const std::u32string& caracteres);
  void Sincronizar();

  std::u32string caracteres_;
  std::string texto_;  // the same characters as UTF-8
  int cursor_ = 0;
  int longitudMaxima_;
};

}  // namespace vantrix::chat

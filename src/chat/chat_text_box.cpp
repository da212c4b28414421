/*
 * A one-line text input held as decoded code points in caracteres_, with a UTF-8 copy in texto_
 * that Sincronizar rebuilds after each edit; cursor_ is an index into caracteres_ from 0 to its
 * size. Teclear collects a tick's printable characters into a batch and inserts them through
 * Escribir, which clips the input to the maximum length. Backspace and Enter flush the batch
 * first, so edits apply in the order they were typed. PulsarTecla moves the caret or deletes.
 * Dibujar paints the box, then the text clipped to it and scrolled to keep the caret visible.
 */
#include "chat/chat_text_box.h"

#include <algorithm>

#include "chat/chat_colours.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "platform/text_renderer.h"
#include "platform/virtual_keys.h"

namespace vantrix::chat {
namespace {

// Windows virtual-key codes compared directly in PulsarTecla, next to the platform's arrow-key
// constants.
constexpr int kTeclaFin = 35;
constexpr int kTeclaInicio = 36;
constexpr int kTeclaSuprimir = 46;
constexpr std::uint32_t kColorBorde = 0x8A8494;
// Inner padding in pixels on the left and right of the text area.
constexpr int kMargen = 2;

platform::TextStyle EstiloTexto(std::uint32_t color) {
  platform::TextStyle estilo;
  estilo.points = ChatTextBox::kPuntos;
  estilo.colour = ColorSdl(color);
  return estilo;
}

// Four one-pixel lines drawn along the inside edge of the rectangle.
void DibujarBorde(platform::Canvas& canvas, const SDL_Rect& r) {
  canvas.fillRect({r.x, r.y, r.w, 1}, kColorBorde);
  canvas.fillRect({r.x, r.y + r.h - 1, r.w, 1}, kColorBorde);
  canvas.fillRect({r.x, r.y, 1, r.h}, kColorBorde);
  canvas.fillRect({r.x + r.w - 1, r.y, 1, r.h}, kColorBorde);
}

}  // namespace

// A limit of at least 1 keeps the free-room arithmetic in Escribir meaningful.
ChatTextBox::ChatTextBox(int longitudMaxima) : longitudMaxima_(std::max(longitudMaxima, 1)) {}

bool ChatTextBox::Teclear(std::string_view tecleado) {
  // A hidden or unfocused box ignores the input and never reports Enter.
  if (!Visible || !Foco) return false;
  std::u32string nuevos;
  for (const char32_t c : platform::decodeUtf8(tecleado)) {
    // Characters gathered before Enter are inserted, and the rest of the tick's input is dropped.
    if (c == U'\r') {
      Escribir(nuevos);
      return true;
    }
    if (c == U'\b') {
      // The batch is flushed before deleting, so "ab\b" typed in one tick leaves "a".
      Escribir(nuevos);
      nuevos.clear();
      if (cursor_ > 0) caracteres_.erase(static_cast<std::size_t>(--cursor_), 1);
    } else if (c >= U' ' && c != 0x7F) {
      nuevos += c;
    }
  }
  Escribir(nuevos);
  return false;
}

void ChatTextBox::Escribir(const std::u32string& caracteres) {
  // Free room, clamped so it cannot wrap below zero. With a limit of 200 and 198 characters
  // present, typing 5 inserts only the first 2.
  const std::size_t sitio = static_cast<std::size_t>(longitudMaxima_) -
                            std::min(caracteres_.size(), static_cast<std::size_t>(longitudMaxima_));
  const std::u32string_view entran = std::u32string_view(caracteres).substr(0, sitio);
  caracteres_.insert(static_cast<std::size_t>(cursor_), entran);
  // The caret moves past the inserted characters.
  cursor_ += static_cast<int>(entran.size());
  Sincronizar();
}

void ChatTextBox::PulsarTecla(int virtualKey) {
  if (!Visible || !Foco) return;
  const int longitud = static_cast<int>(caracteres_.size());
  switch (virtualKey) {
    case platform::vk::kLeft:
      cursor_ = std::max(cursor_ - 1, 0);
      break;
    case platform::vk::kRight:
      cursor_ = std::min(cursor_ + 1, longitud);
      break;
    case kTeclaInicio:
      cursor_ = 0;
      break;
    case kTeclaFin:
      cursor_ = longitud;
      break;
    case kTeclaSuprimir:
      // Delete removes the character after the caret and leaves the caret where it is.
      if (cursor_ < longitud) caracteres_.erase(static_cast<std::size_t>(cursor_), 1);
      Sincronizar();
      break;
    default:
      break;
  }
}

void ChatTextBox::PonerTexto(std::string_view texto) {
  caracteres_ = platform::decodeUtf8(texto);
  // Text longer than the limit is cut to its first longitudMaxima_ characters.
  caracteres_.resize(std::min(caracteres_.size(), static_cast<std::size_t>(longitudMaxima_)));
  cursor_ = static_cast<int>(caracteres_.size());
  Sincronizar();
}

void ChatTextBox::Sincronizar() { texto_ = platform::encodeUtf8(caracteres_); }

void ChatTextBox::Dibujar(platform::Canvas& canvas, platform::TextRenderer& texto) const {
  if (!Visible) return;
  canvas.fillRect(Rect, Estilo.fondo);
  if (Estilo.borde) DibujarBorde(canvas, Rect);

  const platform::TextStyle estilo = EstiloTexto(Estilo.texto);
  const std::string antesDelCursor =
      platform::encodeUtf8(std::u32string_view(caracteres_).substr(0, cursor_));
  const SDL_Point medida = texto.extent(estilo, antesDelCursor);
  // The text slides left so that the caret always stays inside the box.
  const int anchoUtil = Rect.w - 2 * kMargen;
  // With Rect.w 470 the usable width is 466. If the text before the caret is 500 pixels wide, the
  // shift is 35 and the caret lands at Rect.x + 467, just left of the right margin.
  const int desplazamiento = std::max(0, medida.x - anchoUtil + 1);
  const int x = Rect.x + kMargen - desplazamiento;
  // Centres the text vertically using the measured height.
  const int y = Rect.y + (Rect.h - medida.y) / 2;

  SDL_Renderer* renderer = canvas.renderer().get();
  // Clipping keeps scrolled-away text from drawing outside the box; the clip is cleared after the
  // caret is drawn.
  SDL_RenderSetClipRect(renderer, &Rect);
  texto.draw(estilo, texto_, x, y);
  // The caret is one pixel wide and as tall as the text, in the text colour.
  if (Foco) canvas.fillRect({x + medida.x, y, 1, medida.y}, Estilo.texto);
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace vantrix::chat

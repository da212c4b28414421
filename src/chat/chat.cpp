/*
 * Keeps the session's chat lines and draws a window of them on each tick. InsertarLineaChat cleans
 * and wraps a message and appends the pieces through Anyadir, which caps the history and calls the
 * new-line handler. PintarChat advances indice_ on a timer, draws up to MaxLineas + 1 rows from
 * indice_, and then sizes the frame sprite to what was drawn. The frame lives in the sprite
 * engine, is looked up by handle and is re-made when gone. The paging methods only move indice_.
 */
#include "chat/chat.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "chat/chat_surface.h"
#include "chat/chat_text.h"
#include "platform/sprite.h"
#include "platform/sprite_engine.h"
#include "platform/text.h"
#include "shell/util/md5.h"

namespace vantrix::chat {
namespace {

constexpr int kProfundidadMarco = 100;
constexpr int kAlphaMarco = 100;
constexpr int kMargenMarco = 10;
constexpr int kAnchoCaracterMarco = 8;

bool EsBlanco(std::string_view texto) { return platform::trim(texto).empty(); }

// A line counts as the game's own when its author is a system author, or a reserved name once
// trimmed.
bool EsLineaDelSistema(std::string_view autor) {
  return EsAutorSistema(autor) || shell::EsNombreReservado(platform::trim(autor));
}

// Font sizes are given at 96 dpi; halves round to even.
int PuntosEscalados(int puntos, int pixelsPerInch) {
  // A non-positive dpi leaves the size unscaled. For example, 11 points at 120 dpi gives 8.8,
  // which rounds to 9, and 11 at 192 dpi gives 5.5, which rounds to 6.
  if (pixelsPerInch <= 0) return puntos;
  return static_cast<int>(std::nearbyint(puntos * 96.0 / pixelsPerInch));
}

}  // namespace

TBRMChat::TBRMChat(platform::SpriteEngine& motor, ChatSurface& lienzo, sound::Sound& sonidos,
                   std::shared_ptr<const platform::Picture> imagenMarco)
    : motor_(motor), lienzo_(lienzo), sonidos_(sonidos), imagenMarco_(std::move(imagenMarco)) {
  // Centres a 620-pixel panel but keeps it at least 10 pixels in. For example, an 800-wide surface
  // gives 90.
  X = std::max(10, (lienzo_.AnchoSuperficie() - 620) / 2);
  // Creates the frame sprite straight away, hidden.
  Marco();
}

TBRMChat::~TBRMChat() {
  // Kills the frame only if the engine still holds it.
  if (platform::Sprite* marco = motor_.get(marco_)) marco->kill();
}

bool TBRMChat::InsertarLineaChat(std::string_view autorRecibido, std::string_view mensaje,
                                 std::optional<std::uint32_t> color, OrigenLinea origen) {
  // A refused line is rejected before any cleaning, colour lookup or sound.
  if (origen == OrigenLinea::Remota && EsAutorSistema(autorRecibido)) return false;
  std::string autor = LimpiarTexto(autorRecibido);
  if (!color) color = OnColorJugador ? OnColorJugador(autor) : kColorBlanco;
  SonarPorAutor(autor);

  const bool sistema = EsLineaDelSistema(autor);
  const int longitudAutor = LongitudCaracteres(autor);
  // The room left for text, never below kMinColumnasTexto. For example, with MaxColumnas 50 and a
  // 45-character author, 5 is raised to 10.
  const int ancho = std::max(MaxColumnas - longitudAutor, kMinColumnasTexto);
  for (std::string& pieza : PartirTexto(ReemplazarEmoticonos(LimpiarTexto(mensaje)), ancho)) {
    Anyadir(TBRMLineaChat{autor, std::move(pieza), *color, sistema});
    // Pieces after the first get a blank author of the same width. Their text then lines up, and
    // DibujarFila draws them without an author.
    autor.assign(static_cast<std::size_t>(longitudAutor), ' ');
  }

  // Also flags a line as pending when the view sits before the last MaxLineas lines. For example,
  // with 30 lines, MaxLineas 20 and indice_ 5, 5 < 10 sets it.
  if (!PanelChatVisible || indice_ < static_cast<int>(lineas_.size()) - MaxLineas) ChatPendiente = true;
  return true;
}

void TBRMChat::SonarPorAutor(std::string_view autor) {
  if (platform::equalsIgnoreCase(autor, "ERROR")) {
    sonidos_.ReproducirSonido("ERROR");
  } else if (!platform::equalsIgnoreCase(autor, "CPU")) {
    sonidos_.ReproducirSonido("CHAT");
  }
}

void TBRMChat::Anyadir(TBRMLineaChat linea) {
  lineas_.push_back(linea);
  // When the oldest line goes, indice_ moves back one so the same lines stay in view.
  if (lineas_.size() > kMaxLineasGuardadas) {
    lineas_.erase(lineas_.begin());
    indice_ = std::max(0, indice_ - 1);
  }
  // The handler gets its own copy: it may add lines itself.
  if (OnNuevaLinea) OnNuevaLinea(linea);
}

void TBRMChat::PintarChat(int moveCount, int pixelsPerInch, bool forzarModoTexto) {
  try {
    AvanzarScroll(moveCount);
    // Text mode needs to be forced, needs lines and needs a ready surface; otherwise the bitmap
    // font draws.
    const bool modoTexto = forzarModoTexto && !lineas_.empty() && lienzo_.Preparado();
    ColocarMarco(DibujarFilas(modoTexto, pixelsPerInch));
  } catch (const std::exception& e) {
    // Drawing errors go to OnError with code 1 instead of leaving the tick.
    if (OnError) OnError(1, e.what());
  }
}

void TBRMChat::AvanzarScroll(int moveCount) {
  // Ticks accumulate until kMsPorLinea, then one line leaves the view and the remainder is
  // dropped. For example, 4000 then 1500 makes 5500, which advances once and resets to 0.
  tiempo_ += moveCount;
  if (tiempo_ < kMsPorLinea) return;
  // May reach lineas_.size(), which scrolls every line out of view.
  indice_ = std::min(indice_ + 1, static_cast<int>(lineas_.size()));
  tiempo_ = 0;
}

TBRMChat::Filas TBRMChat::DibujarFilas(bool modoTexto, int pixelsPerInch) {
  const int puntos = PuntosEscalados(kPuntosModoTexto, pixelsPerInch);
  // At least one row, even when MaxLineas is negative.
  const int maxFilas = std::max(MaxLineas, 0) + 1;
  Filas filas;
  for (std::size_t i = static_cast<std::size_t>(indice_); i < lineas_.size() && filas.dibujadas < maxFilas;
       ++i) {
    const TBRMLineaChat& linea = lineas_[i];
    // When hidden, only the game's own lines draw, and skipped lines take no row.
    if (!Visible && !linea.Sistema) continue;
    DibujarFila(linea, Y + kAltoFila * filas.dibujadas, modoTexto, puntos);
    // The +2 is for the ": " between author and text.
    const int caracteres = LongitudCaracteres(linea.Autor) + LongitudCaracteres(linea.Texto) + 2;
    filas.caracteresMasLarga = std::max(filas.caracteresMasLarga, caracteres);
    ++filas.dibujadas;
  }
  return filas;
}

void TBRMChat::DibujarFila(const TBRMLineaChat& linea, int y, bool modoTexto, int puntos) {
  const bool conAutor = !EsBlanco(linea.Autor);
  if (modoTexto) {
    if (conAutor) lienzo_.Texto(X, y, linea.Autor + ":", puntos, linea.Color);
    // The text column is measured from author plus ": ", so blank-author continuation lines align
    // with the first piece.
    lienzo_.Texto(X + lienzo_.AnchoTexto(linea.Autor + ": ", puntos), y, linea.Texto, puntos, kColorBlanco);
    return;
  }
  if (conAutor) lienzo_.TextoFuenteEnColor(X, y, linea.Autor + ":", linea.Color);
  // The bitmap text starts one cell past the author's characters, just after the ':'.
  lienzo_.TextoFuente(X + (LongitudCaracteres(linea.Autor) + 1) * lienzo_.AvanceFuente(), y, linea.Texto);
}

void TBRMChat::ColocarMarco(const Filas& filas) {
  platform::Sprite& marco = Marco();
  // With nothing drawn, the frame hides and the timer restarts, so the next line gets its full
  // time.
  if (filas.dibujadas == 0) {
    marco.visible = false;
    tiempo_ = 0;
    return;
  }
  marco.visible = Transparencias && MarcoVisible;
  if (!marco.visible) return;
  // The engine adds its world offset to every sprite; the frame stays put on the screen.
  marco.x = X - kMargenMarco - motor_.x();
  marco.y = Y - kMargenMarco - motor_.y();
  // The automatic size is computed from the rows drawn. For example, a 30-character longest row
  // gives (30 + 4) * 8 = 272 wide, and 3 rows give 3 * 15 + 20 = 65 high.
  marco.width = MarcoWidth > 0 ? MarcoWidth : (filas.caracteresMasLarga + 4) * kAnchoCaracterMarco;
  marco.height = MarcoHeight > 0 ? MarcoHeight : filas.dibujadas * kAltoFila + 2 * kMargenMarco;
}

// The frame sprite, made again when something cleared the engine under it.
platform::Sprite& TBRMChat::Marco() {
  platform::Sprite* marco = motor_.get(marco_);
  // Re-made when the handle no longer resolves or the sprite is dead.
  if (marco != nullptr && !marco->dead()) return *marco;
  platform::Sprite& nuevo = motor_.create<platform::Sprite>();
  nuevo.setPicture(imagenMarco_);
  nuevo.setZ(kProfundidadMarco);
  nuevo.drawMode = platform::DrawMode::Blend;
  nuevo.alpha = kAlphaMarco;
  nuevo.stretch = true;
  nuevo.visible = false;
  marco_ = nuevo.handle();
  return nuevo;
}

int TBRMChat::UltimoIndiceConVista() const {
  // Leaves the last MaxLineas + 1 lines in view. For example, 30 lines with MaxLineas 20 gives 9,
  // showing rows 9 to 29.
  return std::max(0, static_cast<int>(lineas_.size()) - MaxLineas - 1);
}

void TBRMChat::PasarLineaAnterior() { indice_ = std::max(0, indice_ - 1); }

void TBRMChat::PasarLineaSiguiente(bool total) {
  const int limite = total ? static_cast<int>(lineas_.size()) : UltimoIndiceConVista();
  // Clamped to between 0 and the chosen limit.
  indice_ = std::max(0, std::min(indice_ + 1, limite));
}

void TBRMChat::PasarLineaPrimera() { indice_ = 0; }

void TBRMChat::PasarLineaUltima(bool total) {
  indice_ = total ? static_cast<int>(lineas_.size()) : UltimoIndiceConVista();
}

void TBRMChat::BorrarChat() {
  lineas_.clear();
  // Only the lines and the index reset; tiempo_ keeps its count.
  indice_ = 0;
}

}  // namespace vantrix::chat

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chat/chat_line.h"
#include "platform/sprite_handle.h"
#include "sound/sound.h"

namespace vantrix::platform {
class Picture;
class Sprite;
class SpriteEngine;
}  // namespace vantrix::platform

namespace vantrix::chat {

class ChatSurface;

// The scrolling chat panel drawn over the game: every line of the session, wrapped, with emoticons,
// author colours and a sound per line; old lines leave the view one every few seconds, and the keys
// page through the rest. Main thread only.
class TBRMChat {
 public:
  using EventoError = std::function<void(int codError, std::string_view texto)>;
  using EventoNuevaLinea = std::function<void(const TBRMLineaChat& linea)>;
  using ConsultaColor = std::function<std::uint32_t(std::string_view nombre)>;

  static constexpr int kMsPorLinea = 5000;  // the automatic scroll's pace
  static constexpr int kAltoFila = 15;
  static constexpr int kPuntosModoTexto = 11;
  // Beyond this many lines the oldest go: a session that never ends must not grow without bound.
  static constexpr std::size_t kMaxLineasGuardadas = 10000;
  // The least room a line keeps for text, however long its author's name.
  static constexpr int kMinColumnasTexto = 10;

  // `motor`, `lienzo` and `sonidos` are borrowed and must outlive the panel. The frame sprite joins
  // the engine at once, hidden.
  TBRMChat(platform::SpriteEngine& motor, ChatSurface& lienzo, sound::Sound& sonidos,
           std::shared_ptr<const platform::Picture> imagenMarco);
  ~TBRMChat();
  TBRMChat(const TBRMChat&) = delete;
  TBRMChat& operator=(const TBRMChat&) = delete;

  // Adds a message: colour by the author's query when none is given, sound, emoticons, wrapping.
  // A remote line whose author is "CPU" or "ERROR" is refused (false, nothing added).
  bool InsertarLineaChat(std::string_view autor, std::string_view mensaje,
                         std::optional<std::uint32_t> color = std::nullopt,
                         OrigenLinea origen = OrigenLinea::Local);
  // Once per tick: advances the automatic scroll and draws the rows and the frame.
  void PintarChat(int moveCount, int pixelsPerInch, bool forzarModoTexto);

  void PasarLineaAnterior();
  // `total`: may scroll every line out of view; otherwise stops with the last lines in view.
  void PasarLineaSiguiente(bool total);
  void PasarLineaPrimera();
  void PasarLineaUltima(bool total);

  void BorrarChat();
  void ActualizarCharSet(std::uint8_t charSet) { CharSetC = charSet; }

  const std::vector<TBRMLineaChat>& ListaChat() const { return lineas_; }
  int IndiceChat() const { return indice_; }
  double TiempoChat() const { return tiempo_; }
  std::uint8_t CharSet() const { return CharSetC; }

  // Geometry and switches the main window sets (from the skin, the options and the game states).
  int X = 10;
  int Y = 80;
  int MaxColumnas = 50;  // line width in characters, author included
  int MaxLineas = 20;    // the view shows MaxLineas + 1 rows
  int MarcoWidth = 0;    // 0: sized from the rows drawn
  int MarcoHeight = 0;
  bool Visible = true;  // false: only the game's own lines are drawn
  bool MarcoVisible = true;
  bool Transparencias = false;  // the frame is only drawn with effects on
  bool ChatPendiente = false;   // a line arrived out of view (the HUD reads and clears it)
  bool PanelChatVisible = false;

  EventoError OnError;
  EventoNuevaLinea OnNuevaLinea;
  ConsultaColor OnColorJugador;

 private:
  struct Filas {
    int dibujadas = 0;
    int caracteresMasLarga = 0;
  };

  void SonarPorAutor(std::string_view autor);
  void Anyadir(TBRMLineaChat linea);
  void AvanzarScroll(int moveCount);
  Filas DibujarFilas(bool modoTexto, int pixelsPerInch);
  void DibujarFila(const TBRMLineaChat& linea, int y, bool modoTexto, int puntos);
  void ColocarMarco(const Filas& filas);
  platform::Sprite& Marco();
  int UltimoIndiceConVista() const;

  platform::SpriteEngine& motor_;
  ChatSurface& lienzo_;
  sound::Sound& sonidos_;
  std::shared_ptr<const platform::Picture> imagenMarco_;
  platform::SpriteHandle marco_;
  std::vector<TBRMLineaChat> lineas_;
  double tiempo_ = 0;
  int indice_ = 0;
  std::uint8_t CharSetC = 0;  // stored only
};

}  // namespace vantrix::chat

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/canvas_chat_surface.h"
#include "chat/chat.h"
#include "chat/chat_send.h"
#include "chat/chat_text_box.h"
#include "platform/bitmap_font.h"
#include "platform/input.h"
#include "program/game_ports.h"
#include "shell/players.h"
#include "shell/shell_state.h"
#include "sound/sound.h"

namespace vantrix::platform {
class Canvas;
class ImageList;
class SpriteEngine;
class TextRenderer;
}  // namespace vantrix::platform
namespace vantrix::language {
class Texts;
}
namespace vantrix::shell {
struct TSkin;
}

namespace vantrix::program {

// The chat line's place on a canvas whose 4:3 screen starts at `desplazamiento`: in play a long line near
// the bottom of the whole canvas, in the lobby inside the chat display whose top is at `yDisplay`.
SDL_Rect RectCajaChat(bool enLobby, int desplazamiento, int yDisplay);

// The chat panel and the line the player types. Offline this machine is its own server, so a line sent
// appears as the player's own; online the line goes to the game through `enviar`.
class ChatPanel final : public ChatJuego, private chat::ChatSession {
 public:
  struct Piezas {
    platform::SpriteEngine& sprites;
    platform::Canvas& canvas;
    platform::TextRenderer& texto;
    const platform::ImageList& imagenes;
    const language::Texts& textos;
    const shell::TSkin& skin;
    shell::Players& jugadores;
    sound::Sound& sonido;
    PreguntasJuego& preguntas;            // warnings go to the message window
    const shell::ShellState& estado;      // in the lobby the view follows new lines
    std::string alfabeto;                 // the small bitmap font's characters
    std::function<int()> desplazamiento;  // where the 4:3 screen starts on a wide canvas
    // Online: the chat message of player `indice` to everyone, and whether this machine is the server.
    // Unset: offline.
    std::function<void(int indice, std::string_view texto)> enviar = {};
    std::function<bool()> soyServidor = {};
  };
  explicit ChatPanel(const Piezas& piezas);

  void Borrar() override { chat_.BorrarChat(); }
  void Pintar(int moveCount) override;
  void Insertar(std::string_view autor, std::string_view texto) override {
    chat_.InsertarLineaChat(autor, texto);
  }
  void InsertarRemota(std::string_view autor, std::string_view texto, bool privada) override;
  void PasarLineaUltima() override { chat_.PasarLineaUltima(false); }
  bool PanelVisible() const override { return chat_.PanelChatVisible; }
  void MostrarPanel(bool visible) override { chat_.PanelChatVisible = visible; }
  bool HayLineaPendiente() const override { return chat_.ChatPendiente; }
  void Colocar(bool enLobby) override;
  void Teclear(bool enJuego) override;
  std::string TextoEscrito() const override { return caja_.Texto(); }
  void VaciarTexto() override { caja_.Vaciar(); }
  void MostrarCaja(bool visible, bool foco) override;
  bool CajaVisible() const override { return caja_.Visible; }
  bool CajaConFoco() const override { return caja_.Foco; }
  void LineaAnterior() override { chat_.PasarLineaAnterior(); }
  void LineaSiguiente(bool total) override { chat_.PasarLineaSiguiente(total); }

  // Where the chat line is drawn now, in canvas pixels.
  const SDL_Rect& RectCaja() const { return caja_.Rect; }
  // This tick's key downs and typed text, from the devices or a replay, for the typed line.
  void FijarTeclas(std::vector<platform::KeyDown> teclas, std::string texto);

  // The panel's lines and view, as the HUD reads them.
  const chat::TBRMChat& Chat() const { return chat_; }

 private:
  // chat::ChatSession
  std::optional<std::string> NombreJugador(int indice) const override;
  bool HayJugador(std::string_view nombre) const override;
  bool Soy_Servidor() const override { return !p_.soyServidor || p_.soyServidor(); }
  void EnviarMensajeChat(int indice, std::string_view texto) override {
    if (p_.enviar) p_.enviar(indice, texto);
  }
  void AvisarJugadorInexistente(std::string_view nombre) override;
  bool CerrarResumen() override { return false; }

  // The panel and its line where the state and the canvas width put them.
  void Recolocar();

  Piezas p_;
  bool enLobby_ = true;
  platform::BitmapFont fuente_;
  chat::CanvasChatSurface lienzo_;
  chat::TBRMChat chat_;
  chat::ChatTextBox caja_;
  std::vector<platform::KeyDown> teclas_;
  std::string tecleado_;
};

}  // namespace vantrix::program

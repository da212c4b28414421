/*
 * Draws the chat lines and the line the player types, and answers the chat code's questions about
 * players. A chat::TBRMChat holds the lines and a ChatTextBox holds the typed line. Pintar draws
 * both each frame and calls Recolocar, so both follow the canvas width. Colocar switches between
 * the lobby and the in-play layouts. Keys arrive through FijarTeclas and are used once, in the
 * next Teclear, which passes a finished line to chat::PulsarIntroChat with this panel as the
 * session. Player names are compared with MismoNombre throughout.
 */
#include "program/chat_panel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "chat/chat_colours.h"
#include "chat/chat_line.h"
#include "language/texts.h"
#include "platform/image_list.h"
#include "platform/input.h"
#include "platform/text_renderer.h"
#include "shell/skin_records.h"
#include "shell/util/text.h"

namespace vantrix::program {

namespace {

using shell::MismoNombre;

constexpr int kMargenDisplay = 12;  // the panel's rows inside the chat display
constexpr int kXJuego = 10;
constexpr int kYJuego = 80;
constexpr int kLineasJuego = 20;
constexpr int kLineasSala = 12;
// The chat line: in play 40 pixels in, 420 down, 560 wide on a 4:3 canvas and as much wider as the canvas
// is; in the lobby 94 pixels into the 4:3 screen and 183 under the chat display's top.
constexpr int kAnchoNormal = 640;
constexpr int kXCajaJuego = 40;
constexpr int kYCajaJuego = 420;
constexpr int kAnchoCajaJuego = 560;
constexpr int kAltoCajaJuego = 18;
constexpr int kXCajaSala = 94;
constexpr int kBajoDisplay = 183;
constexpr int kAnchoCajaSala = 470;
constexpr int kAltoCajaSala = 17;

}  // namespace

// Example in the lobby: desplazamiento 40 and yDisplay 100 give {134, 283, 470, 17}. In play x
// stays at 40 whatever the offset, and only the width grows.
SDL_Rect RectCajaChat(bool enLobby, int desplazamiento, int yDisplay) {
  if (enLobby)
    return SDL_Rect{desplazamiento + kXCajaSala, yDisplay + kBajoDisplay, kAnchoCajaSala, kAltoCajaSala};
  // The scale is the canvas width over 640. With desplazamiento 40 the canvas is 720 wide, the
  // scale is 1.125 and the width is lround(630.0) = 630. With 0 it stays 560.
  const double escala = (kAnchoNormal + 2.0 * desplazamiento) / kAnchoNormal;
  return SDL_Rect{kXCajaJuego, kYCajaJuego, static_cast<int>(std::lround(escala * kAnchoCajaJuego)),
                  kAltoCajaJuego};
}

// The initialisers read p_, the stored copy, and fuente_ and lienzo_ feed the members after them.
// This only works because the header declares p_, fuente_, lienzo_ and chat_ in that order.
ChatPanel::ChatPanel(const Piezas& piezas)
    : p_(piezas),
      fuente_(p_.imagenes.share("FontsPequesAzul"), p_.alfabeto),
      lienzo_(p_.canvas, p_.texto, fuente_),
      chat_(p_.sprites, lienzo_, p_.sonido, p_.imagenes.share("MarcoChat")) {
  // A name is classed as the local player first, then as any listed player, and otherwise as not
  // found.
  chat_.OnColorJugador = [this](std::string_view nombre) {
    return chat::ColorJugador(nombre, [this](std::string_view n) {
      if (MismoNombre(n, p_.jugadores.JugadorLocal().Nombre)) return chat::PapelJugador::Local;
      return HayJugador(n) ? chat::PapelJugador::Otro : chat::PapelJugador::NoEncontrado;
    });
  };
  // A new line moves the view on only while the state is ejChat.
  chat_.OnNuevaLinea = [this](const chat::TBRMLineaChat&) {
    if (p_.estado.EstadoJuego == shell::EstadoJuego::ejChat) chat_.PasarLineaSiguiente(false);
  };
}

void ChatPanel::Pintar(int moveCount) {
  // The lines are drawn before Recolocar runs, so a change of chat_.X or chat_.Y shows from the
  // next frame. The box is drawn after it, at its new place.
  chat_.PintarChat(moveCount, platform::TextRenderer::kDpi, false);
  Recolocar();  // the canvas may have changed width since the last frame
  caja_.Dibujar(p_.canvas, p_.texto);
}

void ChatPanel::Recolocar() {
  // An unset desplazamiento function counts as a 4:3 canvas. front() needs the skin's chat display
  // to have at least one position.
  const int desplazamiento = p_.desplazamiento ? p_.desplazamiento() : 0;
  const shell::TSkinPunto& display = p_.skin.chat_display.pos.front();
  caja_.Rect = RectCajaChat(enLobby_, desplazamiento, display.y);
  // In the lobby the lines sit 12 pixels inside the chat display and move with the offset. In play
  // they stay at (10, 80).
  chat_.X = enLobby_ ? desplazamiento + display.x + kMargenDisplay : kXJuego;
  chat_.Y = enLobby_ ? display.y + kMargenDisplay : kYJuego;
}

void ChatPanel::InsertarRemota(std::string_view autor, std::string_view texto, bool privada) {
  chat_.InsertarLineaChat(autor, texto, privada ? std::optional<std::uint32_t>(chat::kColorPrivado) : std::nullopt,
                          chat::OrigenLinea::Remota);
}

// enLobby_ is set first because Recolocar reads it. The lobby shows 12 lines and play shows 20.
void ChatPanel::Colocar(bool enLobby) {
  enLobby_ = enLobby;
  Recolocar();
  chat_.MaxLineas = enLobby ? kLineasSala : kLineasJuego;
  caja_.Estilo = enLobby ? chat::kEstiloSala : chat::kEstiloJuego;
}

// A second call before the next Teclear replaces the keys and text that were held, rather than
// adding to them.
void ChatPanel::FijarTeclas(std::vector<platform::KeyDown> teclas, std::string texto) {
  teclas_ = std::move(teclas);
  tecleado_ = std::move(texto);
}

// The keys are taken once: a tick that reads no input (minimised) types nothing.
void ChatPanel::Teclear(bool enJuego) {
  // Both buffers are emptied before the visibility check, so keys typed while the box is hidden or
  // unfocused are dropped and never show up later.
  const std::vector<platform::KeyDown> teclas = std::exchange(teclas_, {});
  const std::string texto = std::exchange(tecleado_, {});
  if (!caja_.Visible || !caja_.Foco) return;
  // Key downs are applied before the typed text. When caja_.Teclear returns true, the line goes
  // out with the local player's index.
  for (const platform::KeyDown& tecla : teclas) caja_.PulsarTecla(tecla.virtualKey);
  if (caja_.Teclear(texto)) {
    chat::PulsarIntroChat(caja_, chat_, *this, p_.jugadores.JugadorLocal().Indice, enJuego);
  }
}

void ChatPanel::MostrarCaja(bool visible, bool foco) {
  caja_.Visible = visible;
  // A hidden box never keeps focus.
  caja_.Foco = visible && foco;
}

std::optional<std::string> ChatPanel::NombreJugador(int indice) const {
  // A linear search of the player list. An unknown index gives nullopt.
  for (const shell::DatosNave* nave : p_.jugadores.ListaJugadores()) {
    if (nave->Indice == indice) return nave->Nombre;
  }
  return std::nullopt;
}

bool ChatPanel::HayJugador(std::string_view nombre) const {
  const auto naves = p_.jugadores.ListaJugadores();
  return std::any_of(naves.begin(), naves.end(),
                     [nombre](const shell::DatosNave* nave) { return MismoNombre(nombre, nave->Nombre); });
}

void ChatPanel::AvisarJugadorInexistente(std::string_view nombre) {
  // The message text is followed by the name, and only the second button slot has a label.
  p_.preguntas.Preguntar(p_.textos.Mensaje("m37") + std::string(nombre), "", p_.textos.Boton(1), "");
}

}  // namespace vantrix::program

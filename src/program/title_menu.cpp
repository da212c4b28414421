/*
 * Runs the title screen one tick at a time: the skin's animation and music advance, the frame is
 * drawn, and then keyboard, joystick and mouse input moves or accepts the local player's
 * selection. Drawing comes before input in each tick because drawing measures each entry's text
 * into the skin's boxes, and the mouse hit tests read those sizes. A mouse click only records
 * `AceptarMenu`; the accept itself happens in `Entrada`, which clears the flag and passes the
 * selection to `Actuar`. Joining and creating go through the `conectarPartida` action, and the
 * state changes only in its callback when the connection succeeded.
 */
#include "program/title_menu.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/sprite_engine.h"
#include "program/current_stage.h"
#include "program/game.h"
#include "shell/config.h"
#include "shell/skin_colour.h"
#include "shell/skin_title.h"
#include "shell/skin_title_draw.h"

namespace vantrix::program {

namespace {

constexpr int kColumnaAceptar = 80;
constexpr int kPuntosPequenos = 8;
constexpr int kPuntosGrandes = 12;
constexpr int kYPie = 465;
constexpr Uint32 kGris = 0x808080;
constexpr Uint32 kBlanco = 0xFFFFFF;
constexpr std::string_view kSubversion = "B";
constexpr std::string_view kModelo = "QX 601";
constexpr std::string_view kCreador = "VANTRIX ONLINE";
constexpr std::string_view kCredito = "a shoot-'em-up for one to eight machines";
// Entries whose part of the game is not in this version say so, in the player's language, instead of
// doing nothing. The key is ours: the language files of other versions lack it.
constexpr std::string_view kClaveNoDisponible = "notbuilt";

// Splits 0xRRGGBB into bytes, since each cast to Uint8 keeps only the low eight bits of the shift:
// 0x808080 gives {128, 128, 128} with opaque alpha.
SDL_Color ColorSdl(Uint32 rgb) {
  return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

platform::TextStyle EstiloVerdana(int puntos, Uint32 rgb) {
  platform::TextStyle estilo;
  estilo.family = "Verdana";
  estilo.points = puntos;
  estilo.colour = ColorSdl(rgb);
  return estilo;
}

// "V0.63B": the version with two decimals and a point, whatever the locale.
std::string TextoVersion() {
  char cifras[16];
  // `to_chars` with a fixed precision of 2 gives, for a setting of 0.63, "0.63"; the text is cut
  // at `fin.ptr` because the buffer is not zero-terminated.
  const auto fin = std::to_chars(cifras, cifras + sizeof cifras, shell::kVersionConfiguracion,
                                 std::chars_format::fixed, 2);
  return "V" + std::string(cifras, fin.ptr) + std::string(kSubversion);
}

// The web address without its scheme and final slash.
std::string TextoWeb(std::string url) {
  if (const auto esquema = url.find("://"); esquema != std::string::npos) url.erase(0, esquema + 3);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

int EntradaVecina(int actual, bool abajo) {
  const int siguiente = actual + (abajo ? 1 : -1);
  // C++ `%` keeps the sign of a negative operand, so the count is added before the second modulo:
  // up from 0 gives -1, then (-1 % 6 + 6) % 6 = 5; down from 5 gives 6 % 6 = 0.
  return (siguiente % kEntradasMenu + kEntradasMenu) % kEntradasMenu;
}

std::array<shell::TSkinTexto*, kEntradasMenu> CajasMenu(shell::TSkin& skin) {
  // Both overloads must keep the order of `EntradaMenu`, because the index of a box is the value
  // `Actuar` receives.
  return {&skin.menu_offline,  &skin.menu_join,    &skin.menu_create,
          &skin.menu_hiscores, &skin.menu_options, &skin.menu_exit};
}

std::array<const shell::TSkinTexto*, kEntradasMenu> CajasMenu(const shell::TSkin& skin) {
  return {&skin.menu_offline,  &skin.menu_join,    &skin.menu_create,
          &skin.menu_hiscores, &skin.menu_options, &skin.menu_exit};
}

std::optional<int> EntradaBajoPuntero(const shell::TSkin& skin, SDL_Point punto, int desplazamiento) {
  const auto cajas = CajasMenu(skin);
  for (int i = 0; i < kEntradasMenu; ++i) {
    const shell::TSkinTexto& caja = *cajas[static_cast<std::size_t>(i)];
    // A box's x is its centre (`DibujarEntradas` draws at x minus half the width), so the point
    // hits when it is less than half a width from it; a box whose width is still zero never
    // matches.
    const bool enX = std::abs(punto.x - (desplazamiento + caja.x)) * 2 < caja.width;
    // Both bounds are strict, so a point on the top or bottom edge of a box is outside it.
    const bool enY = punto.y > caja.y && punto.y < caja.y + caja.height;
    if (enX && enY) return i;
  }
  return std::nullopt;
}

bool PulsacionAceptaMenu(const shell::TSkin& skin, SDL_Point punto, int desplazamiento) {
  // The column is centred on the first entry's x for every entry, and it reaches 80 pixels to
  // either side of it.
  const bool enColumna = std::abs(punto.x - (desplazamiento + skin.menu_offline.x)) <= kColumnaAceptar;
  return enColumna && punto.y > skin.menu_offline.y && punto.y < skin.menu_exit.y + skin.menu_exit.height;
}

platform::TextStyle EstiloSkin(const shell::TSkinFont& fuente, int puntos, shell::TColor color) {
  platform::TextStyle estilo;
  // An empty font name leaves the family at the `TextStyle` default.
  if (!fuente.name.empty()) estilo.family = fuente.name;
  estilo.points = puntos;
  estilo.bold = fuente.bold;
  estilo.italic = fuente.italic;
  estilo.colour = ColorSdl(shell::ColorRGB(color));
  return estilo;
}

void TitleMenu::Tick() {
  // The chat box is hidden on every tick that the title menu runs.
  j_.chat.MostrarCaja(false, false);
  shell::AvanzarRelojTitulo(j_.skin, j_.shell.MoveCount);
  const bool menuVisible = shell::MenuVisible(j_.skin);
  shell::ProgramarMusicasTitulo(j_.skin, j_.sonido);
  Dibujar(menuVisible);
  // While a modal question is open, all input is left to it, including the mouse and the accept
  // flag.
  if (!j_.preguntas.HayVentanaModal()) Entrada(menuVisible);
  // The update window's work runs only when the settings ask for update checks, and it runs
  // whether or not the menu is showing.
  if (j_.config.ComprobarActualizaciones) j_.actualizaciones.TrabajoActualizador();
}

void TitleMenu::Dibujar(bool menuVisible) {
  platform::Canvas& canvas = j_.pantalla.Canvas();
  canvas.beginScene();
  const shell::PantallaTitulo titulo{canvas, j_.imagenes, j_.pantalla.Desplazamiento(),
                                     j_.config.Transparencias};
  shell::PintarTitulo(j_.skin, j_.v.ColorFondo, j_.shell.MoveCount, titulo);
  j_.sprites.draw(canvas);
  if (menuVisible) DibujarEntradas();
  DibujarTextos();
}

void TitleMenu::DibujarTextos() {
  const int derecha = j_.pantalla.Canvas().logicalWidth();
  const int desplazamiento = j_.pantalla.Desplazamiento();
  PantallaJuego& p = j_.pantalla;
  // The model and the version are anchored to the right edge of the canvas, and the web address to
  // x = 7; only the creator and credit lines follow the title's horizontal offset.
  p.EscribirTexto(EstiloVerdana(kPuntosPequenos, kGris), kModelo, derecha, kYPie, platform::TextAlign::Right);
  p.EscribirTexto(EstiloVerdana(kPuntosPequenos, kBlanco), TextoVersion(), derecha, 0,
                  platform::TextAlign::Right);
  p.EscribirTexto(EstiloVerdana(kPuntosPequenos, kBlanco), TextoWeb(j_.config.URL), 7, 0);
  p.EscribirTexto(EstiloVerdana(kPuntosGrandes, kBlanco), kCreador, desplazamiento + 270, 0);
  p.EscribirTexto(EstiloVerdana(kPuntosPequenos, kGris), kCredito, desplazamiento + 75, kYPie);
}

void TitleMenu::DibujarEntradas() {
  const shell::TSkinFont& fuente = j_.skin.menu_font;
  const int desplazamiento = j_.pantalla.Desplazamiento();
  const auto cajas = CajasMenu(j_.skin);
  const int seleccionada = j_.jugadores.JugadorLocal().MenuSeleccionado;
  for (int i = 0; i < kEntradasMenu; ++i) {
    shell::TSkinTexto& caja = *cajas[static_cast<std::size_t>(i)];
    // The entries' texts are messages "m63" to "m68", taken in menu order.
    const std::string texto = j_.Mensaje("m" + std::to_string(63 + i));
    const SDL_Point medida = j_.pantalla.MedirTexto(EstiloSkin(fuente, fuente.size1, fuente.color1), texto);
    // The measured size is written back into the skin; `EntradaBajoPuntero` reads it on the same
    // tick, since `Tick` draws before it handles input.
    caja.width = medida.x;
    caja.height = medida.y;
    const int x = desplazamiento + caja.x - caja.width / 2;
    // The shadow goes first, in `color2` and moved by `shadow` pixels on both axes, so the text
    // drawn next lies over it.
    if (fuente.shadow != 0) {
      j_.pantalla.EscribirTexto(EstiloSkin(fuente, fuente.size1, fuente.color2), texto, x + fuente.shadow,
                                caja.y + fuente.shadow);
    }
    const shell::TColor color = i == seleccionada ? fuente.color3 : fuente.color1;
    j_.pantalla.EscribirTexto(EstiloSkin(fuente, fuente.size1, color), texto, x, caja.y);
  }
}

void TitleMenu::Entrada(bool menuVisible) {
  // Any input state held counts here, not only a new press.
  if (j_.entrada.Estados() != 0) {
    if (!menuVisible) {
      // The press that skips the intro only skips it; the next tick sees it as held.
      shell::SaltarIntro(j_.skin, j_.sonido);
      // Dropping a pending mouse accept keeps the skipping press from also choosing an entry once
      // the menu appears.
      j_.v.AceptarMenu = false;
      return;
    }
    // While the menu shows, any held input puts the skin's clock back to `menu_in`.
    j_.skin.time = j_.skin.menu_in;
  }
  if (menuVisible) Raton();
  std::int16_t& seleccionada = j_.jugadores.JugadorLocal().MenuSeleccionado;
  const bool arriba = j_.Pulsado(platform::kStateUp);
  const bool abajo = j_.Pulsado(platform::kStateDown);
  // The move sound plays once even when both directions are pressed; in that case down then up
  // leaves the selection where it was.
  if (arriba || abajo) j_.sonido.ReproducirSonido("MenuMover");
  if (abajo) seleccionada = static_cast<std::int16_t>(EntradaVecina(seleccionada, true));
  if (arriba) seleccionada = static_cast<std::int16_t>(EntradaVecina(seleccionada, false));
  // `AceptarMenu` is cleared before `Actuar`, so an accept from a click acts only once.
  if (j_.Pulsado(platform::kStateButton1) || j_.v.AceptarMenu) {
    j_.v.AceptarMenu = false;
    j_.sonido.ReproducirSonido("MenuAceptar");
    Actuar(seleccionada);
  }
}

void TitleMenu::Raton() {
  const int desplazamiento = j_.pantalla.Desplazamiento();
  if (const auto punto = j_.entrada.MovimientoRaton()) {
    if (const auto entrada = EntradaBajoPuntero(j_.skin, *punto, desplazamiento)) {
      j_.jugadores.JugadorLocal().MenuSeleccionado = static_cast<std::int16_t>(*entrada);
    }
  }
  for (const SDL_Point& clic : j_.entrada.ClicsIzquierdos()) {
    // Each click overwrites the flag, so the last click of the tick decides, and a click outside
    // the column clears an earlier one.
    j_.v.AceptarMenu = PulsacionAceptaMenu(j_.skin, clic, desplazamiento);
  }
}

void TitleMenu::Actuar(int entrada) {
  // Each entry without a case here, and any other value, reaches `default` and shows the
  // `kClaveNoDisponible` message through `Aviso`.
  switch (entrada) {
    case MenuOffline:
      Offline();
      break;
    case MenuUnirse:
      Unirse();
      break;
    case MenuCrear:
      Crear();
      break;
    case MenuSalir:
      j_.acciones.pedirCierre();
      break;
    default:
      j_.Aviso(j_.Mensaje(kClaveNoDisponible));
      break;
  }
}

// The game is joined at the settings' address (the command line or the web lobby's list sets it).
void TitleMenu::Unirse() {
  // Without a connect action, the entry does nothing and no callback runs.
  if (!j_.acciones.conectarPartida) return;
  j_.acciones.conectarPartida(false, [this](bool conectado) {
    // On a failed connection the callback returns at once and the title menu stays.
    if (!conectado) return;
    j_.chat.MostrarPanel(true);
    j_.v.VerChatResumen = false;
    // A joined game starts the chat at position 0, whereas `Offline` starts it at its last frame.
    j_.v.PosChat = 0;
    j_.sonido.DetenerMusica(0);
    j_.shell.EstadoJuego = shell::EstadoJuego::ejPasarChat;
  });
}

void TitleMenu::Crear() {
  if (!j_.acciones.conectarPartida) return;
  j_.acciones.conectarPartida(true, [this](bool conectado) {
    if (!conectado) return;
    // A created game refreshes its web publication and then takes the same path as offline play.
    j_.web.RefrescarPublicacion();
    Offline();
  });
}

void TitleMenu::Offline() {
  j_.sonido.DetenerMusica(0);
  CargarFase(j_, nullptr);
  j_.chat.MostrarPanel(true);
  j_.v.VerChatResumen = false;
  // The position is the last chat frame: with 10 frames it is 9, and with no frames the `max`
  // keeps it at 0.
  j_.v.PosChat = std::max(j_.FramesDisplayChat() - 1, 0);
  j_.shell.EstadoJuego = shell::EstadoJuego::ejPasarChat;
  // The greeting is inserted only after the state has changed to `ejPasarChat`.
  j_.chat.Insertar("CPU", j_.Mensaje("m97"));
}

}  // namespace vantrix::program

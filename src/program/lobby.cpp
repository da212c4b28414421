/*
 * Runs the lobby: the pass into the chat state, then each tick's camera, drawing and buttons.
 * PasarChat sets up the ship, music, chat and default button once. Each Tick then reports the
 * local state and moves the camera. Unless minimised, it works out which buttons are available,
 * animates the chat display, draws the whole screen and reads input while no modal window is open.
 * Left and right step between neighbouring buttons, and Button1 acts on the selected one, often
 * through a question whose continuation runs later. Once EmpezarFase is set, the tick moves the
 * game to ejPasarFase.
 */
#include "program/lobby.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/image_list.h"
#include "platform/input.h"
#include "platform/sprite_engine.h"
#include "program/end_game.h"
#include "program/current_stage.h"
#include "program/game.h"
#include "program/title_menu.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "shell/skin_parse.h"
#include "shell/skin_title.h"
#include "shell/util/memory.h"
#include "shell/util/text.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

using shell::EstadoJuego;
using shell::Mayusculas;

// Fifteen minutes in the clock's milliseconds, used as the lobby's time when none is left.
constexpr std::uint64_t kQuinceMinutosMs = 15 * 60 * 1000;
constexpr int kFadeMusicaMs = 500;
constexpr int kMargenNombreLCD = 50;
constexpr double kReinicioNombreLCD = 60;
constexpr double kReinicioDescripcionLCD = 100;
// Flags are drawn while CicloMarcador is above 3000; the player boxes show scores instead of names
// while it is above 2999.
constexpr int kCicloBanderas = 3000;
constexpr int kCicloPuntos = 2999;
constexpr std::size_t kLetrasNombre = 9;

bool SoloBlancos(const std::string& texto) {
  // Also true for an empty string, so an empty chat line counts as blank.
  return std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

SDL_Rect Caja(const shell::TSkinTexto& t, int desplazamiento) {
  // Skin text boxes use 4:3 coordinates, so only x is shifted by the screen's offset.
  return SDL_Rect{desplazamiento + t.x, t.y, t.width, t.height};
}

}  // namespace

Rol Lobby::RolLocal() const {
  // Roles by precedence: not connected means offline, then server, then master, and otherwise
  // client.
  if (!j_.online.Estoy_Conectado()) return Rol::Offline;
  if (j_.online.Soy_Servidor()) return Rol::Servidor;
  return j_.online.SoyMaster() ? Rol::Master : Rol::Cliente;
}

SituacionLobby Lobby::Situacion() const {
  const stage::TBRMInfoMapa* elegida = stage::BuscarMapa(j_.mapas, j_.v.MapaElegido);
  SituacionLobby s;
  s.rol = RolLocal();
  // faseElegida depends only on the identifier, but superada and nivelInsuficiente need the entry
  // to be found. An identifier missing from the catalogue therefore reads as chosen but neither
  // passed nor denied.
  s.faseElegida = !j_.v.MapaElegido.empty();
  s.superada = elegida != nullptr && elegida->Superado;
  s.nivelInsuficiente = elegida != nullptr && j_.v.NivelMaximo < elegida->Nivel;
  s.heAcabado = j_.jugadores.JugadorLocal().HeAcabado;
  s.partidaIniciada = j_.shell.PartidaIniciada;
  s.todosTienenFase = j_.shell.TodosTienenFase;
  s.todosEnLobby = j_.shell.TodosEnLobby;
  return s;
}

void Lobby::PasarChat() {
  shell::LiberarMemoria(j_.config.LiberarMemoria);
  j_.sprites.sweepDead();
  // Only when the time is spent (0 or less) does the lobby get fifteen minutes from now.
  if (j_.shell.TiempoRestante < 1) j_.shell.FinTiempo = j_.reloj.monotonicMs() + kQuinceMinutosMs;
  shell::DatosNave& nave = j_.jugadores.JugadorLocal();
  j_.online.EnviarEstado(nave, true, false);
  j_.online.EnviarPuntos(nave);
  // If placing the chat fails, the error is logged and the pass carries on.
  try {
    j_.chat.Colocar(true);
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al reposicionar el chat");
  }
  nave.Estado = EstadoJuego::ejChat;
  j_.chat.PasarLineaUltima();
  j_.sonido.ProximaMusica("Chat", -1, kFadeMusicaMs);
  // The summary ends the started span itself, once no ship is left in the stage.
  if (j_.shell.PartidaIniciada) j_.resumen.ConstruirResumen();
  j_.jugadores.ReiniciarJugador(false, false);
  j_.jugadores.MostrarJugador(false);
  j_.preguntas.QuitarEspera();
  // PosChat starts at the display's last frame, which is closed: 7 with 8 frames, and 0 when there
  // are no frames.
  j_.v.PosChat = std::max(j_.FramesDisplayChat() - 1, 0);
  j_.v.EmpezarFase = false;
  // The default button is Play when a stage is chosen and loaded. Otherwise a machine that picks
  // stages gets Stage, with the selector on the first entry, or -1 for an empty catalogue. Any
  // other machine gets Play with no selector entry.
  if (!j_.v.MapaElegido.empty() && j_.fase.Mapa) {
    j_.v.opcionLobby = OpcionLobby::Play;
  } else if (j_.EligeFases()) {
    j_.v.opcionLobby = OpcionLobby::Stage;
    j_.v.IndiceMapa = j_.mapas.empty() ? -1 : 0;
  } else {
    j_.v.opcionLobby = OpcionLobby::Play;
    j_.v.IndiceMapa = -1;
  }
  j_.shell.EstadoJuego = EstadoJuego::ejChat;
  j_.v.PistaJugar = false;
  j_.v.PistaFase = false;
}

void Lobby::Tick() {
  shell::DatosNave& nave = j_.jugadores.JugadorLocal();
  // Sent on every tick, so the other machines keep seeing this ship in the lobby.
  nave.Estado = EstadoJuego::ejChat;
  j_.online.EnviarEstado(nave, false, true);
  Camara();
  // Sprites move only once a stage is chosen; an exception while moving them is logged and the
  // tick carries on.
  if (!j_.v.MapaElegido.empty()) {
    try {
      j_.sprites.move(j_.shell.MoveCount);
      j_.sprites.sweepDead();
    } catch (const std::exception& e) {
      shell::LogError(e, "ERROR al mover los sprites");
    }
  }
  // A minimised window skips drawing and input, but still reports its state and still acts on
  // EmpezarFase.
  if (!j_.shell.Minimizado) {
    const Disponibles disponibles = CalcularDisponibles();
    AnimarDisplay();
    Dibujar(disponibles);
    if (!j_.preguntas.HayVentanaModal()) {
      j_.chat.Teclear(false);
      Botones(disponibles);
    }
  }
  // EmpezarFase is set by Empezar, either directly or from a question's answer; the state switch
  // happens here.
  if (j_.v.EmpezarFase) j_.shell.EstadoJuego = EstadoJuego::ejPasarFase;
}

// Online the camera follows the watched ship (along the stage only while its entry is not passed);
// otherwise it shows the stage's start.
void Lobby::Camara() {
  if (const shell::DatosNave* visto = j_.jugadores.JugadorVisto()) {
    // Once the shown entry is passed, x keeps its current value, so the camera follows only
    // vertically.
    const double x = j_.EntradaMostrada().Superado ? j_.sprites.x() : -visto->XScroll;
    j_.sprites.setPosition(x, -visto->YScroll);
  } else if (const stage::TBRMMapa* mapa = j_.fase.Mapa.get()) {
    j_.sprites.setPosition(-mapa->XOrigen, -mapa->YOrigen);
  } else {
    j_.sprites.setPosition(0, 0);
  }
}

Lobby::Disponibles Lobby::CalcularDisponibles() const {
  const SituacionLobby s = Situacion();
  // Chat's value starts at 2; it becomes 0 while the panel is shown, or 1 while a line is pending.
  Disponibles d{DisponibilidadJugar(s), DisponibilidadSalir(s), DisponibilidadFase(s), 2};
  if (j_.chat.PanelVisible()) {
    d.chat = 0;
  } else if (j_.chat.HayLineaPendiente()) {
    d.chat = 1;
  }
  return d;
}

bool Lobby::Escribiendo() const {
  // Typing counts only when the panel is shown, the selected button is not Stage, and some text
  // has been entered. While typing, the button picture is hidden, the label is greyed and the
  // buttons do nothing.
  return j_.chat.PanelVisible() && j_.v.opcionLobby != OpcionLobby::Stage && !j_.chat.TextoEscrito().empty();
}

int Lobby::AlphaSuperpuesta(int alphaPropia) const {
  const int jugadores = static_cast<int>(j_.jugadores.ListaJugadores().size());
  return AlphaCockpit(alphaPropia, j_.chat.PanelVisible(), j_.v.VerChatResumen, jugadores);
}

void Lobby::AnimarDisplay() {
  // The display closes when neither the panel nor the summary is shown, or when a stage is
  // starting.
  const bool cerrar = (!j_.chat.PanelVisible() && !j_.v.VerChatResumen) || j_.v.EmpezarFase;
  const bool abiertoAntes = j_.v.PosChat <= 0;
  j_.v.PosChat = AnimarPosChat(j_.v.PosChat, j_.shell.MoveCount, j_.FramesDisplayChat(), cerrar);
  try {
    if (cerrar) {
      j_.chat.MostrarCaja(false, false);
    } else if (j_.v.PosChat <= 0 && !abiertoAntes) {
      j_.chat.MostrarCaja(true, !j_.shell.Minimizado);
    }
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al poner el chat visible");
  }
}

void Lobby::Dibujar(const Disponibles& disponibles) {
  platform::Canvas& canvas = j_.pantalla.Canvas();
  // The drawing order sets the layers. It runs sprites, remote names, cockpit and skin pictures,
  // lives, LEDs, preview, chat display and button picture. Then come medals, flags, and the
  // summary or the chat text, and last the LCD, player and label texts.
  canvas.beginScene();
  canvas.fill(0);
  j_.sprites.draw(canvas);
  if (j_.online.Estoy_Conectado()) j_.jugadores.PintarNombresRemotos();
  // The cockpit's alpha starts from the skin's default and is adjusted by AlphaSuperpuesta, as the
  // other overlays are.
  DibujarCabina(AlphaSuperpuesta(j_.skin.chat_cockpit.def_alpha));
  DibujarVidas();
  DibujarLeds();
  DibujarPreview(AlphaSuperpuesta(255));
  DibujarGrafico("DisplayChat", j_.skin.chat_display, static_cast<int>(j_.v.PosChat),
                 AlphaSuperpuesta(j_.skin.chat_display.def_alpha));
  const bool escribiendo = Escribiendo();
  if (!escribiendo) {
    static constexpr std::string_view kImagenes[] = {"MenuFase", "MenuChat", "MenuJugar", "MenuSalir"};
    // The button picture's index follows OpcionLobby's declared order: Stage, Chat, Play, Exit.
    DibujarGrafico(kImagenes[static_cast<int>(j_.v.opcionLobby)], j_.skin.chat_menu_bmp, 0, 255);
  }
  if (j_.v.VerChatResumen) j_.resumen.PintarMedallas();
  if (j_.shell.CicloMarcador > kCicloBanderas) DibujarBanderas();
  if (j_.v.VerChatResumen) {
    j_.resumen.PintarResumen();
  } else if (j_.chat.PanelVisible() && j_.v.PosChat <= 0) {
    j_.chat.Pintar(j_.shell.MoveCount);
  }
  DibujarTextos(disponibles, escribiendo);
}

void Lobby::DibujarCabina(int alpha) {
  shell::AnimarGraficoLobby(j_.skin.chat_cockpit, j_.shell.MoveCount);
  DibujarGrafico("Cockpit", j_.skin.chat_cockpit, static_cast<int>(j_.skin.chat_cockpit.AnimPos), alpha);
  for (std::size_t i = 0; i < j_.skin.chat_picture.size(); ++i) {
    shell::TSkinGrafico& grafico = j_.skin.chat_picture[i];
    shell::AnimarGraficoLobby(grafico, j_.shell.MoveCount);
    DibujarGrafico(shell::NombreImagenLobby(static_cast<int>(i)), grafico, static_cast<int>(grafico.AnimPos),
                   AlphaSuperpuesta(grafico.def_alpha));
  }
}

void Lobby::DibujarGrafico(std::string_view imagen, const shell::TSkinGrafico& grafico, int frame,
                           int alpha) {
  const platform::Picture* picture = j_.imagenes.find(imagen);
  // A missing picture, or one without patterns, draws nothing. The frame wraps by the pattern
  // count, so frame 9 of a 4-pattern picture draws pattern 1.
  if (picture == nullptr || picture->patternCount() <= 0) return;
  const bool panelCerrado = !j_.chat.PanelVisible() && !j_.v.VerChatResumen;
  // Blends when transparencies are on and alpha is below 255, and always blends while both the
  // panel and the summary are closed; otherwise it draws plain at 255.
  const bool mezclar = (j_.config.Transparencias && alpha < 255) || panelCerrado;
  // Only the graphic's first position is used.
  const shell::TSkinPunto& punto = grafico.pos.front();
  j_.pantalla.Canvas().draw(*picture, frame % picture->patternCount(), j_.pantalla.Desplazamiento() + punto.x,
                            punto.y, mezclar ? platform::DrawMode::Blend : platform::DrawMode::Plain,
                            mezclar ? alpha : 255);
}

void Lobby::DibujarVidas() {
  const platform::Picture* vida = j_.imagenes.find("vida");
  if (vida == nullptr) return;
  // Lives are capped at the skin's maximum, and each icon sits one pattern width to the right of
  // the previous one.
  const int vidas = std::min<int>(j_.skin.chat_max_lives, j_.jugadores.JugadorLocal().Vidas);
  const shell::TSkinPunto& punto = j_.skin.chat_lives.pos.front();
  for (int i = 0; i < vidas; ++i) {
    j_.pantalla.Canvas().draw(*vida, 0, j_.pantalla.Desplazamiento() + punto.x + i * vida->patternWidth(),
                              punto.y);
  }
}

void Lobby::DibujarLeds() {
  const auto naves = j_.jugadores.ListaJugadores();
  // At most kJugadoresSkin ships are drawn, one per skin slot.
  for (std::size_t i = 0; i < naves.size() && i < shell::kJugadoresSkin; ++i) {
    const shell::DatosNave& d = *naves[i];
    const int frame = FrameLed(d.TengoLaFase, d.Estado == EstadoJuego::ejFase);
    DibujarGrafico("LedJugador" + std::to_string(i + 1), j_.skin.chat_ply_led[i], frame, 255);
  }
}

void Lobby::DibujarPreview(int alpha) {
  const stage::TBRMInfoMapa& entrada = j_.EntradaMostrada();
  // An entry is shown when a stage is chosen, or when the Stage button is on an entry with an
  // identifier; otherwise the no-map picture is drawn.
  const bool conEntrada =
      !j_.v.MapaElegido.empty() || (j_.v.opcionLobby == OpcionLobby::Stage && !entrada.Identificador.empty());
  const SDL_Rect caja{j_.pantalla.Desplazamiento() + j_.skin.chat_preview.x, j_.skin.chat_preview.y,
                      stage::kAnchoPreview, stage::kAltoPreview};
  const platform::DrawMode modo = alpha < 255 ? platform::DrawMode::Blend : platform::DrawMode::Plain;
  auto dibujar = [&](const platform::Picture* picture) {
    if (picture != nullptr) j_.pantalla.Canvas().drawTo(*picture, 0, caja, modo, alpha);
  };
  if (!conEntrada) {
    dibujar(j_.imagenes.find("PreviewSinMapa"));
    return;
  }
  const platform::Picture* preview = j_.previews.find(entrada.Identificador);
  // The stage's own preview is drawn, or the default one; then a Pass stamp goes over it, or a
  // Denied stamp when the level is too high.
  dibujar(preview != nullptr ? preview : j_.imagenes.find("PreviewDefecto"));
  if (entrada.Superado) {
    dibujar(j_.imagenes.find("PreviewPass"));
  } else if (j_.v.NivelMaximo < entrada.Nivel) {
    dibujar(j_.imagenes.find("PreviewDenied"));
  }
}

// Each flag's top-left 28 x 16 pixels, scaled into a 16 x 10 box beside the player's name.
void Lobby::DibujarBanderas() {
  const auto naves = j_.jugadores.ListaJugadores();
  for (std::size_t i = 0; i < naves.size() && i < shell::kJugadoresSkin; ++i) {
    const platform::Picture* bandera =
        j_.imagenes.find("Pais" + std::to_string(naves[i]->IndiceColor));
    if (bandera == nullptr) continue;
    const shell::TSkinTexto& nombre = j_.skin.chat_ply_name[i];
    j_.pantalla.Canvas().drawTo(*bandera, 0,
                                SDL_Rect{j_.pantalla.Desplazamiento() + nombre.x, nombre.y, 16, 10});
  }
}

void Lobby::DibujarTextos(const Disponibles& disponibles, bool escribiendo) {
  DibujarLCD();
  DibujarJugadores();
  DibujarEtiqueta(disponibles, escribiendo);
}

void Lobby::DibujarLCD() {
  const stage::TBRMInfoMapa& entrada = j_.EntradaMostrada();
  const shell::TSkinFont& fuente = j_.skin.chat_lcd_font;
  const platform::TextStyle estilo = EstiloSkin(fuente, fuente.size1, fuente.color1);
  const int desplazamiento = j_.pantalla.Desplazamiento();
  const double mc = j_.shell.MoveCount;

  const SDL_Rect nombre = Caja(j_.skin.chat_lcd_name, desplazamiento);
  const int anchoNombre = j_.pantalla.MedirTexto(estilo, entrada.Nombre).x;
  // A name that fits is centred. A wider one scrolls, and its position is kept in PosNombreLCD
  // across ticks.
  int xNombre = nombre.x + (nombre.w - anchoNombre) / 2;
  if (anchoNombre > nombre.w) {
    // Names scroll with margin 50 and restart at 60; the description uses margin 0 and restarts at
    // 100.
    j_.v.PosNombreLCD = ScrollLCD(j_.v.PosNombreLCD, mc, anchoNombre, kMargenNombreLCD, kReinicioNombreLCD);
    xNombre = nombre.x + static_cast<int>(j_.v.PosNombreLCD);
  }
  j_.pantalla.EscribirTextoRecortado(estilo, entrada.Nombre, xNombre, nombre.y, nombre);

  const SDL_Rect nivel = Caja(j_.skin.chat_lcd_level, desplazamiento);
  j_.pantalla.EscribirTexto(estilo, std::to_string(entrada.Nivel), nivel.x + nivel.w / 2, nivel.y,
                            platform::TextAlign::Centre);

  const SDL_Rect descripcion = Caja(j_.skin.chat_lcd_desc, desplazamiento);
  const int anchoDescripcion = j_.pantalla.MedirTexto(estilo, entrada.Observaciones).x;
  // The description scrolls whatever its width.
  j_.v.PosDescripcionLCD =
      ScrollLCD(j_.v.PosDescripcionLCD, mc, anchoDescripcion, 0, kReinicioDescripcionLCD);
  j_.pantalla.EscribirTextoRecortado(estilo, entrada.Observaciones,
                                     descripcion.x + static_cast<int>(j_.v.PosDescripcionLCD), descripcion.y,
                                     descripcion);
}

void Lobby::DibujarJugadores() {
  // The player list is sorted before drawing, with PartidaIniciada passed to the sort.
  j_.jugadores.Ordenar(j_.shell.PartidaIniciada);
  const shell::TSkinFont& fuente = j_.skin.chat_ply_font;
  const platform::TextStyle estilo = EstiloSkin(fuente, fuente.size1, fuente.color1);
  const bool puntos = j_.shell.CicloMarcador > kCicloPuntos;
  const auto naves = j_.jugadores.ListaJugadores();
  for (std::size_t i = 0; i < naves.size() && i < shell::kJugadoresSkin; ++i) {
    const shell::DatosNave& d = *naves[i];
    const SDL_Rect caja = Caja(j_.skin.chat_ply_name[i], j_.pantalla.Desplazamiento());
    if (puntos) {
      // Stage points are shown during a started run, and total points otherwise.
      const std::int64_t valor = j_.shell.PartidaIniciada ? d.PuntosFase : d.Puntos;
      j_.pantalla.EscribirTexto(estilo, std::to_string(valor), caja.x + caja.w, caja.y,
                                platform::TextAlign::Right);
    } else {
      j_.pantalla.EscribirTexto(estilo, Mayusculas(d.Nombre.substr(0, kLetrasNombre)), caja.x, caja.y);
    }
  }
}

void Lobby::DibujarEtiqueta(const Disponibles& disponibles, bool escribiendo) {
  // Button text numbers, indexed in OpcionLobby's declared order.
  static constexpr int kBotones[] = {12, 10, 11, 6};  // fase, chat, jugar, salir
  const OpcionLobby opcion = j_.v.opcionLobby;
  int valor = disponibles.chat;
  if (opcion == OpcionLobby::Play) valor = disponibles.jugar.valor;
  if (opcion == OpcionLobby::Exit) valor = disponibles.salir.valor;
  if (opcion == OpcionLobby::Stage) valor = disponibles.fase.valor;
  shell::TSkinFont fuente = j_.skin.chat_menu_font;
  fuente.bold = false;
  fuente.italic = false;
  // Values 0 (at once) and 1 (by question) use color1; value 2 (unavailable), or typing, uses
  // color3.
  const shell::TColor color = valor != 2 && !escribiendo ? fuente.color1 : fuente.color3;
  const SDL_Rect caja = Caja(j_.skin.chat_menu_pos, j_.pantalla.Desplazamiento());
  j_.pantalla.EscribirTexto(EstiloSkin(fuente, fuente.size2, color),
                            j_.Boton(kBotones[static_cast<int>(opcion)]), caja.x + caja.w / 2, caja.y,
                            platform::TextAlign::Centre);
}

void Lobby::Botones(const Disponibles& disponibles) {
  // No button acts while the player is typing.
  if (Escribiendo()) return;
  switch (j_.v.opcionLobby) {
    case OpcionLobby::Chat:
      BotonChat();
      break;
    case OpcionLobby::Play:
      BotonJugar(disponibles.jugar);
      break;
    case OpcionLobby::Exit:
      BotonSalir(disponibles.salir);
      break;
    case OpcionLobby::Stage:
      BotonFase(disponibles.fase);
      break;
  }
}

void Lobby::Mover(OpcionLobby destino) {
  j_.sonido.ReproducirSonido("MenuMover");
  j_.v.opcionLobby = destino;
}

void Lobby::BotonChat() {
  // Right goes to Play; Up hides the chat panel and Down shows it.
  if (j_.Pulsado(platform::kStateRight)) return Mover(OpcionLobby::Play);
  if (j_.Pulsado(platform::kStateUp)) j_.chat.MostrarPanel(false);
  if (j_.Pulsado(platform::kStateDown)) j_.chat.MostrarPanel(true);
}

void Lobby::BotonJugar(const Disponibilidad& jugar) {
  if (j_.Pulsado(platform::kStateRight)) return Mover(OpcionLobby::Exit);
  if (j_.Pulsado(platform::kStateLeft)) {
    if (j_.v.VerChatResumen) {
      j_.v.VerChatResumen = false;
      j_.chat.MostrarPanel(true);
    }
    // Leaving Play to the left closes the summary and shows the chat panel again.
    return Mover(OpcionLobby::Chat);
  }
  // Button1 acts only when the chat line holds nothing but blanks.
  if (!j_.Pulsado(platform::kStateButton1) || !SoloBlancos(j_.chat.TextoEscrito())) return;
  // Value 2 shows a notice with the reason, 0 starts at once, and any other value asks m27 first
  // and starts only on the first button.
  if (jugar.valor == 2) {
    j_.Aviso(j_.Mensaje(jugar.motivo));
  } else if (jugar.valor == 0) {
    Empezar();
  } else {
    j_.preguntas.Preguntar(j_.Mensaje("m27"), j_.Boton(3), j_.Boton(4), "", [this](int boton) {
      if (boton == 1) Empezar();
    });
  }
}

void Lobby::Empezar() {
  j_.v.EmpezarFase = true;
  j_.v.EstadoFinNivel = shell::TEstadoFinNivel::efnNada;
  j_.sonido.DetenerMusica(kFadeMusicaMs);
  j_.sonido.ReproducirSonido("MenuStart");
  // Machines that do not pick stages stop here. The one that does sends the player list and the
  // start with the stage time, then sets FinTiempo: a 120-second stage ends 120000 ms from now. A
  // missing or negative stage time gives 0.
  if (!j_.EligeFases()) return;
  const int tiempo = j_.fase.Mapa ? std::max<int>(j_.fase.Mapa->Tiempo, 0) : 0;
  j_.online.EnviarListaJugadores();
  j_.online.EnviarInicio(tiempo);
  j_.shell.FinTiempo = j_.reloj.monotonicMs() + static_cast<std::uint64_t>(tiempo) * 1000;
}

void Lobby::BotonSalir(const Disponibilidad& salir) {
  if (j_.Pulsado(platform::kStateLeft)) return Mover(OpcionLobby::Play);
  // Right goes to Stage only on a machine that picks stages.
  if (j_.Pulsado(platform::kStateRight) && j_.EligeFases()) return Mover(OpcionLobby::Stage);
  if (!j_.Pulsado(platform::kStateButton1)) return;
  // Value 0 ends the run at once with true; any other value asks m28 first and ends with false on
  // the first button.
  if (salir.valor == 0) {
    j_.sonido.ReproducirSonido("MenuCancelar");
    AcabarPartida(j_, true);
    return;
  }
  j_.preguntas.Preguntar(j_.Mensaje("m28"), j_.Boton(3), j_.Boton(4), "", [this](int boton) {
    if (boton != 1) return;
    j_.sonido.ReproducirSonido("MenuCancelar");
    AcabarPartida(j_, false);
  });
}

void Lobby::BotonFase(const Disponibilidad& fase) {
  const int total = static_cast<int>(j_.mapas.size());
  // An unset selector snaps to the first entry when the catalogue has any.
  if (j_.v.IndiceMapa < 0 && total > 0) j_.v.IndiceMapa = 0;
  const bool abajo = j_.Pulsado(platform::kStateDown);
  if (abajo || j_.Pulsado(platform::kStateUp)) {
    j_.sonido.ReproducirSonido("MenuMover");
    // PasoSelector also takes Ctrl and Shift; the description scroll restarts at 100 for the new
    // entry.
    j_.v.IndiceMapa = PasoSelector(j_.v.IndiceMapa, total, abajo, j_.entrada.Ctrl(), j_.entrada.Shift());
    j_.v.PosDescripcionLCD = kReinicioDescripcionLCD;
  }
  if (j_.Pulsado(platform::kStateLeft)) {
    const stage::TBRMInfoMapa* elegida = stage::BuscarMapa(j_.mapas, j_.v.MapaElegido);
    // Leaving puts the selector back on the chosen stage, or -1 when no chosen stage is found.
    j_.v.IndiceMapa = elegida != nullptr ? static_cast<int>(elegida - j_.mapas.data()) : -1;
    return Mover(OpcionLobby::Exit);
  }
  if (j_.Pulsado(platform::kStateButton1)) ElegirEntrada(fase);
}

void Lobby::ElegirEntrada(const Disponibilidad& fase) {
  if (j_.v.IndiceMapa < 0 || j_.v.IndiceMapa >= static_cast<int>(j_.mapas.size())) return;
  const stage::TBRMInfoMapa& entrada = j_.mapas[static_cast<std::size_t>(j_.v.IndiceMapa)];
  // Choosing the stage that is already chosen does nothing.
  if (entrada.Identificador == j_.v.MapaElegido) return;
  // Passed entries are refused with m29, and entries above the player's level with m30.
  if (entrada.Superado || j_.v.NivelMaximo < entrada.Nivel) {
    j_.sonido.ReproducirSonido("MenuCancelar");
    j_.Aviso(j_.Mensaje(entrada.Superado ? "m29" : "m30"));
    return;
  }
  if (fase.valor == 0) return Elegir(entrada.Identificador);
  // Value 0 chooses at once, 1 asks m31 first, and any other value does nothing.
  if (fase.valor != 1) return;
  j_.preguntas.Preguntar(j_.Mensaje("m31"), j_.Boton(3), j_.Boton(4), "",
                         [this, identificador = entrada.Identificador](int boton) {
                           if (boton == 1) Elegir(identificador);
                         });
}

// The entry is looked up again: the catalogue may have changed while a question was open.
void Lobby::Elegir(const std::string& identificador) {
  const stage::TBRMInfoMapa* entrada = stage::BuscarMapa(j_.mapas, identificador);
  if (entrada == nullptr) return;
  j_.sonido.ReproducirSonido("MenuAceptar");
  j_.online.EnviarFase(entrada->Identificador);
  // The choice is sent online before the stage is loaded on this machine.
  CargarFase(j_, entrada);
  j_.v.opcionLobby = OpcionLobby::Play;
  // The chat line is emptied once a stage is chosen.
  j_.chat.VaciarTexto();
}

}  // namespace vantrix::program

/*
 * Builds a whole Game whose every engine is a fake, so tests can drive its states one tick at a
 * time without a window. Each fake keeps what it is handed in public fields: texts written, frames
 * presented, questions asked, scenery steps, chat lines and update requests. Tests set up the game
 * and check it through those fields. PiezasJuego owns every piece and builds them in declaration
 * order; Game and GameStates come last because they hold references to the pieces above them. Tick
 * loads one tick's input, runs the current state once, then drops that tick's mouse motion and
 * clicks.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/texts.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/image_list.h"
#include "platform/sprite_engine.h"
#include "program/game_states.h"
#include "program/game.h"
#include "program/null_summary.h"
#include "program/ship_players.h"
#include "ship/ship_messages.h"
#include "shell/null_web_lobby.h"
#include "support/fake_online_play.h"
#include "support/fake_sound.h"
#include "shell/config.h"
#include "stage/stage.h"

// A game with every engine faked, driven tick by tick without a window.
namespace vantrix::program::testing {

// What the ships send online: nowhere, until a test hands them to its online game.
class MensajesNavesPrueba final : public ship::ShipMessages {
 public:
  // With no destination the ships count as offline and not serving, and the frame interval falls
  // back to the offline value of NullShipMessages.
  bool Estoy_Conectado() const override { return destino != nullptr && destino->Estoy_Conectado(); }
  bool Soy_Servidor() const override { return destino != nullptr && destino->Soy_Servidor(); }
  int TiempoEntreTramas() const override {
    return destino != nullptr ? destino->TiempoEntreTramas() : ship::NullShipMessages::kTiempoEntreTramasOffline;
  }
  // Each frame is forwarded only when a destination is set; otherwise it is dropped.
  void TramaPosicion(const ship::TJugador& jugador) override {
    if (destino != nullptr) destino->TramaPosicion(jugador);
  }
  void TramaArmas(const ship::TJugador& jugador, bool desechable) override {
    if (destino != nullptr) destino->TramaArmas(jugador, desechable);
  }
  void TramaPuntos(const ship::TJugador& jugador) override {
    if (destino != nullptr) destino->TramaPuntos(jugador);
  }
  void EnviarMaster(int idMaster) override {
    if (destino != nullptr) destino->EnviarMaster(idMaster);
  }
  // Not owned. A test points it at its online game, which must outlive these messages.
  ship::ShipMessages* destino = nullptr;
};

// The game's real ships over a test's engine and pictures, flown by `entrada`; they send online through
// `mensajes` when given.
struct NavesPrueba {
  // The level text "NIVEL" and the constant 0 and 60 are fixed answers from lambdas. The entry
  // callback is moved in, so input is read on each call rather than copied once.
  NavesPrueba(platform::SpriteEngine& sprites, platform::ImageList& imagenes, platform::Canvas& canvas,
              sound::Sound& sonido, shell::ShellState& estado, const shell::Config& config, const FaseActual& fase,
              std::function<std::uint64_t()> entrada, ship::ShipMessages* mensajes = nullptr)
      : jugadores(ShipPlayers::Piezas{sprites, imagenes, canvas, sonido, estado, rng, config, fase, {},
                                      std::move(entrada), [](std::string_view) { return std::string("NIVEL"); },
                                      [] { return 0; }, [] { return 60; }, mensajes}) {}
  // Declared before jugadores so it is built before the pieces that use it are handed over. The
  // fixed seed of 1 starts every fixture from the same seed.
  platform::Rng rng{1};
  ShipPlayers jugadores;
};

// Text is 8 pixels per character and 12 high; every text written is kept.
class PantallaFalsa final : public PantallaJuego {
 public:
  struct Escrito {
    std::string texto;
    int x;
    int y;
    SDL_Color color;
  };
  // A headless canvas 640 wide backs Canvas(). Text never reaches its pixels; it is only recorded
  // in escritos.
  PantallaFalsa() {
    std::string error;
    canvas_ = platform::Canvas::createHeadless(640, error);
  }
  platform::Canvas& Canvas() override { return *canvas_; }
  int Desplazamiento() const override { return 0; }
  // The style is ignored: "AB" measures {16, 12}.
  SDL_Point MedirTexto(const platform::TextStyle&, std::string_view texto) override {
    return {static_cast<int>(texto.size()) * 8, 12};
  }
  // Alignment is dropped, so the recorded x and y are exactly as passed.
  void EscribirTexto(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                     platform::TextAlign) override {
    escritos.push_back({std::string(texto), x, y, estilo.colour});
  }
  // The clip rectangle is dropped, so a clipped text is recorded whole.
  void EscribirTextoRecortado(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                              const SDL_Rect&) override {
    escritos.push_back({std::string(texto), x, y, estilo.colour});
  }
  bool PantallaCompleta() const override { return false; }
  void OcultarCursor() override {}
  void CursorAlOrigen() override {}
  // Keeps every frame shown.
  void Presentar() override { presentados.push_back(canvas_->readPixels()); }

  // Searches from the newest entry, so a text drawn on several ticks yields its latest position;
  // returns null when the text was never written.
  const Escrito* Buscar(std::string_view texto) const {
    for (auto it = escritos.rbegin(); it != escritos.rend(); ++it) {
      if (it->texto == texto) return &*it;
    }
    return nullptr;
  }
  std::vector<Escrito> escritos;
  std::vector<platform::PixelImage> presentados;

 private:
  std::unique_ptr<platform::Canvas> canvas_;
};

class EntradaFalsa final : public EntradaJuego {
 public:
  std::uint64_t Estados() const override { return estados; }
  void FijarEstados(std::uint64_t nuevos) override { estados = nuevos; }
  std::optional<SDL_Point> MovimientoRaton() const override { return movimiento; }
  std::vector<SDL_Point> ClicsIzquierdos() const override { return clics; }
  bool Ctrl() const override { return ctrl; }
  bool Shift() const override { return shift; }

  std::uint64_t estados = 0;
  std::optional<SDL_Point> movimiento;
  std::vector<SDL_Point> clics;
  bool ctrl = false;
  bool shift = false;
};

// Questions wait for the test to answer them.
class PreguntasFalsas final : public PreguntasJuego {
 public:
  struct Pregunta {
    std::string texto;
    std::string boton1;
    std::string boton2;
    std::string boton3;
    std::function<void(int)> continuacion;
  };
  // A question counts as modal while any asked question is still unanswered.
  bool HayVentanaModal() const override { return !abiertas.empty(); }
  void Preguntar(std::string texto, std::string b1, std::string b2, std::string b3,
                 std::function<void(int)> continuacion) override {
    // Stored twice: in abiertas until answered, and in hechas for good, so a test can inspect a
    // question after answering it.
    abiertas.push_back({texto, b1, b2, b3, continuacion});
    hechas.push_back(abiertas.back());
  }
  void MostrarEspera(std::string_view texto) override { esperas.emplace_back(texto); }
  void QuitarEspera() override {}

  // Answers the oldest open question, so abiertas must not be empty. The question is copied and
  // removed before its continuation runs; a continuation that asks again adds a new open question
  // that this call does not erase.
  void Responder(int boton) {
    Pregunta pregunta = abiertas.front();
    abiertas.erase(abiertas.begin());
    if (pregunta.continuacion) pregunta.continuacion(boton);
  }
  std::vector<Pregunta> abiertas;
  std::vector<Pregunta> hechas;
  std::vector<std::string> esperas;
};

// Records the scenery's steps in order; the stage ends when the test says so.
class EscenarioFalso final : public EscenarioJuego {
 public:
  Lectura Leer(stage::TBRMMapa&) override {
    pasos.push_back("Leer");
    return lectura;
  }
  void CrearEstrellasYNubes(stage::TBRMMapa&, bool) override { pasos.push_back("Estrellas"); }
  void OcultarFondos() override { pasos.push_back("OcultarFondos"); }
  // Clears the screen only when clouds do not cover it.
  bool LimpiarPantalla() const override { return !nubes; }
  void CrearEnemigosIniciales() override { pasos.push_back("EnemigosIniciales"); }
  void LimpiarCampo() override { pasos.push_back("LimpiarCampo"); }
  void EventosEnemigos() override {}
  // Only the fourth field follows the test; the first three are always false.
  shell::OtherEvents OtrosEventos() override { return {false, false, false, finDeFase}; }
  void Liberar() override { pasos.push_back("Liberar"); }
  Lectura lectura;
  bool finDeFase = false;
  bool nubes = false;  // the clouds cover the screen
  std::vector<std::string> pasos;
};

class ChatFalso final : public ChatJuego {
 public:
  void Borrar() override {}
  // Notes the move count, then draws what the test asks for.
  void Pintar(int moveCount) override {
    pintados.push_back(moveCount);
    if (dibujar) dibujar();
  }
  void Insertar(std::string_view autor, std::string_view texto) override {
    lineas.push_back(std::string(autor) + ": " + std::string(texto));
  }
  void InsertarRemota(std::string_view autor, std::string_view texto, bool privada) override {
    // A private remote line is marked with a leading "~" so tests can tell it from a public one.
    lineas.push_back((privada ? "~" : "") + std::string(autor) + ": " + std::string(texto));
  }
  void PasarLineaUltima() override {}
  bool PanelVisible() const override { return panel; }
  void MostrarPanel(bool visible) override { panel = visible; }
  bool HayLineaPendiente() const override { return false; }
  void Colocar(bool) override {}
  void Teclear(bool) override {}
  std::string TextoEscrito() const override { return texto; }
  void VaciarTexto() override { texto.clear(); }
  // Focus is only kept while the box is visible; hiding the box drops focus too.
  void MostrarCaja(bool visible, bool foco) override {
    caja = visible;
    foco_ = visible && foco;
  }
  bool CajaVisible() const override { return caja; }
  bool CajaConFoco() const override { return foco_; }
  // linea just counts steps and may go below zero.
  void LineaAnterior() override { --linea; }
  void LineaSiguiente(bool) override { ++linea; }
  bool caja = false;
  bool foco_ = false;
  int linea = 0;
  bool panel = false;
  std::string texto;
  std::vector<std::string> lineas;
  std::vector<int> pintados;
  std::function<void()> dibujar;
};

class VentanasFalsas final : public Windows {
 public:
  bool FaltaCuenta() const override { return faltaCuenta; }
  // Keeps the close callback so a test can close the options window later with the answer it
  // chooses.
  void AbrirOpciones(std::function<void(bool)> alCerrar) override { opciones = std::move(alCerrar); }
  bool faltaCuenta = false;
  std::function<void(bool)> opciones;
};

class ActualizacionesFalsas final : public Updates {
 public:
  void BuscarActualizaciones() override { ++busquedas; }
  void TrabajoActualizador() override {}
  void ActualizarFase(std::string_view id) override { actualizar.emplace_back(id); }
  int busquedas = 0;
  std::vector<std::string> actualizar;
};

// Builds a stage-list entry whose identifier and folder are both `id`. For example, "S3" gets the
// name "Stage S3". The level is narrowed to 16 bits.
inline stage::TBRMInfoMapa Entrada(std::string id, int nivel, bool superado = false) {
  stage::TBRMInfoMapa entrada;
  entrada.Identificador = id;
  entrada.Carpeta = id;
  entrada.Nombre = "Stage " + id;
  entrada.Nivel = static_cast<std::int16_t>(nivel);
  entrada.Superado = superado;
  return entrada;
}

// Everything a game is made of, with every engine faked. A test may hold more than one: machines of one
// online game.
struct PiezasJuego {
  PiezasJuego() {
    // A menu that shows from the start, with six 20-pixel rows around x = 320.
    skin.time_loop = 1000;
    skin.menu_in = 0;
    skin.menu_out = 900;
    int y = 200;
    for (shell::TSkinTexto* caja : CajasMenu(skin)) {
      caja->x = 320;
      caja->y = y;
      y += 20;
    }
    // The chat display image is a 144 x 8, 32-bit ARGB surface.
    platform::PatternLayout cuadros{8, 8, 0, 0};
    imagenes.add(
        "DisplayChat",
        platform::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 8 * 18, 8, 32, SDL_PIXELFORMAT_ARGB8888)),
        cuadros);
    fase.carpetaMapas = "Mapas";
    // Every map built records its path in creados, so tests can tell whether a stage was loaded.
    // Each map takes its load error from errorDeCarga at build time, with time 90 and level 1.
    fase.fabrica = [this](const stage::ParametrosMapa& parametros) {
      creados.push_back(parametros.PathMapa);
      auto mapa = std::make_unique<stage::TBRMMapa>(parametros);
      mapa->ErrorDeCarga = errorDeCarga;
      mapa->Tiempo = 90;
      mapa->Nivel = 1;
      return mapa;
    };
    // Actions that tests check are counted or stored; the rest do nothing.
    juego.acciones.aplicarModoPantalla = [] {};
    juego.acciones.fijarIntervalo = [this](int ms) { intervalo = ms; };
    juego.acciones.releerTrucos = [] {};
    juego.acciones.pedirCierre = [this] { ++cierresPedidos; };
    juego.acciones.cerrarSinPregunta = [this] { ++cierresSinPregunta; };
    juego.acciones.grabarConfiguracion = [] {};
    juego.acciones.alternarPantallaCompleta = [] {};
    juego.acciones.capturarPantalla = [] {};
    juego.acciones.minimizar = [this] { ++minimizados; };
  }

  // One tick of the current state, `estados` held now and `anteriores` in the previous tick.
  void Tick(std::uint64_t estadosAhora = 0, std::uint64_t anteriores = 0, int moveCount = 15) {
    shell.MoveCount = moveCount;
    shell.EstadoAnterior = anteriores;
    entrada.estados = estadosAhora;
    // Mouse motion and clicks are cleared after the state runs, so each is seen on one tick only;
    // held button states stay until the next Tick.
    estadosJuego.Ejecutar(shell.EstadoJuego);
    entrada.movimiento.reset();
    entrada.clics.clear();
  }
  // A fresh press: the previous tick held nothing.
  void Pulsar(std::uint64_t estado) { Tick(estado, 0); }

  shell::ShellState shell;
  GameVariables v;
  shell::TSkin skin;
  shell::Config config;
  language::Texts textos;
  platform::ManualClock reloj;
  platform::SpriteEngine sprites;
  platform::ImageList imagenes;
  platform::ImageList previews;
  stage::ListaMapas mapas;
  stage::TBRMInfoMapa infoActual;
  FaseActual fase;
  PantallaFalsa pantalla;
  EntradaFalsa entrada;
  PreguntasFalsas preguntas;
  vantrix::testing::FakeSound sonido;
  MensajesNavesPrueba mensajesNaves;
  // Uses the canvas of pantalla, which is declared above. The lambda reads entrada on every call,
  // so later changes to entrada.estados reach the ships.
  NavesPrueba naves{sprites, imagenes, pantalla.Canvas(), sonido, shell, config, fase,
                    [this] { return entrada.Estados(); }, &mensajesNaves};
  ShipPlayers& jugadores = naves.jugadores;
  vantrix::testing::FakeOnlinePlay online;
  shell::NullWebLobby web;
  EscenarioFalso escenario;
  ChatFalso chat;
  NullSummary resumen{shell};
  VentanasFalsas ventanas;
  ActualizacionesFalsas actualizaciones;
  // Read when the factory builds a map, so it must be set before a stage loads.
  std::uint16_t errorDeCarga = stage::ecCargado;
  std::vector<std::filesystem::path> creados;
  int intervalo = 1000;
  int cierresPedidos = 0;
  int cierresSinPregunta = 0;
  int minimizados = 0;

  // Declared after every piece it is given, because members are built in declaration order;
  // estadosJuego follows juego for the same reason.
  Game juego{shell,     v,      skin,       config,    textos,          reloj,    sprites,   imagenes,
             previews,  mapas,  infoActual, fase,      pantalla,        entrada,  preguntas, sonido,
             jugadores, online, web,        escenario, chat,            resumen,  ventanas,  actualizaciones,
             {}};
  GameStates estadosJuego{juego};
};

// Combines the gtest fixture with the pieces so TEST_F bodies use the members directly.
class JuegoTest : public ::testing::Test, public PiezasJuego {};

}  // namespace vantrix::program::testing

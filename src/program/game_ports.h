#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_renderer.h"
#include "shell/game_state.h"
#include "shell/skin_sound.h"

namespace vantrix::platform {
class Canvas;
}
namespace vantrix::stage {
class TBRMMapa;
}

// What the game states talk to. Each interface stands for one engine; the engines of later parts
// (ship, HUD, summary, sound, online, web, options, updates, scenery, chat panel) implement them, and
// until they exist the null implementations of null_game_ports.h stand in.
namespace vantrix::program {

enum class EstadoFinNivel : std::uint8_t { efnCompletado, efnFallado, efnAbortado, efnNada };

// "C", "F", "A" or "N", as the state message carries it.
char LetraFinNivel(EstadoFinNivel estado);

// What the states read and write of a ship.
struct DatosNave {
  shell::EstadoJuego Estado = shell::EstadoJuego::ejPasarPreMenu;
  EstadoFinNivel EstFinNivel = EstadoFinNivel::efnNada;
  int Indice = 0;
  int IndiceColor = 0;
  std::string Nombre;
  bool Local = true;
  double X = 0;
  double Y = 0;
  double XScroll = 0;
  double YScroll = 0;
  double AceleracionFin = 0;
  double Aceleracion = 0;
  std::int64_t Puntos = 0;
  std::int64_t PuntosFase = 0;
  int Vidas = 3;
  int LagMuriendo = 0;
  double VelocidadScroll = 6;  // 1/128 pixel per millisecond
  int MenuSeleccionado = 0;
  bool HeAcabado = false;
  bool TengoLaFase = false;
};

// A ship of ListaJugadores.
class NaveJuego {
 public:
  virtual ~NaveJuego() = default;
  virtual DatosNave& Datos() = 0;
  // Back to the start of a stage; `perderArmas` drops the weapons, `nuevaPartida` also the score.
  virtual void ReiniciarJugador(bool perderArmas, bool nuevaPartida) = 0;
  virtual void MostrarJugador(bool visible) = 0;
};

// Every ship in the game, the local one included, in ranking order.
class JugadoresJuego {
 public:
  virtual ~JugadoresJuego() = default;
  virtual std::vector<NaveJuego*> Lista() = 0;
  // Sorts the list by stage score (`porFase`) or by total score, highest first.
  virtual void Ordenar(bool porFase) = 0;
};

// Drawing: the logical canvas and its TrueType text.
class PantallaJuego {
 public:
  virtual ~PantallaJuego() = default;
  virtual platform::Canvas& Canvas() = 0;
  // Where the 4:3 screen starts on a wide canvas.
  virtual int Desplazamiento() const = 0;
  virtual SDL_Point MedirTexto(const platform::TextStyle& estilo, std::string_view texto) = 0;
  virtual void EscribirTexto(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                             platform::TextAlign alineado = platform::TextAlign::kLeft) = 0;
  // Only what falls inside `caja` is drawn.
  virtual void EscribirTextoRecortado(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                                      const SDL_Rect& caja) = 0;
  virtual bool PantallaCompleta() const = 0;
  virtual void OcultarCursor() = 0;
  virtual void CursorAlOrigen() = 0;  // the pointer to the screen's top-left corner
};

// This tick's input beyond the state bits: the pointer and the modifier keys.
class EntradaJuego {
 public:
  virtual ~EntradaJuego() = default;
  virtual std::uint64_t Estados() const = 0;
  // Replaces the current and the previous state sets, so that a press does nothing else.
  virtual void FijarEstados(std::uint64_t estados) = 0;
  // Where the pointer went this tick, in logical pixels; nothing when it did not move.
  virtual std::optional<SDL_Point> MovimientoRaton() const = 0;
  // The left-button presses of this tick, in logical pixels.
  virtual std::vector<SDL_Point> ClicsIzquierdos() const = 0;
  virtual bool Ctrl() const = 0;
  virtual bool Shift() const = 0;
};

// The message and wait windows (never blocking: the answer comes to the continuation).
class PreguntasJuego {
 public:
  virtual ~PreguntasJuego() = default;
  virtual bool HayVentanaModal() const = 0;
  virtual void Preguntar(std::string texto, std::string boton1, std::string boton2, std::string boton3,
                         std::function<void(int boton)> continuacion = {}) = 0;
  virtual void MostrarEspera(std::string_view texto) = 0;
  virtual void QuitarEspera() = 0;
};

// Sound effects and music by name.
class SonidoJuego : public shell::MusicaSkin {
 public:
  virtual void ReproducirSonido(std::string_view nombre) = 0;
  // Queues `id` to start once the current music has faded out over `fadeMs`.
  virtual void ColaMusica(std::string_view id, int loops, int fadeMs) = 0;
  virtual void BorrarMusica(std::string_view id) = 0;
};

// The online engine and the web lobby, as the states use them.
class OnlineJuego {
 public:
  virtual ~OnlineJuego() = default;
  virtual bool Conectado() const = 0;
  virtual bool Servidor() const = 0;
  virtual bool SoyMaster() const = 0;
  // Message kind 4: the ship's index and the letter of its stage result.
  virtual void EnviarEstado(const DatosNave& nave, bool aTodos, bool desechable) = 0;
  virtual void EnviarPuntos(const DatosNave& nave) = 0;
  virtual void EnviarArmas(const DatosNave& nave) = 0;
  virtual void EnviarListaJugadores() = 0;                      // kind 113
  virtual void EnviarInicio(int tiempoSegundos) = 0;            // kind 101
  virtual void EnviarFase(std::string_view identificador) = 0;  // kind 103; empty for no stage
  virtual void CerrarPartida() = 0;
  virtual void QuitarJugadorRemoto() = 0;
  virtual void RefrescarWeb() = 0;  // the hosted game's entry on the web lobby
  virtual void RetirarWeb() = 0;
};

// The scenery of the loaded stage: events, map objects, star fields, clouds, background layers, and the
// enemies the events create.
class EscenarioJuego {
 public:
  virtual ~EscenarioJuego() = default;
  struct Lectura {
    bool eventos = true;        // read
    bool ordenEnemigos = true;  // sorted
    bool ordenOtros = true;
    bool objetos = true;  // map objects read and sorted
  };
  // Reads the stage's events and map objects; the load error codes go to the stage.
  virtual Lectura Leer(stage::TBRMMapa& mapa) = 0;
  // The three star fields and the clouds, invisible.
  virtual void CrearEstrellasYNubes(stage::TBRMMapa& mapa, bool transparencias) = 0;
  // Background layers, star fields and clouds invisible with alpha 0.
  virtual void OcultarFondos() = 0;
  // The enemies of events with nothing left to count (CantidadACrear 0), created at once.
  virtual void CrearEnemigosIniciales() = 0;
  // Every enemy, enemy shot, capsule, loose option and such leftover goes.
  virtual void LimpiarCampo() = 0;
  virtual void EventosEnemigos() = 0;
  struct Otros {
    bool velocidadActiva = false;
    bool scrollParado = false;
    bool finDeFase = false;
  };
  virtual Otros OtrosEventos() = 0;
  // Everything made for the stage goes, before the stage itself.
  virtual void Liberar() = 0;
};

// The chat panel and the line the player types (`e_chat`).
class ChatJuego {
 public:
  virtual ~ChatJuego() = default;
  virtual void Borrar() = 0;
  virtual void Pintar(int moveCount) = 0;
  virtual void Insertar(std::string_view autor, std::string_view texto) = 0;
  virtual void PasarLineaUltima() = 0;
  virtual bool PanelVisible() const = 0;
  virtual void MostrarPanel(bool visible) = 0;
  virtual bool HayLineaPendiente() const = 0;
  // The lobby's layout (true) or the play overlay (false).
  virtual void Colocar(bool enLobby) = 0;
  // Takes this tick's typed text into the line; Enter sends it.
  virtual void Teclear(bool enJuego) = 0;
  virtual std::string TextoEscrito() const = 0;
  virtual void VaciarTexto() = 0;
  virtual void MostrarCaja(bool visible, bool foco) = 0;
};

// The play screen's drawing (HUD) and the end-of-stage summary.
class MarcadorJuego {
 public:
  virtual ~MarcadorJuego() = default;
  // The play screen: sprites, then the HUD over them.
  virtual void PintarPantallaJuego() = 0;
  virtual void ConstruirResumen() = 0;
  virtual void PintarMedallas() = 0;
  virtual void PintarResumen() = 0;
};

// Windows of later parts: options, updates.
class VentanasJuego {
 public:
  virtual ~VentanasJuego() = default;
  virtual bool FaltaCuenta() const = 0;
  // The options window; `alCerrar(cancelada)` runs once it closes.
  virtual void AbrirOpciones(std::function<void(bool cancelada)> alCerrar) = 0;
  virtual void BuscarActualizaciones() = 0;
  virtual void TrabajoActualizador() = 0;
  virtual void ActualizarFase(std::string_view identificador) = 0;
  virtual void Minimizar() = 0;
};

}  // namespace vantrix::program

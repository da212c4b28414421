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
#include "shell/frame_ports.h"

namespace vantrix::platform {
class Canvas;
}
namespace vantrix::stage {
class TBRMMapa;
}

// What the game states talk to of the main window's own parts: the screen, the input, the message
// windows, the scenery, the chat panel and the summary. The engines have ports of their own (sound,
// players, online play, web lobby, windows, updates).
namespace vantrix::program {

// Drawing: the logical canvas and its TrueType text.
class PantallaJuego {
 public:
  virtual ~PantallaJuego() = default;
  virtual platform::Canvas& Canvas() = 0;
  // Where the 4:3 screen starts on a wide canvas.
  virtual int Desplazamiento() const = 0;
  virtual SDL_Point MedirTexto(const platform::TextStyle& estilo, std::string_view texto) = 0;
  virtual void EscribirTexto(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                             platform::TextAlign alineado = platform::TextAlign::Left) = 0;
  // Only what falls inside `caja` is drawn.
  virtual void EscribirTextoRecortado(const platform::TextStyle& estilo, std::string_view texto, int x, int y,
                                      const SDL_Rect& caja) = 0;
  virtual bool PantallaCompleta() const = 0;
  virtual void OcultarCursor() = 0;
  virtual void CursorAlOrigen() = 0;  // the pointer to the screen's top-left corner
  // Shows what the canvas holds now, in the middle of a tick (the loop presents once after it).
  virtual void Presentar() = 0;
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
  // The play screen must be filled black first: the clouds, which cover it whole, are not on screen.
  virtual bool LimpiarPantalla() const = 0;
  // The enemies of events with nothing left to count (CantidadACrear 0), created at once.
  virtual void CrearEnemigosIniciales() = 0;
  // Every enemy, enemy shot, capsule, loose option and such leftover goes.
  virtual void LimpiarCampo() = 0;
  virtual void EventosEnemigos() = 0;
  virtual shell::OtherEvents OtrosEventos() = 0;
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
  // A line that came from another machine (it never passes for the game's own); a private one in the
  // whisper's colour.
  virtual void InsertarRemota(std::string_view autor, std::string_view texto, bool privada) = 0;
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
  virtual bool CajaVisible() const = 0;
  virtual bool CajaConFoco() const = 0;
  // The chat's previous line, or the next (`total`: the whole overlay scrolls, as in play).
  virtual void LineaAnterior() = 0;
  virtual void LineaSiguiente(bool total) = 0;
};

// The end-of-stage summary and its medals in the lobby.
class Summary {
 public:
  virtual ~Summary() = default;
  virtual void ConstruirResumen() = 0;
  virtual void PintarMedallas() = 0;
  virtual void PintarResumen() = 0;
};

}  // namespace vantrix::program

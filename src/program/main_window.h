#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/event_source.h"
#include "platform/frame_timer.h"
#include "platform/image_list.h"
#include "platform/main_loop.h"
#include "platform/main_thread_queue.h"
#include "shell/closing.h"
#include "shell/command_line.h"
#include "shell/folders.h"
#include "shell/frame.h"
#include "shell/online_play.h"
#include "shell/replay.h"
#include "shell/shell_state.h"
#include "sound/sound.h"
#include "stage/stage_catalogue.h"

namespace vantrix::platform {
class DialogLayer;
class SpriteEngine;
class TtfLibrary;
class Window;
}  // namespace vantrix::platform
namespace vantrix::dialogs {
class CursorSdl;
class Dialogos;
class TF_Inicio;
}  // namespace vantrix::dialogs
namespace vantrix::language {
class Languages;
}
namespace vantrix::shell {
class InstanceLock;
class Configuracion;
class Priority;
}  // namespace vantrix::shell

namespace vantrix::program {

class DisplayModes;
class MainWindowInput;
class MainWindowGame;
class OnlineGame;
class ShipPlayers;

// `TF_Principal`, the main window: it owns every long-lived object of the game, creates them in a fixed
// order, runs the loop, and frees them in a fixed order when it closes. The tick's queued work and world
// offset, and the closing steps, are its own (main_window_ports.cpp): it implements those ports privately,
// for its tick and its closing order alone.
class TF_Principal final : private shell::TareasTick, private shell::MundoTick, private shell::ClosingSteps {
 public:
  // How a run that never reached its loop ends.
  enum class Arranque { Listo, OtraInstancia, SinCarpetaDatos, SinVentana };

  // `carpetaPrograma` is where the read-only content is: the executable's folder in a real run.
  TF_Principal(const shell::OpcionesPrograma& opciones, std::filesystem::path carpetaPrograma);
  ~TF_Principal() override;
  TF_Principal(const TF_Principal&) = delete;
  TF_Principal& operator=(const TF_Principal&) = delete;

  // The creation steps, in order.
  Arranque FormCreate();
  // First show, then ticks until the window closes.
  void Ejecutar();
  // One pass of the loop: events, a tick when one is due, answered questions, drawing. False once
  // the window has closed.
  bool Paso();
  bool PreguntandoSalida() const { return preguntandoSalida_; }
  long long Ticks() const { return ticks_; }
  // The last drawn frame as a PNG file.
  bool GuardarCaptura(const std::filesystem::path& fichero, std::string& error) const;
  // The closing steps, in order (once).
  void FormClose();

  const shell::Folders& Carpetas() const { return carpetas_; }
  // Why the data folder could not be used (SinCarpetaDatos).
  const std::string& ErrorCarpetaDatos() const { return errorCarpetaDatos_; }
  // --stage: the run goes straight to the lobby and starts this installed stage. False when the
  // catalogue has no such stage.
  bool EmpezarEnFase(std::string_view identificador);
  // A run counted with --frames has ended.
  bool AcaboPorFrames() const { return opciones_.frames && ticks_ >= *opciones_.frames; }
  // "state=<game state> stages_completed=<n> score=<n> lives=<n> replay_check=<hex> stage_end=<result>
  // barriers_broken=<n>".
  std::string InformeEjecucion() const;
  // --replay: the input comes from `replay`, and the run takes its settings.
  void Reproducir(const shell::Replay& replay);
  // --record: from now on the input is noted, to be written by GuardarGrabacion.
  void Grabar();
  bool GuardarGrabacion(const std::filesystem::path& fichero, std::string& error) const;
  const MainWindowInput& Controles() const { return *DXInput_; }
  ShipPlayers& Naves();
  // The online game, for the benchmark that times the host's online steps around its ticks.
  OnlineGame& Online() { return *OnlineEngine_; }

  // Display (main_window_display.cpp). Alt+Enter: full screen or back to the window.
  void CambiarModoPantalla();
  // The snapshot key: the screen as the next "Snapshots/SnapshotNNN.jpg" of the data folder. A
  // failure is logged and told in the chat.
  void CapturarPantalla();
  // `Minimizar`: a dedicated host stops playing and keeps hosting, silent, with the window minimised
  // and its title counting the players. `Restaurar` (the window restored) brings it back to the lobby.
  void Minimizar();
  void Restaurar();
  // While minimised, the title counts the ships in the game, plus `llegando` for a team arriving.
  void TituloJugadores(int llegando);
  const DisplayModes& Pantalla() const { return *pantalla_; }
  std::string TituloVentana() const;
  // The display could be set neither in the asked mode nor windowed: the run ended with an error.
  bool FalloPantalla() const { return falloPantalla_; }
  const shell::ShellState& Estado() const { return estado_; }

 private:
  // Creation, in the order FormCreate calls them.
  void ElegirCarpetasYTitulo();
  bool CrearVentana();
  void CrearDialogos();
  void PrepararCarpetasDatos();
  Arranque TomarBloqueo();
  void CopiarContenido();
  void AbrirConfiguracion();
  void LeerPaises();
  void LeerLenguajes();
  void CargarGraficos();
  void LeerNaves();
  void LeerJoysticks();
  void LeerConfiguracionJuego();
  void AbrirSonido();
  void FijarPrioridad();
  void CrearMotorOnline();
  void LeerMapas();
  void CalcularHashEnemigos();
  void PrepararBucle();

  // Running.
  void FormShow();
  void Tick(std::uint32_t transcurridoMs);
  void RitmoOnline(std::uint32_t pasoMs);
  void AlEvento(const SDL_Event& evento);
  void FormCloseQuery();
  void Presentar();
  void ModoPantallaCompleta(bool pantallaCompleta, bool arrancando);
  void AlEventoVentana(const SDL_WindowEvent& evento);
  void TerminarSinPantalla();
  // Runs a slow start-up step under the wait text `clave`; a failure is logged with `lineaFallo`.
  // What the tick calls: the engines this window owns, and itself.
  shell::PuertosTick PuertosDelTick();
  // TareasTick
  void EjecutarPendientes() override;
  // MundoTick: the sprite engine's world offset.
  double X() const override;
  double Y() const override;
  void Fijar(double x, double y) override;
  // ClosingSteps
  void DetenerTemporizador() override;
  void ProcesarMensajes() override;
  void GrabarConfiguracion() override;
  void DetenerHilos() override {}  // no engine runs worker threads yet
  void LiberarListasNombres() override;
  void LiberarFase() override;
  void LiberarMapas() override;
  void RetirarJugadorLocal() override;
  void LiberarConfiguracionYSuperficie() override;
  void LiberarMotores() override;
  void LiberarListasJuego() override {}  // the players and enemies are freed with their engines
  void BorrarCarpetaUnzip() override;

  void ConEspera(const std::string& clave, std::string_view lineaFallo, const std::function<void()>& paso);
  std::string Texto(const std::string& clave) const;

  shell::OpcionesPrograma opciones_;
  std::filesystem::path carpetaPrograma_;
  shell::Folders carpetas_;
  std::string titulo_;
  std::string errorCarpetaDatos_;

  platform::SystemClock relojSistema_;
  platform::ManualClock relojFijo_;  // the game clock of --fixed-step runs
  const platform::Clock& relojJuego_;
  platform::Rng rng_;
  platform::FrameTimer DXTimer_;
  platform::MainThreadQueue cola_;
  platform::SdlEventSource eventos_;
  platform::MainLoop bucle_;

  std::unique_ptr<shell::InstanceLock> bloqueo_;
  std::unique_ptr<platform::Window> ventana_;
  std::unique_ptr<platform::TtfLibrary> ttf_;
  std::unique_ptr<platform::DialogLayer> capa_;
  std::unique_ptr<dialogs::CursorSdl> cursor_;
  std::unique_ptr<dialogs::Dialogos> dialogos_;
  std::unique_ptr<dialogs::TF_Inicio> inicio_;
  std::unique_ptr<shell::Configuracion> FicheroConfiguracion_;
  std::unique_ptr<language::Languages> lenguajes_;
  platform::ImageList DXImageList_;
  platform::ImageList DXImageListPreviews_;
  std::unique_ptr<platform::SpriteEngine> DXSpriteEngine_;
  std::unique_ptr<MainWindowInput> DXInput_;
  std::unique_ptr<sound::Sound> SonidoEngine_;
  std::unique_ptr<shell::Priority> prioridad_;  // before the online game, whose answers use it
  std::unique_ptr<OnlineGame> OnlineEngine_;

  // Read at start-up for engines still to come: the options window lists the countries and ships,
  // the update search sends the ships, the record upload sends the enemies' digest.
  std::vector<std::string> ListaPaises_;
  std::vector<std::string> ListaNaves_;
  std::vector<std::string> ListaJoysticks_;
  std::string HashEnemigos_;
  stage::ListaMapas ListaMapas_;
  stage::TBRMInfoMapa InfoMapaActual_;  // the stage chosen for the next game

  shell::ShellState estado_;
  std::unique_ptr<DisplayModes> pantalla_;
  std::unique_ptr<MainWindowGame> juego_;
  std::unique_ptr<shell::Frame> frame_;
  shell::Closing cierre_;

  bool SinMostrar_ = true;
  bool SalirConfirmado_ = false;
  bool preguntandoSalida_ = false;
  bool falloPantalla_ = false;
  long long ticks_ = 0;
  std::uint64_t ultimoTickReal_ = 0;  // when the last fixed-step tick ran, in real time
  static constexpr std::uint32_t kAceleracionOnline = 20;
  std::uint32_t semilla_ = 0;
  std::optional<shell::AjustesCarrera> ajustesReplay_;
  std::optional<shell::GrabadorEntrada> grabador_;
};

}  // namespace vantrix::program

/*
 * Runs the whole program from the command line. A parse error prints the usage text and exits with
 * 2, help prints it and exits with 0, and `--headless` forces SDL's offscreen, software and dummy
 * drivers before anything starts SDL. `Ejecutar` reads and checks any replay before the main
 * window is created, then handles each start-up outcome, the optional starting stage, playback or
 * recording, the run itself, and saving the recording and screenshot. Save failures raise the exit
 * code to 1, and the log is shut down and SDL quit after every run that got past the command line.
 */
#include "program/program.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/paths.h"
#include "program/main_window.h"
#include "shell/command_line.h"
#include "shell/log/log.h"
#include "shell/replay.h"

namespace vantrix::program {

namespace {

// Headless runs never touch a display, a graphics driver or a sound card, whatever the environment
// says: the software renderer draws into memory.
void PrepararHeadless() {
  // The last argument 1 overwrites any value already set, and this runs before `Ejecutar` creates
  // the window, so these drivers are the ones SDL sees.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void AvisarOtraInstancia(const shell::Folders& carpetas) {
  const std::string aviso = "Vantrix Online is already running with the data folder " +
                            carpetas.CarpetaDatos.string() + ". Close it first.";
  std::cerr << aviso << '\n';
  shell::AnyadirLog("ERROR otra instancia usa la carpeta de datos", true);
  // A null parent makes the box stand on its own, with no owner window.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Vantrix Online", aviso.c_str(), nullptr);
}

void AvisarSinCarpetaDatos(const std::string& error) {
  const std::string aviso = "Vantrix Online cannot use its data folder (" + error + ").";
  std::cerr << aviso << '\n';
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantrix Online", aviso.c_str(), nullptr);
}

// A replay that cannot be used ends the run before it starts.
int ReplayInutil(const std::filesystem::path& fichero, const std::string& motivo) {
  // Exits with the usage code 2, the same code as a bad command line, and before any window has
  // opened.
  std::cerr << "vantrix: cannot use the replay " << fichero.string() << ": " << motivo << '\n';
  return kSalidaUso;
}

// Reads the whole file as bytes. It is `nullopt` only when the file cannot be opened; an empty
// file gives an empty string.
std::optional<std::string> LeerFichero(const std::filesystem::path& fichero) {
  std::ifstream entrada(fichero, std::ios::binary);
  if (!entrada) return std::nullopt;
  std::ostringstream texto;
  texto << entrada.rdbuf();
  return texto.str();
}

int Ejecutar(shell::OpcionesPrograma opciones) {
  std::optional<shell::Replay> replay;
  // The replay is checked in three steps: it must be readable, it must parse, and `SeguirReplay`
  // must return an empty disagreement string against the options. Any failure ends the run with
  // code 2 before a window exists.
  if (opciones.replay) {
    const std::optional<std::string> texto = LeerFichero(*opciones.replay);
    if (!texto) return ReplayInutil(*opciones.replay, "it cannot be read");
    shell::LecturaReplay lectura = shell::LeerReplay(*texto);
    if (!lectura.replay) return ReplayInutil(*opciones.replay, lectura.error);
    const std::string desacuerdo = shell::SeguirReplay(opciones, *lectura.replay);
    if (!desacuerdo.empty()) return ReplayInutil(*opciones.replay, desacuerdo);
    replay = std::move(lectura.replay);
  }
  TF_Principal principal(opciones, platform::executableFolder());
  // Every start-up outcome except `Listo` reports its own cause and returns 1 without calling
  // `FormClose`.
  switch (principal.FormCreate()) {
    case TF_Principal::Arranque::Listo:
      break;
    case TF_Principal::Arranque::OtraInstancia:
      AvisarOtraInstancia(principal.Carpetas());
      return kSalidaFallo;
    case TF_Principal::Arranque::SinCarpetaDatos:
      AvisarSinCarpetaDatos(principal.ErrorCarpetaDatos());
      return kSalidaFallo;
    case TF_Principal::Arranque::SinVentana:
      std::cerr << "Vantrix Online could not open its window: " << SDL_GetError() << '\n';
      return kSalidaFallo;
  }
  // An unknown stage closes the window first; with a replay it is a usage error (2), otherwise a
  // failure (1).
  if (opciones.stage && !principal.EmpezarEnFase(*opciones.stage)) {
    principal.FormClose();
    if (replay) return ReplayInutil(*opciones.replay, "no installed stage '" + *opciones.stage + "'");
    std::cerr << "vantrix: no installed stage '" << *opciones.stage << "'\n";
    return kSalidaFallo;
  }
  if (replay) principal.Reproducir(*replay);
  if (opciones.record) principal.Grabar();
  principal.Ejecutar();
  // The run report goes to stdout only when the run stopped because its frame count ran out.
  if (principal.AcaboPorFrames()) std::cout << principal.InformeEjecucion() << '\n';
  // The base code comes from whether the screen failed. Each save below can only raise it to 1,
  // and the screenshot is still attempted after a failed recording save.
  int salida = principal.FalloPantalla() ? kSalidaFallo : kSalidaBien;
  if (opciones.record) {
    std::string error;
    if (!principal.GuardarGrabacion(*opciones.record, error)) {
      std::cerr << "could not save " << opciones.record->string() << ": " << error << '\n';
      salida = kSalidaFallo;
    }
  }
  if (opciones.screenshot) {
    std::string error;
    if (!principal.GuardarCaptura(*opciones.screenshot, error)) {
      std::cerr << "could not save " << opciones.screenshot->string() << ": " << error << '\n';
      salida = kSalidaFallo;
    }
  }
  // Saving happens before this call, while the main window is still open.
  principal.FormClose();
  return salida;
}

}  // namespace

int EjecutarPrograma(std::span<const char* const> argumentos) {
  const shell::LineaDeComandos linea = shell::LeerLineaDeComandos(argumentos);
  if (!linea.error.empty()) {
    std::cerr << "vantrix: " << linea.error << "\n\n" << shell::TextoUso();
    return kSalidaUso;
  }
  if (linea.opciones.help) {
    std::cout << shell::TextoUso();
    return kSalidaBien;
  }
  // Help and usage errors return before this, so they never touch the SDL environment.
  if (linea.opciones.headless) PrepararHeadless();
  const int salida = Ejecutar(linea.opciones);
  // Reached for every outcome of `Ejecutar`, including its early returns.
  shell::ShutdownLog();
  SDL_Quit();
  return salida;
}

}  // namespace vantrix::program

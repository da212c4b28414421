/*
 * Starts the program's main window: FormCreate runs a fixed sequence that builds the window, the
 * dialogs, the data folder and its lock, the settings, languages, graphics, ships, joysticks, the
 * online engine and the stage list, and then hands them to the game and the tick loop. The steps
 * depend on their order: dialogs must exist before any ConEspera step, the settings must be open
 * before the language is read, the joysticks before the input is configured, and the graphics
 * before the stage previews. Steps that fail are logged and start-up carries on. Only the window,
 * the lock and another running copy can end start-up early.
 */
#include "program/main_window.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

#include "dialogs/dialogs.h"
#include "dialogs/screen_cursor.h"
#include "dialogs/start_window.h"
#include "language/languages.h"
#include "platform/dialog_layer.h"
#include "platform/dxg_package.h"
#include "platform/font_registry.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/sprite_engine.h"
#include "platform/ttf_library.h"
#include "platform/window.h"
#include "program/display_modes.h"
#include "program/main_window_input.h"
#include "program/main_window_game.h"
#include "program/online_game.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "shell/instance_lock.h"
#include "shell/priority.h"
#include "shell/ship_list.h"
#include "shell/util/file_names.h"
#include "shell/util/md5.h"
#include "stage/stage_catalogue.h"

namespace vantrix::program {

namespace fs = std::filesystem;

namespace {

// The timer is built with this interval, and PrepararBucle sets it back to this value just before
// enabling it.
constexpr std::uint32_t kIntervaloArranque = 1000;  // until the title is first entered
constexpr double kPuntosPorPulgada = 96.0;
constexpr std::string_view kJuego = "Vantrix";  // stages made for other games are left out
// Dates are day numbers counted from 30 December 1899; 1 January 1970 is day 25569.
constexpr double kDiaUnix = 25569.0;
constexpr double kSegundosDia = 86400.0;

// Returns the stems of the plain files in carpeta whose extension matches, sorted so that the
// order does not depend on the file system; a folder that cannot be read gives the names gathered
// before the error.
std::vector<std::string> NombresConExtension(const fs::path& carpeta, std::string_view extension) {
  std::vector<std::string> nombres;
  std::error_code error;
  for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
    if (it->is_directory(error) || shell::ExtensionMayusculas(it->path().filename().string()) != extension)
      continue;
    nombres.push_back(it->path().stem().string());
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

}  // namespace

// relojJuego_ is the fixed clock when a fixed step is requested and the system clock otherwise,
// while the timer always runs on the system clock.
TF_Principal::TF_Principal(const shell::OpcionesPrograma& opciones, fs::path carpetaPrograma)
    : opciones_(opciones),
      carpetaPrograma_(std::move(carpetaPrograma)),
      relojJuego_(opciones.fixedStepMs ? static_cast<const platform::Clock&>(relojFijo_) : relojSistema_),
      DXTimer_(relojSistema_, kIntervaloArranque),
      bucle_(DXTimer_, eventos_, cola_) {}

// Closing runs on destruction too, so an object that is never closed explicitly still goes through
// FormClose.
TF_Principal::~TF_Principal() { FormClose(); }

TF_Principal::Arranque TF_Principal::FormCreate() {
  ElegirCarpetasYTitulo();
  if (!CrearVentana()) return Arranque::SinVentana;
  // The start window needs both folders, so it is created after the window and the folder choice.
  inicio_ = dialogs::TF_Inicio::CrearOTerminar(carpetas_.CarpetaPrograma, carpetas_.CarpetaDatos);
  // The options' seed is used when one is given; otherwise the wall-clock time, truncated to 32
  // bits, becomes the seed, and it is kept in semilla_.
  semilla_ = opciones_.seed.value_or(static_cast<std::uint32_t>(relojSistema_.wallTime()));
  rng_.seed(semilla_);
  CrearDialogos();
  PrepararCarpetasDatos();
  // Returning here skips every later step, so on these outcomes the settings, the online engine
  // and the game are never built.
  if (const Arranque bloqueo = TomarBloqueo(); bloqueo != Arranque::Listo) return bloqueo;
  CopiarContenido();
  AbrirConfiguracion();
  BorrarCarpetaUnzip();
  LeerPaises();
  LeerLenguajes();
  CargarGraficos();
  LeerNaves();
  LeerJoysticks();
  LeerConfiguracionJuego();
  AbrirSonido();
  FijarPrioridad();
  CrearMotorOnline();
  LeerMapas();
  CalcularHashEnemigos();
  PrepararBucle();
  inicio_.reset();
  SDL_SetWindowPosition(ventana_->sdlWindow(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  // Clears any exit request that the start-up dialogs recorded through pedirSalida.
  SalirConfirmado_ = false;
  return Arranque::Listo;
}

void TF_Principal::ElegirCarpetasYTitulo() {
  carpetas_ = shell::ElegirCarpetas(carpetaPrograma_, opciones_.dataDir);
  titulo_ = carpetas_.Titulo();
}

bool TF_Principal::CrearVentana() {
  platform::WindowOptions opcionesVentana;
  opcionesVentana.title = titulo_;
  // The renderer is made once, before the settings are opened: its two settings are read here, and a
  // change of them takes effect on the next start.
  platform::IniFile ajustes;
  // The settings object is not open yet, so the file is read directly; if it cannot be loaded, the
  // window keeps WindowOptions' own defaults rather than the defaults passed to readBool.
  if (ajustes.load(carpetas_.CarpetaDatos / shell::kNombreFicheroConfiguracion)) {
    opcionesVentana.softwareRenderer = !ajustes.readBool("Pantalla", "AceleracionHardware", true);
    opcionesVentana.vsync = ajustes.readBool("Pantalla", "doWaitVBlank", false);
  }
  std::string error;
  ventana_ = platform::Window::create(opcionesVentana, error);
  if (!ventana_) {
    shell::AnyadirLog("ERROR al crear la ventana : " + error, true);
    return false;
  }
  // With noDraw the canvas is made but draws nothing.
  ventana_->canvas().setDrawing(!opciones_.noDraw);
  SDL_RendererInfo renderer{};
  // The renderer's name is logged only when SDL can report it; a failed query is not an error.
  if (SDL_GetRendererInfo(ventana_->canvas().renderer().get(), &renderer) == 0) {
    shell::AnyadirLog(std::string("Pantalla con el renderer ") + renderer.name);
  }
  // Sprites work in logical coordinates: the canvas' logical width and a fixed logical height.
  DXSpriteEngine_ = std::make_unique<platform::SpriteEngine>(ventana_->canvas().logicalWidth(),
                                                             platform::Canvas::kLogicalHeight);
  // The input maps mouse positions from window pixels to the logical screen through the window.
  DXInput_ = std::make_unique<MainWindowInput>([this](int x, int y) {
    SDL_Point logico{};
    ventana_->windowToLogical(x, y, logico.x, logico.y);  // outside the letterbox: clamped to its edge
    return logico;
  });
  return true;
}

void TF_Principal::CrearDialogos() {
  SDL_Renderer* renderer = ventana_->canvas().renderer().get();
  capa_ = std::make_unique<platform::DialogLayer>(ventana_->sdlWindow(), renderer, kPuntosPorPulgada);
  try {
    ttf_ = std::make_unique<platform::TtfLibrary>();
    platform::FontRegistry fuentes;
    fuentes.scan(carpetas_.CarpetaPrograma / "Fonts");
    const auto normal = fuentes.resolve("Verdana", false, false);
    const auto negrita = fuentes.resolve("Verdana", true, false);
    // Fonts are loaded only when both the regular and the bold Verdana are found; otherwise the
    // dialog layer keeps going without them.
    if (normal && negrita) capa_->loadFonts(normal->file, negrita->file);
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al cargar las fuentes de los mensajes");
  }
  cursor_ = std::make_unique<dialogs::CursorSdl>();
  dialogs::EnlacesDialogos enlaces;
  enlaces.textoBoton = [this](int numero) {
    // lenguajes_ is created after the dialogs, so until then button captions come back empty.
    return lenguajes_ ? lenguajes_->Textos().Boton(numero) : std::string();
  };
  enlaces.minimizado = [this] { return estado_.Minimizado; };
  enlaces.fijarBoton1Pulsado = [this] {
    // The saved state and the input are both set, so the next tick does not read button 1 as a
    // fresh press.
    estado_.EstadoAnterior = platform::kStateButton1;
    DXInput_->FijarEstados(platform::kStateButton1);
  };
  enlaces.detenerTemporizador = [this] { DXTimer_.setEnabled(false); };
  enlaces.pedirSalida = [this] {
    SalirConfirmado_ = true;
    bucle_.requestClose();
  };
  enlaces.pintarAhora = [this] { Presentar(); };
  dialogos_ = std::make_unique<dialogs::Dialogos>(*capa_, *cursor_, std::move(enlaces));
  // The dialogs are drawn over each frame just before it is presented, so they stay on top of the
  // game.
  ventana_->setBeforePresent([this] {
    if (!dialogos_) return;  // closing frees the dialogs before the window
    capa_->beginFrame();
    dialogos_->Dibujar();
    capa_->render();
  });
}

void TF_Principal::PrepararCarpetasDatos() {
  estado_.Minimizado = false;
  SinMostrar_ = true;
  shell::EstablecerCarpetaLog(carpetas_.CarpetaDatos);
  shell::AnyadirLog("Inicio de " + titulo_ + " en la carpeta de datos " + carpetas_.CarpetaDatos.string());
  std::error_code error;
  // The Snapshots folder is created together with any missing parents; a failure is logged and
  // start-up goes on.
  fs::create_directories(carpetas_.CarpetaDatos / "Snapshots", error);
  if (error) shell::AnyadirLog("ERROR al crear la carpeta de datos : " + error.message(), true);
  // The built-in texts, so that start-up messages can be shown before the languages are read.
  lenguajes_ = std::make_unique<language::Languages>(carpetas_.CarpetaDatos);
}

// Only another copy holding the lock is "already running". A program folder that passed the write
// test but cannot hold the lock file gives way to the per-user folder, as a read-only one does; a
// folder named on the command line, or the per-user folder, that cannot hold it stops start-up with
// the cause.
TF_Principal::Arranque TF_Principal::TomarBloqueo() {
  auto intento = shell::InstanceLock::Tomar(carpetas_.CarpetaDatos);
  if (!intento.bloqueo && !intento.otraInstancia && !opciones_.dataDir && !carpetas_.InstalacionUsuario()) {
    shell::AnyadirLog("ERROR al bloquear la carpeta de datos : " + intento.error);
    carpetas_.CarpetaDatos =
        shell::ElegirCarpetaDatos(carpetas_.CarpetaPrograma, [](const fs::path&) { return false; });
    titulo_ = carpetas_.Titulo();
    ventana_->setTitle(titulo_);
    PrepararCarpetasDatos();
    intento = shell::InstanceLock::Tomar(carpetas_.CarpetaDatos);
  }
  if (intento.otraInstancia) return Arranque::OtraInstancia;
  if (!intento.bloqueo) {
    errorCarpetaDatos_ = intento.error;
    shell::AnyadirLog("ERROR al bloquear la carpeta de datos : " + intento.error, true);
    return Arranque::SinCarpetaDatos;
  }
  // The lock lives as long as this object, holding the data folder for the whole run.
  bloqueo_ = std::move(intento.bloqueo);
  return Arranque::Listo;
}

void TF_Principal::CopiarContenido() {
  // Only a per-user installation copies content into its data folder.
  if (!carpetas_.InstalacionUsuario()) return;
  ConEspera("m200", "ERROR al copiar las carpetas del usuario",
            [this] { shell::CopiarContenidoUsuario(carpetas_); });
}

void TF_Principal::AbrirConfiguracion() {
  FicheroConfiguracion_ =
      std::make_unique<shell::Configuracion>(carpetas_.CarpetaDatos, carpetas_.InstalacionUsuario());
}

void TF_Principal::BorrarCarpetaUnzip() {
  if (!platform::deleteFolderInside(carpetas_.CarpetaDatos, carpetas_.CarpetaDatos / "Mapas" / "_UNZIP")) {
    shell::AnyadirLog("ERROR al borrar la carpeta de fases zip descomprimidas", true);
  }
}

void TF_Principal::LeerPaises() {
  ListaPaises_ = NombresConExtension(carpetas_.CarpetaPrograma / "Paises", ".GIF");
}

void TF_Principal::LeerLenguajes() {
  // The language comes from the Idioma key and defaults to English; the reference capture is valid
  // because ConEspera runs the step before returning.
  const std::string idioma =
      FicheroConfiguracion_->Fichero().readString("Configuracion", "Idioma", "English");
  ConEspera("m202", "ERROR al leer los lenguajes", [this, &idioma] { lenguajes_->LeerLenguajes(idioma); });
}

void TF_Principal::CargarGraficos() {
  const platform::DxgLoadReport informe =
      platform::loadDxgPackage(DXImageList_, carpetas_.CarpetaPrograma / "Graficos" / "graficos.dxg");
  // Each package error gets its own log line, followed by one summary line; the images that did
  // load stay usable.
  for (const std::string& error : informe.errors) shell::AnyadirLog("ERROR en graficos.dxg : " + error);
  if (!informe.errors.empty()) shell::AnyadirLog("ERROR al cargar los graficos", true);
}

void TF_Principal::LeerNaves() { ListaNaves_ = shell::LeerListaNaves(carpetas_.CarpetaDatos / "Naves"); }

void TF_Principal::LeerJoysticks() {
  // If the joystick subsystem cannot start, the list is left as it is and the input is configured
  // without joysticks.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    shell::AnyadirLog(std::string("ERROR al leer la lista de joysticks : ") + SDL_GetError());
    return;
  }
  ListaJoysticks_ = platform::Input::joystickNames();
}

void TF_Principal::LeerConfiguracionJuego() {
  shell::LeerConfiguracion(*FicheroConfiguracion_);
  estado_.Master = FicheroConfiguracion_->Valores().Master;
  // Needs ListaJoysticks_, which LeerJoysticks fills first.
  DXInput_->Configurar(FicheroConfiguracion_->Valores(), ListaJoysticks_);
}

void TF_Principal::FijarPrioridad() {
  prioridad_ = std::make_unique<shell::Priority>(FicheroConfiguracion_->Valores().Prioridad);
  prioridad_->Fijar(FicheroConfiguracion_->Valores().Prioridad);
}

// The online engine keeps real time, whatever pace the game's ticks keep, except for the ages of its
// batches, which keep the game's time like the ships' lags they are compared with. A headless run hosts
// on the loopback only: it is a test's or a demo's machine, never a game other computers should find.
void TF_Principal::CrearMotorOnline() {
  shell::Config& c = FicheroConfiguracion_->Valores();
  // Command-line values are written into the shared settings values, so everything that reads them
  // afterwards sees the override.
  if (opciones_.name) c.NombreJugador = c.NombreServidor = *opciones_.name;
  if (opciones_.createPort) c.Puerto = *opciones_.createPort;
  online::OnlineSettings ajustes;
  ajustes.envAsincrono = c.ASincronoEnv;
  ajustes.envThreadUnico = c.ThreadUnico;
  ajustes.recAsincrono = c.ASincronoRec;
  if (opciones_.headless) ajustes.bindIp = "127.0.0.1";
  OnlineEngine_ = std::make_unique<OnlineGame>(relojSistema_, relojJuego_, ajustes, c.TiempoEntreTramas);
  OnlineEngine_->FijarDireccion(c.IP, c.Puerto);
  if (opciones_.joinAddress) {
    // A join address replaces the configured one, and its port defaults to online::kDefaultPort,
    // not the configured Puerto.
    OnlineEngine_->FijarDireccion(*opciones_.joinAddress, opciones_.joinPort.value_or(online::kDefaultPort));
  }
}

void TF_Principal::LeerMapas() {
  ConEspera("m205", "ERROR al leer la lista de fases", [this] {
    // Stages without a preview get the "PreviewDefecto" image, so the graphics must already be
    // loaded.
    stage::CargarListaMapas(ListaMapas_, carpetas_.CarpetaDatos / "Mapas", kJuego,
                            DXImageList_.find("PreviewDefecto"), DXImageListPreviews_);
  });
  // One line per installed stage, so a player (or a support request) can see what the game found.
  shell::AnyadirLog("Fases instaladas: " + std::to_string(ListaMapas_.size()));
  for (const auto& mapa : ListaMapas_) {
    shell::AnyadirLog("Fase " + mapa.Identificador + " (" + mapa.Nombre + ", nivel " +
                      std::to_string(mapa.Nivel) + (mapa.DesdeZIP ? ", archivo zip)" : ", carpeta)"));
  }
  InfoMapaActual_ = stage::TBRMInfoMapa{};
  // Worked example: a wall time of 43200 seconds gives 25569 + 0.5 = 25569.5.
  InfoMapaActual_.Fecha = kDiaUnix + static_cast<double>(relojSistema_.wallTime()) / kSegundosDia;
}

void TF_Principal::CalcularHashEnemigos() {
  try {
    // If hashing fails, HashEnemigos_ keeps its previous value.
    HashEnemigos_ = shell::MD5Fichero(carpetas_.CarpetaPrograma / "Enemigos" / "Enemigos.ini");
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al calcular el hash de los enemigos");
  }
}

void TF_Principal::PrepararBucle() {
  MainWindowActions acciones;
  // The display modes, the game and the tick frame all take references to members of this object,
  // which must therefore outlive them.
  pantalla_ = std::make_unique<DisplayModes>(*ventana_, *DXSpriteEngine_, DXTimer_, FicheroConfiguracion_->Valores());
  acciones.aplicarModoPantalla = [this] { ModoPantallaCompleta(FicheroConfiguracion_->Valores().PantallaCompleta, true); };
  acciones.alternarPantallaCompleta = [this] { CambiarModoPantalla(); };
  acciones.capturarPantalla = [this] { CapturarPantalla(); };
  acciones.minimizar = [this] { Minimizar(); };
  acciones.contarJugadores = [this](int llegando) { TituloJugadores(llegando); };
  acciones.fijarIntervalo = [this](int ms) { DXTimer_.setInterval(static_cast<std::uint32_t>(ms)); };
  acciones.releerTrucos = [this] { FicheroConfiguracion_->ReleerSeccion("Trucos"); };
  acciones.pedirCierre = [this] { FormCloseQuery(); };
  acciones.cerrarSinPregunta = [this] {
    SalirConfirmado_ = true;
    bucle_.requestClose();
  };
  acciones.grabarConfiguracion = [this] { GrabarConfiguracion(); };
  // Connecting runs at normal priority; the chosen one comes back once it is over (a call that never
  // started, for want of an address, never answers).
  acciones.conectarPartida = [this](bool crear, std::function<void(bool)> alTerminar) {
    prioridad_->Conectando();
    const bool pedida = OnlineEngine_->ConectarPartida(crear, [this, alTerminar](bool conectado) {
      prioridad_->Conectado();
      if (alTerminar) alTerminar(conectado);
    });
    // When no request went out, the normal priority is given back at once, because no callback
    // will come to do it.
    if (!pedida) prioridad_->Conectado();
    return pedida;
  };
  juego_ = std::make_unique<MainWindowGame>(MainWindowParts{
      estado_, *FicheroConfiguracion_, lenguajes_->Textos(), relojJuego_, *ventana_, *DXSpriteEngine_,
      DXImageList_, DXImageListPreviews_, ListaMapas_, InfoMapaActual_, *dialogos_, *DXInput_, carpetas_,
      *SonidoEngine_, *OnlineEngine_, [this](int n) { return rng_.below(n); }, rng_,
      ship::ShipFolders{carpetas_.CarpetaDatos / "Naves", carpetas_.CarpetaPrograma / "Paises", ListaNaves_,
                        ListaPaises_},
      [this] { return static_cast<int>(DXTimer_.framesPerSecond()); }, std::move(acciones)});
  frame_ = std::make_unique<shell::Frame>(estado_, PuertosDelTick(), relojJuego_);
  // A game given on the command line is created or joined at once; create says which of the two.
  if (opciones_.create || opciones_.joinAddress) juego_->ConexionInicial(opciones_.create);

  estado_.EstadoJuego = shell::EstadoJuego::ejPasarPreMenu;
  bucle_.setTickHandler([this](std::uint32_t ms) { Tick(ms); });
  bucle_.setEventHandler([this](const SDL_Event& evento) { AlEvento(evento); });
  // The fixed step is set before the timer starts, so the first tick already uses it.
  if (opciones_.fixedStepMs) DXTimer_.setFixedStep(static_cast<std::uint32_t>(*opciones_.fixedStepMs));
  DXTimer_.setInterval(kIntervaloArranque);
  DXTimer_.setEnabled(true);
}

bool TF_Principal::EmpezarEnFase(std::string_view identificador) {
  // Valid only after PrepararBucle, which creates juego_.
  return juego_->EmpezarEnFase(identificador);
}


void TF_Principal::ConEspera(const std::string& clave, std::string_view lineaFallo,
                             const std::function<void()>& paso) {
  // The wait message is removed on both paths, because exceptions are caught and never leave this
  // function.
  dialogos_->MostrarMensajeEspera(Texto(clave));
  try {
    paso();
  } catch (const std::exception& e) {
    shell::LogError(e, lineaFallo);  // start-up goes on without what this step should have made
  }
  dialogos_->QuitarMensajeEspera();
}

std::string TF_Principal::Texto(const std::string& clave) const {
  // Depends on lenguajes_, which exists only once PrepararCarpetasDatos has run.
  return lenguajes_->Textos().Mensaje(clave);
}

}  // namespace vantrix::program

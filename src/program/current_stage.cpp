/*
 * Loads and releases the chosen stage. CargarFase shows a wait message, clears the flags for the
 * previous stage and releases it with LiberarFase. CargarEntrada then checks the identifiers,
 * builds the map and lets PrepararFase copy the settings, place the sprites, load the musics and
 * record the choice in j.v. Every failure path calls SinFaseElegida, so no stage stays chosen.
 * Musics are registered under names from NombreMusica, which CargarMusicas and LiberarFase share.
 */
#include "program/current_stage.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/paths.h"
#include "platform/sprite_engine.h"
#include "program/game.h"
#include "shell/config.h"
#include "shell/log/log.h"
#include "stage/stage.h"

namespace vantrix::program {

namespace {

constexpr std::size_t kMaxIdentificador = 64;
constexpr std::string_view kJuego = "Vantrix";

// The wait window goes when loading ends, however it ends.
class EsperaCarga {
 public:
  explicit EsperaCarga(PreguntasJuego& preguntas) : preguntas_(preguntas) {}
  ~EsperaCarga() { preguntas_.QuitarEspera(); }
  EsperaCarga(const EsperaCarga&) = delete;
  EsperaCarga& operator=(const EsperaCarga&) = delete;

 private:
  PreguntasJuego& preguntas_;
};

// For example, music 3 is registered as "Mapa3". LiberarFase relies on the same names to remove
// them.
std::string NombreMusica(int numero) { return "Mapa" + std::to_string(numero); }

// Entries are matched by Identificador alone. An entry missing from the catalogue gives -1.
int IndiceEnCatalogo(const stage::ListaMapas& mapas, const stage::TBRMInfoMapa& entrada) {
  const auto it = std::find_if(mapas.begin(), mapas.end(), [&](const stage::TBRMInfoMapa& m) {
    return m.Identificador == entrada.Identificador;
  });
  return it == mapas.end() ? -1 : static_cast<int>(it - mapas.begin());
}

void SinFaseElegida(Game& j) {
  j.v.MapaElegido.clear();
  j.v.IndiceMapa = -1;
}

std::unique_ptr<stage::TBRMMapa> CrearMapa(Game& j, const stage::TBRMInfoMapa& entrada) {
  stage::ParametrosMapa parametros;
  // Carpeta is joined to the stage folder's path, which is why CargarEntrada checks it with
  // IdentificadorValido beforehand. A set fabrica builds the map in place of a plain TBRMMapa.
  parametros.PathMapa = j.fase.carpetaMapas / entrada.Carpeta;
  parametros.PathPrivado = j.fase.carpetaPrograma;
  parametros.Juego = std::string(kJuego);
  parametros.GfxEnVRAM = j.config.GfxEnVRAM > 0;
  if (j.fase.fabrica) return j.fase.fabrica(parametros);
  return std::make_unique<stage::TBRMMapa>(parametros);
}

void CargarMusicas(Game& j, const stage::TBRMMapa& mapa) {
  // Slot 0 is skipped. Slots with no name or no file are passed over silently, and a failed load
  // gives a warning naming only the file.
  for (int i = 1; i < static_cast<int>(mapa.Musica.size()); ++i) {
    if (mapa.Musica[static_cast<std::size_t>(i)].Nombre.empty()) continue;
    const auto fichero = mapa.FicheroMusica(i);
    if (!fichero) continue;
    if (!j.sonido.CargarMusica(NombreMusica(i), *fichero)) {
      j.Aviso(j.Mensaje(stage::kTextoErrorMusica) + " " + fichero->filename().string());
    }
  }
}

// Everything a stage that loaded needs before the lobby shows it.
void PrepararFase(Game& j, stage::TBRMMapa& mapa, const stage::TBRMInfoMapa& entrada) {
  // The objetos result of Leer is reported only after the stage is fully prepared, so that failure
  // warns but leaves the stage loaded.
  const EscenarioJuego::Lectura lectura = j.escenario.Leer(mapa);
  mapa.Transparencias = j.config.Transparencias;
  mapa.CanalAlpha = static_cast<std::int16_t>(j.config.CanalAlpha);
  j.v.PosDescripcionLCD = 100;
  // The sprite origin goes to the negative of the map origin. An XOrigen of 100, for example, sets
  // x to -100.
  j.sprites.setPosition(-mapa.XOrigen, -mapa.YOrigen);
  j.shell.FactorScrollX = 1;
  j.shell.FactorScrollY = 0;
  // A negative Tiempo becomes 0 before the conversion to uint16, so -5 gives 0.
  j.shell.TiempoRestante = static_cast<std::uint16_t>(std::max<int>(mapa.Tiempo, 0));
  j.escenario.CrearEstrellasYNubes(mapa, j.config.Transparencias);
  CargarMusicas(j, mapa);
  j.v.MapaElegido = entrada.Identificador;
  j.v.IndiceMapa = IndiceEnCatalogo(j.mapas, entrada);
  if (!lectura.objetos) j.Aviso(j.Mensaje(stage::kTextoErrorOrdenarObjetos));
}

void CargarEntrada(Game& j, const stage::TBRMInfoMapa& entrada) {
  // Every player's flags for the stage are reset before the checks, so even a rejected entry
  // leaves them reset.
  for (shell::DatosNave* nave : j.jugadores.ListaJugadores()) {
    shell::DatosNave& d = *nave;
    d.HeAcabado = false;
    d.TengoLaFase = true;
    d.PuntosFase = 0;
  }
  if (!IdentificadorValido(entrada.Identificador) || !IdentificadorValido(entrada.Carpeta)) {
    shell::AnyadirLog("ERROR identificador de fase no valido : " + entrada.Identificador, true);
    SinFaseElegida(j);
    j.Aviso(j.Mensaje("m108"));
    return;
  }
  std::unique_ptr<stage::TBRMMapa> mapa = CrearMapa(j, entrada);
  // The code is copied before reset, because reset destroys the map that holds it.
  if (mapa->ErrorDeCarga != stage::ecCargado) {
    const int codigo = mapa->ErrorDeCarga;
    mapa.reset();
    SinFaseElegida(j);
    MostrarErrorCarga(j, codigo, false, entrada.Identificador);
    return;
  }
  // The map is stored in j.fase only once it has loaded.
  j.fase.Mapa = std::move(mapa);
  PrepararFase(j, *j.fase.Mapa, entrada);
}

}  // namespace

// Three cases: a result with no key shows nothing, one with no question shows a plain warning, and
// otherwise a question is asked whose first button starts the stage's update. The identifier is
// captured by value, so the callback keeps its own copy.
void MostrarErrorCarga(Game& j, int codigo, bool mapaMasNuevo, const std::string& identificador) {
  const stage::TextoErrorCarga texto = stage::TextoDeErrorCarga(codigo, mapaMasNuevo);
  if (texto.clave.empty()) return;
  if (texto.pregunta.empty()) {
    j.Aviso(j.Mensaje(texto.clave));
    return;
  }
  j.preguntas.Preguntar(j.Mensaje(texto.clave) + "\n\n" + j.Mensaje(texto.pregunta), j.Boton(3), j.Boton(4),
                        "", [&actualizaciones = j.actualizaciones, identificador](int boton) {
                          if (boton == 1) actualizaciones.ActualizarFase(identificador);
                        });
}

bool IdentificadorValido(std::string_view identificador) {
  // For example, "" and "a/b" fail here, as does "x..y" one line below. A name such as "stage1"
  // passes these tests, and isPlainName has the last word.
  if (identificador.empty() || identificador.size() > kMaxIdentificador) return false;
  if (identificador.find_first_of(" \t:/\\") != std::string_view::npos) return false;
  return identificador.find("..") == std::string_view::npos && platform::isPlainName(identificador);
}

// Does nothing when no map is loaded. Music names from 1 to size-1 are removed whether or not they
// loaded. The map goes before sweepDead runs.
void LiberarFase(Game& j) {
  if (!j.fase.Mapa) return;
  for (int i = 1; i < static_cast<int>(j.fase.Mapa->Musica.size()); ++i)
    j.sonido.BorrarMusica(NombreMusica(i));
  j.escenario.Liberar();
  j.fase.Mapa.reset();
  j.sprites.sweepDead();
}

void CargarFase(Game& j, const stage::TBRMInfoMapa* entrada) {
  if (entrada != nullptr) {
    j.preguntas.MostrarEspera(j.Mensaje("m54") + entrada->Identificador + "...");
    j.infoActual.Nombre.clear();
    j.infoActual.Nivel = 0;
  }
  // Created after the optional wait message, so QuitarEspera runs whether or not an entry was
  // given.
  const EsperaCarga espera(j.preguntas);
  j.v.VerChatResumen = false;
  j.shell.PartidaIniciada = false;
  j.v.TrucoCompletoUsado = false;
  j.v.TrucoArmaUsado = false;
  j.v.PistaJugar = false;
  j.v.PistaFase = false;
  // An exception during release or load leaves no map and no stage chosen, and shows warning m32.
  try {
    LiberarFase(j);
    if (entrada == nullptr) {
      SinFaseElegida(j);
    } else {
      CargarEntrada(j, *entrada);
    }
  } catch (const std::exception& e) {
    shell::LogError(e, "ERROR al cargar la fase");
    j.fase.Mapa.reset();
    SinFaseElegida(j);
    j.Aviso(j.Mensaje("m32"));
  }
  // A connected server refreshes its publication after any outcome, failures included.
  if (j.online.Estoy_Conectado() && j.online.Soy_Servidor()) j.web.RefrescarPublicacion();
}

void ReiniciarPartida(Game& j) {
  for (stage::TBRMInfoMapa& mapa : j.mapas) mapa.Superado = false;
  for (shell::DatosNave* nave : j.jugadores.ListaJugadores()) {
    nave->Puntos = 0;
    nave->PuntosFase = 0;
  }
  j.jugadores.ReiniciarJugador(true, true);
  SinFaseElegida(j);
  j.infoActual.Nombre.clear();
  j.infoActual.Nivel = 0;
  // Online, when EligeFases is true, the lobby option is set to Stage and an empty stage is sent
  // before the local stage is cleared.
  if (j.online.Estoy_Conectado() && j.EligeFases()) {
    j.v.opcionLobby = OpcionLobby::Stage;
    j.online.EnviarFase("");
  }
  CargarFase(j, nullptr);
}

}  // namespace vantrix::program

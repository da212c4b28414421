/*
 * Loads a stage into TBRMMapa in a fixed order. It finds the folder or unpacks its archive, checks
 * the required files, and reads Config.ini and Info.ini. It then checks the editor version and the
 * digest, loads the three image lists and the enemies, and finally builds the layer sprites
 * through the caller's factory. Each failing step throws FalloCarga with its own code; Ejecutar
 * logs any other exception from a wrapped step and turns it into that step's code. The constructor
 * stores the code in ErrorDeCarga instead of throwing.
 */
#include "stage/stage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/log/log.h"
#include "stage/stage_digest.h"
#include "stage/stage_package.h"
#include "stage/stage_pictures.h"
#include "stage/stage_values.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxCapas = 99;  // layers and musics are numbered 1..99
// A Version_Editor below 3 fails with ecVersionAntigua, and one above 17 with ecVersionNueva.
constexpr int kVersionEditorMinima = 3;
constexpr int kVersionEditorMaxima = 17;

// Leaves the constructor with a load error code.
struct FalloCarga {
  CodigoErrorCarga codigo;
};

// Runs one loading step; any failure inside becomes `codigo`, logged with the step's line.
template <typename Paso>
void Ejecutar(CodigoErrorCarga codigo, std::string_view linea, Paso&& paso) {
  try {
    paso();
  } catch (const FalloCarga&) {
    throw;
  } catch (const std::exception& e) {
    shell::LogError(e, linea);
    throw FalloCarga{codigo};
  }
}

// A missing file gives an empty ini, so every read falls back to its default.
platform::IniFile LeerIni(const fs::path& carpeta, std::string_view nombre) {
  platform::IniFile ini;
  if (const auto fichero = FicheroEnCarpeta(carpeta, nombre)) ini.parse(LeerFichero(*fichero));
  return ini;
}

// A file name from a stage file: blanks dropped; anything but a plain name is refused.
std::string NombreDeFichero(std::string_view texto) {
  std::string nombre = SinBlancos(texto);
  // An empty name is accepted and means no file.
  if (!nombre.empty() && !platform::isPlainName(nombre)) {
    throw std::runtime_error("nombre de fichero no válido: " + nombre);
  }
  return nombre;
}

// Negative values become 0 before the unsigned store, e.g. -5 gives 0.
std::uint32_t SinSigno(int valor) { return static_cast<std::uint32_t>(std::max(0, valor)); }

int CantidadDeclarada(const platform::IniFile& config, std::string_view clave) {
  // A missing or negative count gives 0, which means scan all entries; e.g. 150 becomes 99.
  return std::clamp(config.readInteger("Datos", clave, 0), 0, kMaxCapas);
}

// Numbered entries are read up to the declared count, or, when none is declared, all 99 are scanned and
// only those up to the last one that names a file are kept.
int UltimoNumero(int declarada) { return declarada > 0 ? declarada : kMaxCapas; }

// With a declared count every entry is kept, even unnamed ones. Otherwise trailing unnamed entries
// are dropped: e.g. with names only in entries 1 and 4, entries 0..4 remain. Entry 0 always stays.
template <typename Info, typename Nombre>
void QuitarFinalesSinNombre(int declarada, std::vector<Info>& lista, Nombre nombre) {
  if (declarada > 0) return;
  while (lista.size() > 1 && nombre(lista.back()).empty()) lista.pop_back();
}

}  // namespace

// ErrorDeCarga keeps its initial ecOtro until Cargar returns, and only then becomes ecCargado.
TBRMMapa::TBRMMapa(const ParametrosMapa& parametros) {
  try {
    Cargar(parametros);
    ErrorDeCarga = ecCargado;
  } catch (const FalloCarga& fallo) {
    ErrorDeCarga = fallo.codigo;
  } catch (const std::exception& e) {
    shell::LogError(e, "Error al cargar la fase " + parametros.PathMapa.filename().string());
    ErrorDeCarga = ecOtro;
  }
}

TBRMMapa::~TBRMMapa() {
  // The layer sprites and enemies, built from this stage and its image lists, are released before
  // the lists. The private unpacked folder is deleted last.
  SpriteFondo.reset();
  Enemigos.reset();
  DXImageListMapa.reset();
  DXImageListFondo.reset();
  DXImageListEnemigos.reset();
  // Set only when the stage was read from an archive.
  if (!carpetaDescomprimida_.empty()) {
    BorrarCarpeta(carpetaDescomprimida_.parent_path(), carpetaDescomprimida_);
  }
}

void TBRMMapa::Cargar(const ParametrosMapa& parametros) {
  // Juego must be copied before ComprobarFicheros runs, since that check refuses an empty game
  // name.
  PathOriginal = parametros.PathMapa;
  PathPrivado = parametros.PathPrivado;
  Juego = parametros.Juego;
  GfxEnVRAM = parametros.GfxEnVRAM;
  ConvertirPNG = parametros.ConvertirPNG;
  EnElEditor = parametros.EnElEditor;
  AbrirPaquete();
  ComprobarFicheros(parametros.Nuevo);
  // Both ini files share one error code, so an invalid file name or frame count in either gives
  // ecConfiguracion.
  Ejecutar(ecConfiguracion, "Error al leer el fichero de configuración de la fase", [&] {
    LeerConfig(LeerIni(Path, kConfigIni));
    LeerInfo(LeerIni(Path, kInfoIni));
  });
  // The check needs Version_Editor from Config.ini and CRCGuardado from Info.ini, so it must
  // follow both reads.
  ComprobarVersionYDigesto(parametros.Nuevo);
  CargarImagenes();
  Ejecutar(ecEnemigos, "Error al cargar los enemigos de la fase", [&] {
    // The enemies take the enemy image list and the lasers read from Config.ini, so CargarImagenes
    // and LeerConfig must run first.
    Enemigos = std::make_unique<EnemigosMapa>(*DXImageListEnemigos, Path);
    Enemigos->Cargar(PathPrivado, Lasers);
  });
  // Without a factory the stage loads with no layer sprites. The factory receives the fully loaded
  // stage.
  if (parametros.crearCapasFondo) {
    Ejecutar(ecFondos, "Error al cargar los fondos de la fase",
             [&] { SpriteFondo = parametros.crearCapasFondo(*this); });
  }
}

// The folder to read: the stage folder, found ignoring case, or a private unpacked copy of its archive.
void TBRMMapa::AbrirPaquete() {
  fs::path carpeta = PathOriginal;
  // A path with a trailing separator has no filename, e.g. "Mapas/Nave/", so it is cut back to
  // "Mapas/Nave".
  if (!carpeta.has_filename()) carpeta = carpeta.parent_path();
  std::error_code fallo;
  // The error_code overload keeps the check from throwing; a failed check counts as "not a
  // folder", and the name is then looked up ignoring case.
  if (!fs::is_directory(carpeta, fallo)) {
    if (const auto encontrada =
            platform::resolveName(carpeta.parent_path(), carpeta.filename().string())) {
      carpeta = *encontrada;
    }
  }
  if (fs::is_directory(carpeta, fallo)) {
    Path = carpeta;
    return;
  }
  // With no folder, the stage's archive is used; without one, the load fails with
  // ecFaltanFicheros.
  const auto archivo = ArchivoDeCarpeta(carpeta);
  if (!archivo) throw FalloCarga{ecFaltanFicheros};
  std::string error;
  const auto descomprimido = DescomprimirMapa(carpeta.parent_path(), *archivo, error);
  if (!descomprimido) {
    shell::AnyadirLog("Archivo de fase rechazado " + archivo->filename().string() + " : " + error, true);
    throw FalloCarga{ecFaltanFicheros};
  }
  // The unpacked root is kept so the destructor can delete it, while the stage itself is read from
  // its folder inside that root.
  carpetaDescomprimida_ = descomprimido->carpeta;
  Path = descomprimido->carpetaMapa;
  DesdeZIP = true;
}

void TBRMMapa::ComprobarFicheros(bool nuevo) {
  if (!nuevo) {
    // A new stage skips this check; an existing one needs kInfoIni, kMapaPmg and kEventosPme.
    for (std::string_view requerido : {kInfoIni, kMapaPmg, kEventosPme}) {
      if (!FicheroEnCarpeta(Path, requerido)) throw FalloCarga{ecFaltanFicheros};
    }
  }
  // The folder name is the stage's identifier; an empty one fails the load.
  Identificador = Path.filename().string();
  if (Identificador.empty() || Juego.empty()) throw FalloCarga{ecFaltanFicheros};
}

void TBRMMapa::LeerConfig(const platform::IniFile& config) {
  Password = config.readString("Datos", "Password", "");
  // Version is raised to at least 1, and Nivel to at least 0.
  Version = Entero16(std::max(1, config.readInteger("Datos", "Version", 1)));
  LeerLasers(config);
  Nivel = Entero16(std::max(0, config.readInteger("Datos", "Nivel", 1)));
  PrecisionDisparo = Entero16(config.readInteger("Datos", "PrecisionDisparo", 64));
  VelocidadDisparo = Entero16(config.readInteger("Datos", "VelocidadDisparo", 8));
  Tiempo = Entero16(config.readInteger("Datos", "Tiempo", 300));
  TipoMapa = Entero16(config.readInteger("Datos", "TipoMapa", 0));
  LargoMapa = SinSigno(config.readInteger("Datos", "LargoMapa", 600));
  NumFondosRecto = Entero16(config.readInteger("Datos", "NumFondosRecto", 0));
  NumFondosDerechas = Entero16(config.readInteger("Datos", "NumFondosDerechas", 0));
  NumFondosIzquierda = Entero16(config.readInteger("Datos", "NumFondosIzquierda", 0));
  NumFondosHorizonte = Entero16(config.readInteger("Datos", "NumFondosHorizonte", 0));
  VelocidadFondo = config.readReal("Datos", "VelocidadFondo", 1.0);
  LeerFondos(config);
  LeerMusicas(config);
  Estrellas = config.readBool("Datos", "Estrellas", true);
  Nuves = config.readBool("Datos", "Nuves", true);
  Version_Editor = config.readInteger("Configuracion", "VersionEditor", 1);
  MaxAncho = SinSigno(config.readInteger("Tamanyo", "MaxAncho", 999999));
  MaxAlto = SinSigno(config.readInteger("Tamanyo", "MaxAlto", 999999));
  XOrigen = config.readInteger("Datos", "XOrigen", 0);
  YOrigen = config.readInteger("Datos", "YOrigen", 0);
  for (int n = 1; n <= 8; ++n) {
    XJugador[n] = 0;
    // Players 1..8 start at x 0 and y 120, 160, up to 400, facing right; entry 0 is unused.
    YJugador[n] = 40 * n + 80;
    ADerechasJugador[n] = true;
  }
  LeerPlanos(config);
}

void TBRMMapa::LeerLasers(const platform::IniFile& config) {
  // Sections Laser1..Laser3 fill Lasers[0..2]. Unlike layers, their frame counts are not checked,
  // and a negative pause becomes 0.
  for (int n = 1; n <= 3; ++n) {
    const std::string seccion = "Laser" + std::to_string(n);
    TBRMInfoLaserMapa& laser = Lasers[n - 1];
    laser.Grafico = NombreDeFichero(config.readString(seccion, "Grafico", ""));
    laser.FramesH = config.readInteger(seccion, "FramesH", 1);
    laser.FramesV = config.readInteger(seccion, "FramesV", 1);
    laser.AniSpd = config.readInteger(seccion, "AnimSpeed", 200);
    laser.AniPau = std::max(0, config.readInteger(seccion, "AnimPause", 0));
  }
}

void TBRMMapa::LeerFondos(const platform::IniFile& config) {
  const int declarada = CantidadDeclarada(config, "NumFondos");
  // Entry 0 stays blank so that layer n sits at index n.
  InfoFondo.assign(1, {});
  for (int n = 1; n <= UltimoNumero(declarada); ++n) {
    const std::string seccion = "Fondo" + std::to_string(n);
    TBRMInfoFondo& capa = InfoFondo.emplace_back();
    capa.Grafico = NombreDeFichero(config.readString(seccion, "Grafico", ""));
    capa.FramesH = config.readInteger(seccion, "FramesH", 1);
    capa.FramesV = config.readInteger(seccion, "FramesV", 1);
    // A zero or negative frame count fails the load with ecConfiguracion.
    if (capa.FramesH < 1 || capa.FramesV < 1) throw std::runtime_error("fotogramas no válidos en " + seccion);
    capa.AniSpd = config.readInteger(seccion, "AnimSpeed", 200);
    capa.AniPau = config.readInteger(seccion, "AnimPause", 0);
    capa.Traspa = config.readBool(seccion, "Trasparente", false);
    // SpeedH falls back to the negated Speed key, e.g. Speed 3 with no SpeedH gives -3.
    capa.SpeedH = config.readInteger(seccion, "SpeedH", -config.readInteger(seccion, "Speed", 0));
    capa.SpeedV = config.readInteger(seccion, "SpeedV", 0);
    capa.Alpha = Entero16(config.readInteger(seccion, "Alpha", 255));
    capa.TipoDraw = Entero16(config.readInteger(seccion, "TipoDraw", 0));
    capa.Z = Entero16(config.readInteger(seccion, "Z", -10));
    capa.X = config.readInteger(seccion, "X", 0);
    capa.Y = config.readInteger(seccion, "Y", 0);
  }
  QuitarFinalesSinNombre(declarada, InfoFondo, [](const TBRMInfoFondo& capa) { return capa.Grafico; });
  // NumFondos does not count the blank entry 0.
  NumFondos = static_cast<std::int16_t>(InfoFondo.size() - 1);
}

void TBRMMapa::LeerMusicas(const platform::IniFile& config) {
  const int declarada = CantidadDeclarada(config, "NumMusicas");
  Musica.assign(1, {});
  for (int n = 1; n <= UltimoNumero(declarada); ++n) {
    const std::string seccion = "Musica" + std::to_string(n);
    TBRMInfoMusica& musica = Musica.emplace_back();
    // The name comes from [Musica<n>] Nombre, or else from a [Datos] key named Musica<n>.
    musica.Nombre =
        NombreDeFichero(config.readString(seccion, "Nombre", config.readString("Datos", seccion, "")));
    musica.Volumen = config.readInteger(seccion, "Volumen", 80);
    musica.Loop = config.readInteger(seccion, "Loop", 0);
  }
  QuitarFinalesSinNombre(declarada, Musica, [](const TBRMInfoMusica& musica) { return musica.Nombre; });
  NumMusicas = static_cast<std::int16_t>(Musica.size() - 1);
}

void TBRMMapa::LeerPlanos(const platform::IniFile& config) {
  for (int p = 0; p < 6; ++p) {
    const std::string n = std::to_string(p);
    // Plane p defaults to a horizontal multiplier of p/4 (0, 0.25, up to 1.25), a vertical one of
    // 0, and Z -p.
    MultPlanoX[p] = config.readReal("Planos", "MultX" + n, p / 4.0);
    MultPlanoY[p] = config.readReal("Planos", "MultY" + n, 0.0);
    MultPlanoZ[p] = Entero16(config.readInteger("Planos", "MultZ" + n, -p));
  }
}

void TBRMMapa::LeerInfo(const platform::IniFile& info) {
  // Editors from version 12 write day numbers; older ones wrote locale-dependent date texts, which
  // count as today here.
  const int hoy = static_cast<int>(DiaDeHoy());
  Nombre = info.readString("Datos", "Nombre", "");
  FechaCreacion = info.readInteger("Datos", "FechaCreacion", hoy);
  FechaActualizacion = info.readInteger("Datos", "FechaActualizacion", hoy);
  Preview = NombreDeFichero(info.readString("Datos", "Preview", ""));
  Autor = info.readString("Autor", "Nombre", "");
  emailAutor = info.readString("Autor", "email", "");
  URL = info.readString("Info", "URL", "");
  Observaciones = info.readString("Info", "Observaciones", "");
  CRCGuardado = info.readString("Configuracion", "CRC", "");
  XGrid = SinSigno(info.readInteger("Configuracion", "XGrid", 1));
  YGrid = SinSigno(info.readInteger("Configuracion", "YGrid", 1));
  XGridDesp = SinSigno(info.readInteger("Configuracion", "XGridDesp", 0));
  YGridDesp = SinSigno(info.readInteger("Configuracion", "YGridDesp", 0));
  NombreMayusculas = platform::toUpper(Nombre);
}

void TBRMMapa::ComprobarVersionYDigesto(bool nuevo) {
  if (Version_Editor < kVersionEditorMinima) throw FalloCarga{ecVersionAntigua};
  if (Version_Editor > kVersionEditorMaxima) throw FalloCarga{ecVersionNueva};
  // A new stage has no stored digest to match. Any other stage must match the digest of its files
  // as they are now, or it fails with ecManipulada.
  if (!nuevo && CRC() != CRCGuardado) {
    shell::AnyadirLog("La fase " + Identificador + " no coincide con su CRC", true);
    throw FalloCarga{ecManipulada};
  }
}

void TBRMMapa::CargarImagenes() {
  // The lists are created outside the wrapped step, so they exist, possibly empty, even when
  // loading the graphics fails.
  DXImageListMapa = std::make_unique<platform::ImageList>(false);
  DXImageListFondo = std::make_unique<platform::ImageList>(false);
  DXImageListEnemigos = std::make_unique<platform::ImageList>(false);
  Ejecutar(ecGraficos, "Error al cargar los gráficos de la fase", [&] {
    // Folder names are looked up ignoring case, and fall back to the plain joined path.
    const fs::path graficos =
        platform::resolveName(Path, kCarpetaGraficos).value_or(Path / kCarpetaGraficos);
    const fs::path fondos = platform::resolveName(Path, kCarpetaFondos).value_or(Path / kCarpetaFondos);
    CargarImagenesCarpeta(*DXImageListMapa, graficos, LeerIni(Path, kGraficosIni), true);
    const platform::IniFile ajustesFondos = LeerIni(Path, kFondosIni);
    CargarImagenesCarpeta(*DXImageListFondo, fondos, ajustesFondos, false);
    // A layer may use a map picture: it is read from "Graficos" into the background list.
    for (const TBRMInfoFondo& capa : InfoFondo) {
      // Layers with no picture, or one already in the list, are skipped. A picture found in
      // neither folder is left out without error.
      if (capa.Grafico.empty() || DXImageListFondo->exists(capa.Grafico)) continue;
      if (const auto fichero = FicheroEnCarpeta(graficos, capa.Grafico)) {
        CargarImagenFichero(*DXImageListFondo, capa.Grafico, *fichero,
                            LeerMarcos(ajustesFondos, capa.Grafico, false));
      }
    }
  });
}

// Computed from the files on every call.
std::string TBRMMapa::CRC() const { return CRCMapa(Path); }

bool TBRMMapa::PrepararGraficosEnemigo(char clase, int tipo, char letra) {
  // False when the enemies were never loaded.
  return Enemigos != nullptr && Enemigos->PrepararGraficosEnemigo(clase, tipo, letra);
}

std::optional<fs::path> TBRMMapa::FicheroMusica(int n) const {
  // Uses the same range rule as the music events: 1..size-1, with a name.
  if (n < 1 || n >= static_cast<int>(Musica.size()) || Musica[n].Nombre.empty()) return std::nullopt;
  return FicheroEnSubcarpeta(Path, kCarpetaMusicas, Musica[n].Nombre);
}

}  // namespace vantrix::stage

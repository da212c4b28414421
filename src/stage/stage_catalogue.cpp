/*
 * Rebuilds the list of installed stages from the stages folder. BuscarPaquetes collects folders
 * and ".zip" archives. LeerPaquete opens each one as a folder or archive source, reads its ini
 * files into an entry and adds a preview. CargarListaMapas then sorts the result. A failure inside
 * one package is logged and that package is skipped, so one bad stage does not stop the scan. The
 * preview list and the stage list are cleared and filled together, and each preview is named by
 * its entry's identifier.
 */
#include "stage/stage_catalogue.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "shell/log/log.h"
#include "stage/stage_package.h"
#include "stage/stage_pictures.h"
#include "stage/stage_source.h"
#include "stage/stage_values.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

// A package found in "Mapas": its name there and where its files are read from.
struct PaqueteEncontrado {
  // The package's name in the folder; for an archive, its file name without the extension. It
  // becomes the identifier.
  std::string carpeta;
  fs::path ruta;
  bool desdeZip = false;
};

// Folders are collected first. An archive is kept only when no folder has the same name, ignoring
// case, and the "_UNZIP" folder is skipped. If the folder cannot be listed, the error-code
// constructor gives an empty range and the result is empty.
std::vector<PaqueteEncontrado> BuscarPaquetes(const fs::path& carpeta) {
  std::vector<PaqueteEncontrado> carpetas;
  std::vector<PaqueteEncontrado> archivos;
  std::error_code fallo;
  for (const fs::directory_entry& entrada : fs::directory_iterator(carpeta, fallo)) {
    const std::string nombre = entrada.path().filename().string();
    if (entrada.is_directory(fallo)) {
      if (!platform::equalsIgnoreCase(nombre, kCarpetaUnzip)) carpetas.push_back({nombre, entrada.path()});
    } else if (entrada.is_regular_file(fallo) && EsArchivoMapa(entrada.path())) {
      // stem drops only the last extension, so "Fase1.zip" gives "Fase1".
      archivos.push_back({entrada.path().stem().string(), entrada.path(), true});
    }
  }
  for (PaqueteEncontrado& archivo : archivos) {
    const bool hayCarpeta = std::any_of(carpetas.begin(), carpetas.end(), [&](const PaqueteEncontrado& c) {
      return platform::equalsIgnoreCase(c.carpeta, archivo.carpeta);
    });
    if (!hayCarpeta) carpetas.push_back(std::move(archivo));
  }
  // This is a byte-wise comparison, so upper case sorts first. The later stable_sort keeps this
  // order among entries with equal level and name.
  std::sort(carpetas.begin(), carpetas.end(),
            [](const PaqueteEncontrado& a, const PaqueteEncontrado& b) { return a.carpeta < b.carpeta; });
  return carpetas;
}

// An archive is checked against its own package name as the top folder. A refusal is logged and
// null is returned, which LeerPaquete treats as a skip.
std::unique_ptr<FuenteMapa> AbrirFuente(const PaqueteEncontrado& paquete) {
  if (!paquete.desdeZip) return std::make_unique<FuenteCarpeta>(paquete.ruta);
  std::string error;
  auto archivo = ArchivoMapa::Abrir(paquete.ruta, paquete.carpeta, error);
  if (!archivo) {
    shell::AnyadirLog("Archivo de fase rechazado " + paquete.ruta.filename().string() + " : " + error);
    return nullptr;
  }
  return std::make_unique<FuenteArchivo>(std::move(archivo));
}

platform::IniFile LeerIni(const FuenteMapa& fuente, std::string_view nombre) {
  platform::IniFile ini;
  // A missing or unreadable file leaves the ini empty, so every read falls back to its default.
  if (auto bytes = fuente.Leer(nombre)) ini.parse(*bytes);
  return ini;
}

TBRMInfoMapa CrearEntrada(const PaqueteEncontrado& paquete, const platform::IniFile& config,
                          const platform::IniFile& info) {
  TBRMInfoMapa entrada;
  entrada.Identificador = platform::toUpper(paquete.carpeta);
  entrada.Carpeta = paquete.carpeta;
  entrada.DesdeZIP = paquete.desdeZip;
  entrada.Version = VersionCatalogo(config.value("Datos", "Version"));
  // A negative level in the file is clamped to 0; a missing one gives 1.
  entrada.Nivel = Entero16(std::max(0, config.readInteger("Datos", "Nivel", 1)));
  entrada.Nombre = info.readString("Datos", "Nombre", "Desconocido");
  entrada.Autor = info.readString("Autor", "Nombre", "Desconocido");
  entrada.Observaciones = info.readString("Info", "Observaciones", "");
  // A missing update date counts as today.
  entrada.Fecha = info.readInteger("Datos", "FechaActualizacion", static_cast<int>(DiaDeHoy()));
  entrada.CRC = info.readString("Configuracion", "CRC", "");
  return entrada;
}

void AnyadirPreview(const FuenteMapa& fuente, const platform::IniFile& info, const std::string& identificador,
                    const platform::Picture* previewDefecto, platform::ImageList& previews) {
  const platform::PatternLayout tamanyo{kAnchoPreview, kAltoPreview, 0, 0};
  const std::string nombre = info.readString("Datos", "Preview", "");
  // An empty Preview name skips reading altogether and goes straight to the fallback picture.
  if (auto bytes = nombre.empty() ? std::nullopt : fuente.Leer(nombre)) {
    try {
      previews.add(identificador, DecodificarImagen(*bytes), tamanyo).setTransparent(false);
      return;
    } catch (const std::runtime_error& e) {
      // A picture that fails to decode is logged and then falls through to the same fallback as a
      // missing one.
      shell::AnyadirLog("Preview no válida en la fase " + identificador + " : " + e.what());
    }
  }
  // The fallback is a copy of the default picture, or an empty picture when there is none. Either
  // way it is forced to the preview size as a single pattern.
  platform::Picture& item = previewDefecto ? previews.copyItem(identificador, *previewDefecto)
                                           : previews.add(identificador, nullptr, tamanyo);
  item.setLayout(tamanyo);
  item.setTransparent(false);
}

// Steps for one package; false when it is left out of the catalogue.
bool LeerPaquete(const PaqueteEncontrado& paquete, std::string_view juego,
                 const platform::Picture* previewDefecto, ListaMapas& lista, platform::ImageList& previews) {
  // A name containing a blank is refused before anything is opened.
  if (paquete.carpeta.find(' ') != std::string::npos) return false;
  const auto fuente = AbrirFuente(paquete);
  if (!fuente || !fuente->Existe(kConfigIni) || !fuente->Existe(kGraficosIni) || !fuente->Existe(kInfoIni)) {
    return false;
  }
  const platform::IniFile config = LeerIni(*fuente, kConfigIni);
  const std::string juegoMapa = config.readString("Datos", "Juego", "");
  // An empty "Juego" accepts the stage for any game.
  if (!juegoMapa.empty() && juegoMapa != juego) return false;
  const platform::IniFile info = LeerIni(*fuente, kInfoIni);
  TBRMInfoMapa entrada = CrearEntrada(paquete, config, info);
  // Two folders that differ only in case give the same upper-cased identifier. The first one in
  // scan order wins, for example "FASE1" over "fase1".
  if (BuscarMapa(lista, entrada.Identificador) != nullptr) {
    shell::AnyadirLog("Fase repetida, se ignora: " + paquete.carpeta);
    return false;
  }
  // The preview is added only after the duplicate check, so a skipped stage leaves no preview
  // behind.
  AnyadirPreview(*fuente, info, entrada.Identificador, previewDefecto, previews);
  lista.push_back(std::move(entrada));
  return true;
}

}  // namespace

void CargarListaMapas(ListaMapas& lista, const fs::path& carpeta, std::string_view juego,
                      const platform::Picture* previewDefecto, platform::ImageList& previews) {
  previews.clear();
  lista.clear();
  for (const PaqueteEncontrado& paquete : BuscarPaquetes(carpeta)) {
    try {
      LeerPaquete(paquete, juego, previewDefecto, lista, previews);
    } catch (const std::exception& e) {
      shell::LogError(e, "Error al leer la fase " + paquete.carpeta);
    }
  }
  // The list is ordered by level, then by upper-cased name; ties keep the scan order.
  std::stable_sort(lista.begin(), lista.end(), [](const TBRMInfoMapa& a, const TBRMInfoMapa& b) {
    if (a.Nivel != b.Nivel) return a.Nivel < b.Nivel;
    return platform::toUpper(a.Nombre) < platform::toUpper(b.Nombre);
  });
}

// A linear scan; the first entry whose identifier matches, ignoring case, is returned.
const TBRMInfoMapa* BuscarMapa(const ListaMapas& lista, std::string_view identificador) {
  const auto encontrada = std::find_if(lista.begin(), lista.end(), [&](const TBRMInfoMapa& entrada) {
    return platform::equalsIgnoreCase(entrada.Identificador, identificador);
  });
  return encontrada == lista.end() ? nullptr : &*encontrada;
}

}  // namespace vantrix::stage

#include "stage/stage_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <system_error>

#include "platform/paths.h"
#include "platform/text.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

std::string normalizarSeparadores(std::string_view nombre) {
  std::string resultado(nombre);
  std::replace(resultado.begin(), resultado.end(), '\\', '/');
  return resultado;
}

// Splits a normalised entry name into its components; false when one is not a plain name.
bool componentesSeguros(std::string_view nombre, std::vector<std::string_view>& componentes) {
  if (nombre.empty()) return false;
  std::size_t inicio = 0;
  while (inicio < nombre.size()) {
    const std::size_t fin = std::min(nombre.find('/', inicio), nombre.size());
    const std::string_view componente = nombre.substr(inicio, fin - inicio);
    if (!platform::isPlainName(componente)) return false;
    componentes.push_back(componente);
    inicio = fin + 1;
  }
  return true;
}

// Links, devices and pipes are refused; only plain files and folders are unpacked.
bool tipoPermitido(zip* archivo, std::uint64_t indice, bool& esCarpeta) {
  zip_uint8_t sistema = 0;
  zip_uint32_t atributos = 0;
  if (zip_file_get_external_attributes(archivo, indice, 0, &sistema, &atributos) != 0) return false;
  if (sistema != ZIP_OPSYS_UNIX) return true;
  const mode_t tipo = (atributos >> 16) & S_IFMT;
  if (tipo == S_IFDIR) esCarpeta = true;
  return tipo == 0 || tipo == S_IFREG || tipo == S_IFDIR;
}

}  // namespace

ArchivoMapa::ArchivoMapa(Clave, zip* archivo, std::string bytes, Limites limites)
    : archivo_(archivo), bytes_(std::move(bytes)), limites_(limites) {}

ArchivoMapa::~ArchivoMapa() {
  if (archivo_ != nullptr) zip_discard(archivo_);
}

std::unique_ptr<ArchivoMapa> ArchivoMapa::abrir(const fs::path& archivo, std::string_view carpetaSuperior,
                                                std::string& error, const Limites& limites) {
  int codigo = 0;
  zip* abierto = zip_open(archivo.c_str(), ZIP_RDONLY, &codigo);
  if (abierto == nullptr) {
    error = "no es un archivo zip legible: " + archivo.filename().string();
    return nullptr;
  }
  auto resultado = std::make_unique<ArchivoMapa>(Clave{}, abierto, std::string(), limites);
  if (!resultado->cargarEntradas(carpetaSuperior, error)) return nullptr;
  return resultado;
}

std::unique_ptr<ArchivoMapa> ArchivoMapa::abrirMemoria(std::string bytes, std::string_view carpetaSuperior,
                                                       std::string& error, const Limites& limites) {
  auto resultado = std::make_unique<ArchivoMapa>(Clave{}, nullptr, std::move(bytes), limites);
  zip_error_t fallo;
  zip_error_init(&fallo);
  zip_source_t* fuente =
      zip_source_buffer_create(resultado->bytes_.data(), resultado->bytes_.size(), 0, &fallo);
  if (fuente != nullptr) resultado->archivo_ = zip_open_from_source(fuente, ZIP_RDONLY, &fallo);
  zip_error_fini(&fallo);
  if (resultado->archivo_ == nullptr) {
    if (fuente != nullptr) zip_source_free(fuente);
    error = "no es un archivo zip legible";
    return nullptr;
  }
  if (!resultado->cargarEntradas(carpetaSuperior, error)) return nullptr;
  return resultado;
}

bool ArchivoMapa::cargarEntradas(std::string_view carpetaSuperior, std::string& error) {
  const zip_int64_t cantidad = zip_get_num_entries(archivo_, 0);
  if (cantidad < 0 || static_cast<std::uint64_t>(cantidad) > limites_.maxEntradas) {
    error = "demasiadas entradas en el archivo";
    return false;
  }
  std::uint64_t total = 0;
  for (zip_int64_t indice = 0; indice < cantidad; ++indice) {
    if (!anotarEntrada(static_cast<std::uint64_t>(indice), carpetaSuperior, error)) return false;
    total += entradas_.back().tamanyo;
    if (total > limites_.maxBytesTotal) {
      error = "el contenido del archivo es demasiado grande";
      return false;
    }
  }
  return true;
}

bool ArchivoMapa::anotarEntrada(std::uint64_t indice, std::string_view carpetaSuperior, std::string& error) {
  zip_stat_t datos;
  zip_stat_init(&datos);
  if (zip_stat_index(archivo_, indice, 0, &datos) != 0 || (datos.valid & ZIP_STAT_NAME) == 0) {
    error = "entrada ilegible en el archivo";
    return false;
  }
  std::string nombre = normalizarSeparadores(datos.name);
  Entrada entrada;
  entrada.indice = indice;
  entrada.carpeta = !nombre.empty() && nombre.back() == '/';
  if (entrada.carpeta) nombre.pop_back();
  std::vector<std::string_view> componentes;
  if (!componentesSeguros(nombre, componentes) || !tipoPermitido(archivo_, indice, entrada.carpeta)) {
    error = "entrada no permitida en el archivo: " + std::string(datos.name);
    return false;
  }
  std::size_t primero = 0;
  if (!carpetaSuperior.empty()) {
    if (!platform::equalsIgnoreCase(componentes.front(), carpetaSuperior) ||
        (componentes.size() == 1 && !entrada.carpeta)) {
      error = "entrada fuera de la carpeta de la fase: " + std::string(datos.name);
      return false;
    }
    if (carpetaSuperior_.empty()) carpetaSuperior_ = std::string(componentes.front());
    primero = 1;
  }
  for (std::size_t i = primero; i < componentes.size(); ++i) {
    if (!entrada.ruta.empty()) entrada.ruta += '/';
    entrada.ruta += componentes[i];
  }
  entrada.tamanyo = (datos.valid & ZIP_STAT_SIZE) ? datos.size : 0;
  if (!entrada.carpeta && entrada.tamanyo > limites_.maxBytesEntrada) {
    error = "entrada demasiado grande en el archivo: " + std::string(datos.name);
    return false;
  }
  entradas_.push_back(std::move(entrada));
  return true;
}

const ArchivoMapa::Entrada* ArchivoMapa::buscar(std::string_view ruta) const {
  const std::string buscada = normalizarSeparadores(ruta);
  for (const Entrada& entrada : entradas_) {
    if (platform::equalsIgnoreCase(entrada.ruta, buscada)) return &entrada;
  }
  return nullptr;
}

// Streams an entry to a file (descriptor >= 0) or into `destino`, stopping at the size cap whatever the
// header declared.
bool ArchivoMapa::leerEntrada(const Entrada& entrada, std::string& destino, int descriptor) const {
  zip_file_t* fichero = zip_fopen_index(archivo_, entrada.indice, 0);
  if (fichero == nullptr) return false;
  char bloque[65536];
  std::uint64_t leidos = 0;
  bool correcto = true;
  for (;;) {
    const zip_int64_t n = zip_fread(fichero, bloque, sizeof bloque);
    if (n <= 0) {
      correcto = n == 0;
      break;
    }
    leidos += static_cast<std::uint64_t>(n);
    if (leidos > limites_.maxBytesEntrada) {
      correcto = false;
      break;
    }
    if (descriptor >= 0) {
      correcto = ::write(descriptor, bloque, static_cast<std::size_t>(n)) == n;
      if (!correcto) break;
    } else {
      destino.append(bloque, static_cast<std::size_t>(n));
    }
  }
  zip_fclose(fichero);
  return correcto;
}

std::optional<std::string> ArchivoMapa::leer(std::string_view ruta) const {
  const Entrada* entrada = buscar(ruta);
  if (entrada == nullptr || entrada->carpeta) return std::nullopt;
  std::string bytes;
  if (!leerEntrada(*entrada, bytes, -1)) return std::nullopt;
  return bytes;
}

bool ArchivoMapa::extraer(const fs::path& destino, std::string& error) const {
  std::error_code fallo;
  fs::create_directories(destino.parent_path(), fallo);
  if (fallo || !fs::create_directory(destino, fallo)) {
    error = "no se pudo crear la carpeta " + destino.string();
    return false;
  }
  if (extraerEntradas(destino, error)) return true;
  fs::remove_all(destino, fallo);
  return false;
}

bool ArchivoMapa::extraerEntradas(const fs::path& destino, std::string& error) const {
  std::uint64_t total = 0;
  std::error_code fallo;
  for (const Entrada& entrada : entradas_) {
    const fs::path ruta = destino / entrada.ruta;
    if (entrada.carpeta) {
      fs::create_directories(ruta, fallo);
      if (fallo) return (error = "no se pudo crear " + entrada.ruta), false;
      continue;
    }
    fs::create_directories(ruta.parent_path(), fallo);
    const int descriptor =
        fallo ? -1 : ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return (error = "no se pudo crear " + entrada.ruta), false;
    std::string sinUso;
    const bool escrito = leerEntrada(entrada, sinUso, descriptor);
    const bool cerrado = ::close(descriptor) == 0;
    total += fs::file_size(ruta, fallo);
    if (!escrito || !cerrado || total > limites_.maxBytesTotal) {
      error = "no se pudo descomprimir " + entrada.ruta;
      return false;
    }
  }
  return true;
}

}  // namespace vantrix::stage

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace vantrix::stage {

struct LimitesArchivo {
  std::uint64_t maxEntradas = 20000;
  std::uint64_t maxBytesEntrada = 64ull << 20;
  std::uint64_t maxBytesTotal = 512ull << 20;
};

// Read-only access to a stage archive (or any zip whose entries we unpack), checked as a whole when it
// is opened: every entry name is made of plain names ("\" read as "/"; no absolute name, drive, "..",
// "." or control character), no entry is a link or special file, counts and sizes stay under the caps,
// and, when a top folder is required, every entry lies under it. One bad entry refuses the archive, so
// a refused archive is never partly used.
// (A small reader of our own until the platform's safe zip reader is available; the rules are the same.)
class ArchivoMapa {
 public:
  using Limites = LimitesArchivo;
  struct Entrada {
    std::string ruta;  // below the top folder, "/"-separated; empty for the top folder itself
    bool carpeta = false;
    std::uint64_t indice = 0;
    std::uint64_t tamanyo = 0;  // as declared; the real size is checked while reading
  };

  // `carpetaSuperior` empty: entries may lie anywhere (then `ruta` is the whole name).
  static std::unique_ptr<ArchivoMapa> abrir(const std::filesystem::path& archivo,
                                            std::string_view carpetaSuperior, std::string& error,
                                            const Limites& limites = {});
  static std::unique_ptr<ArchivoMapa> abrirMemoria(std::string bytes, std::string_view carpetaSuperior,
                                                   std::string& error, const Limites& limites = {});
  struct Clave {  // only abrir() and abrirMemoria() make archives
   private:
    Clave() = default;
    friend class ArchivoMapa;
  };
  ArchivoMapa(Clave, zip* archivo, std::string bytes, Limites limites);
  ~ArchivoMapa();
  ArchivoMapa(const ArchivoMapa&) = delete;
  ArchivoMapa& operator=(const ArchivoMapa&) = delete;

  const std::vector<Entrada>& entradas() const { return entradas_; }
  // The spelling of the top folder found in the archive (empty when none was required).
  const std::string& carpetaSuperior() const { return carpetaSuperior_; }
  // The entry at `ruta` (below the top folder), components compared ignoring case.
  const Entrada* buscar(std::string_view ruta) const;
  // The bytes of a file entry; nothing when it is missing, a folder, too big or unreadable.
  std::optional<std::string> leer(std::string_view ruta) const;
  // Unpacks every entry below the top folder into `destino`, which must not exist yet and is created.
  // On any failure everything written is removed again and `error` says why.
  bool extraer(const std::filesystem::path& destino, std::string& error) const;

 private:
  bool cargarEntradas(std::string_view carpetaSuperior, std::string& error);
  bool anotarEntrada(std::uint64_t indice, std::string_view carpetaSuperior, std::string& error);
  bool leerEntrada(const Entrada& entrada, std::string& destino, int descriptor) const;
  bool extraerEntradas(const std::filesystem::path& destino, std::string& error) const;

  zip* archivo_;
  std::string bytes_;  // the archive itself when opened from memory
  Limites limites_;
  std::string carpetaSuperior_;
  std::vector<Entrada> entradas_;
};

}  // namespace vantrix::stage

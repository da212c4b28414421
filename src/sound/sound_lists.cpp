// The sound engine's two list files, "Sonidos.ini" and "Musicas.ini".
#include <exception>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "shell/log/log.h"
#include "sound/sound_engine.h"

namespace vantrix::sound {

namespace fs = std::filesystem;

bool TBRMSonidoEngine::CargarSonidosFicheroIni(const fs::path& ficheroIni, const fs::path& rutaFicheros) {
  return CargarLista(ficheroIni, rutaFicheros, {"ERROR al leer el fichero de sonidos", "Error Loading Sounds File: "},
                     [this](const platform::IniFile& ini, const std::string& seccion, const fs::path& fichero) {
                       CargarSonido(seccion, fichero, ini.readInteger(seccion, "Volumen", 100),
                                    ini.readInteger(seccion, "Canal", -1));
                     });
}

bool TBRMSonidoEngine::CargarMusicasFicheroIni(const fs::path& ficheroIni, const fs::path& rutaFicheros) {
  return CargarLista(ficheroIni, rutaFicheros, {"ERROR al leer el fichero de musicas", "Error Loading Musics File: "},
                     [this](const platform::IniFile&, const std::string& seccion, const fs::path& fichero) {
                       CargarMusica(seccion, fichero);
                     });
}

bool TBRMSonidoEngine::CargarLista(const fs::path& ficheroIni, const fs::path& rutaFicheros, const Lista& lista,
                                   const CargarEntrada& cargar) {
  std::string entrada;  // the path being loaded, for the report when loading breaks off
  try {
    const fs::path carpeta = rutaFicheros.empty() ? ficheroIni.parent_path() : rutaFicheros;
    platform::IniFile ini;
    ini.load(ficheroIni);  // a missing list reads as one without sections
    if (ini.decodedAsWindows1252()) shell::AnyadirLog(lista.lineaLectura, true);
    for (const std::string& seccion : ini.sections()) {
      const std::string nombre = ini.readString(seccion, "Fichero", "");
      if (nombre.empty()) continue;
      entrada = (carpeta / "").string() + nombre;
      // A plain name inside the folder, whatever its case; anything that would leave the folder is
      // no file of the list.
      const auto fichero = platform::resolveName(carpeta, nombre);
      std::error_code error;
      if (!fichero || !fs::is_regular_file(*fichero, error)) {
        Reportar("File not exist: " + entrada);
        continue;
      }
      cargar(ini, seccion, *fichero);
    }
    return true;
  } catch (const std::exception& e) {
    shell::LogError(e, std::string(lista.errorLista) + entrada);
    Reportar(std::string(lista.errorLista) + entrada);
    return false;
  }
}

}  // namespace vantrix::sound

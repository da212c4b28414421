/*
 * Prepares the pictures that a stage's enemies need. Cargar must run first: it reloads the
 * program's enemy package into the shared list, puts in the stage's laser pictures, and reads the
 * three enemy families' settings from the program's Enemigos.ini together with the stage's
 * optional one. PrepararGraficosEnemigo then prepares one class, type and subtype on demand,
 * loading the stage's own file or copying a fallback, and adds the auxiliary parts, the cores and
 * the enemy that type launches.
 */
#include "stage/enemy_pictures.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "platform/dxg_package.h"
#include "platform/image_list.h"
#include "platform/ini_file.h"
#include "shell/log/log.h"
#include "stage/stage_package.h"
#include "stage/stage_pictures.h"

namespace vantrix::stage {
namespace fs = std::filesystem;
namespace {

// snprintf fills a 32-character buffer, cutting anything longer and keeping the terminator;
// ("%s%02d%c", "Enemy", 7, 'B') gives "Enemy07B".
std::string Formatear(const char* formato, auto... valores) {
  char texto[32];
  std::snprintf(texto, sizeof texto, formato, valores...);
  return texto;
}

// Types that launch other enemies prepare those too.
struct Encadenado {
  int tipo;
  char letra;  // 0: the same subtype
};

// Maps a launching class and type to the normal enemy it launches: base type 13 launches normal
// type 23 in the launcher's own subtype, because its letter is 0.
std::optional<Encadenado> EnemigoLanzado(char clase, int tipo) {
  if (clase == 'B') {
    switch (tipo) {
      case 1:
        return Encadenado{14, 'A'};
      case 2:
        return Encadenado{15, 'B'};
      case 3:
      case 4:
      case 6:
        return Encadenado{15, 'A'};
      case 13:
        return Encadenado{23, 0};
      case 14:
        return Encadenado{27, 0};  // the portal's orbiters take its subtype
    }
  } else if (clase == 'M') {
    switch (tipo) {
      case 5:
        return Encadenado{21, 'A'};
      case 6:
        return Encadenado{15, 'A'};
      case 11:
        return Encadenado{30, 'A'};
    }
  } else if (clase == 'N' && tipo == 16) {
    return Encadenado{17, 'A'};
  }
  return std::nullopt;
}

MarcosImagen MarcosDe(const TBRMInfoGrafico& ajustes) {
  return {ajustes.FramesH, ajustes.FramesV, ajustes.SeparadorSprite, true, ajustes.TransColor};
}

platform::IniFile LeerIniOpcional(const fs::path& carpeta, std::string_view nombre) {
  platform::IniFile ini;
  if (const auto fichero = FicheroEnCarpeta(carpeta, nombre)) ini.parse(LeerFichero(*fichero));
  return ini;
}

}  // namespace

std::string NombreImagenEnemigo(char clase, int tipo, char letra) {
  // Class B gives Base_, M gives Boss_, and any other class gives Enemy: class M, type 3, letter C
  // gives "Boss_03C".
  const char* prefijo = clase == 'B' ? "Base_" : clase == 'M' ? "Boss_" : "Enemy";
  return Formatear("%s%02d%c", prefijo, tipo, letra);
}

std::string NombreImagenAuxiliar(char clase, int i, int tipo, char letra) {
  return Formatear(clase == 'M' ? "Bos%d_%02d%c" : "Bas%d_%02d%c", i, tipo, letra);
}

std::string NombreImagenCore(int tipo, char letra, int i) {
  return Formatear("BosCo%02d%c%d", tipo, letra, i);
}

std::string ImagenEnemigo(const platform::ImageList& lista, std::string_view prefijo, char letra) {
  std::string nombre = std::string(prefijo) + letra;
  const platform::Picture* imagen = lista.find(nombre);
  // A missing or pixel-less picture for this letter falls back to subtype A's name, which is
  // returned without checking that it exists.
  if (imagen == nullptr || imagen->pixels() == nullptr) nombre = std::string(prefijo) + 'A';
  return nombre;
}

EnemigosMapa::EnemigosMapa(platform::ImageList& lista, fs::path carpetaMapa)
    : lista_(lista), carpetaMapa_(std::move(carpetaMapa)) {}

void EnemigosMapa::Cargar(const fs::path& carpetaPrograma, const std::array<TBRMInfoLaserMapa, 3>& lasers) {
  CargarImagenesInternas(carpetaPrograma);
  CambiarLasers(lasers);
  const auto internos = FicheroEnSubcarpeta(carpetaPrograma, kCarpetaEnemigos, kEnemigosIni);
  if (!internos) throw std::runtime_error("falta Enemigos/Enemigos.ini en la carpeta del programa");
  platform::IniFile ajustesInternos;
  ajustesInternos.parse(LeerFichero(*internos));
  const platform::IniFile ajustesFase = LeerIniOpcional(carpetaMapa_, kEnemigosIni);
  InfoMonstruos = LeerMonstruos(ajustesInternos, ajustesFase);
  InfoBases = LeerBases(ajustesInternos, ajustesFase);
  InfoEnemigos = LeerEnemigos(ajustesInternos, ajustesFase);
}

void EnemigosMapa::CargarImagenesInternas(const fs::path& carpetaPrograma) {
  // The list is cleared first, so no picture from a previous stage carries over into this one.
  lista_.clear();
  const auto paquete = FicheroEnSubcarpeta(carpetaPrograma, kCarpetaEnemigos, "enemigos.dxg");
  if (!paquete) throw std::runtime_error("falta Enemigos/enemigos.dxg en la carpeta del programa");
  for (const std::string& error : platform::loadDxgPackage(lista_, *paquete).errors) {
    shell::AnyadirLog("enemigos.dxg : " + error);
  }
  for (std::size_t i = 0; i < lista_.size(); ++i) {
    platform::Picture& imagen = lista_.at(i);
    // Alpha is dropped from every picture, and a transparent one takes its transparent colour from
    // the first pattern's bottom-left pixel, all before restore runs on the whole list.
    imagen.dropAlpha();
    if (imagen.transparent()) imagen.takeTransparentColorFromBottomLeftOfFirstPattern();
  }
  lista_.restore();
}

void EnemigosMapa::CambiarLasers(const std::array<TBRMInfoLaserMapa, 3>& lasers) {
  for (int n = 1; n <= 3; ++n) {
    const std::string nombre = "Laser" + std::to_string(n);
    const TBRMInfoLaserMapa& laser = lasers[n - 1];
    // Only Laser1 to Laser3 already in the package are replaced, and only when the stage names a
    // file found in its laser folder; otherwise the package picture stays.
    if (!lista_.exists(nombre) || laser.Grafico.empty()) continue;
    if (const auto fichero = FicheroEnSubcarpeta(carpetaMapa_, kCarpetaLasers, laser.Grafico)) {
      CargarImagenFichero(lista_, nombre, *fichero, {laser.FramesH, laser.FramesV, 0, true, -1});
    }
  }
}

bool EnemigosMapa::PrepararGraficosEnemigo(char clase, int tipo, char letra) {
  // Letters from 'A' map to subtypes 0 to kSubtipos-1, and anything outside that range is refused.
  const int subtipo = letra - 'A';
  if (subtipo < 0 || subtipo >= kSubtipos) return false;
  switch (clase) {
    case 'N':
      return Preparar(InfoEnemigos, clase, tipo, subtipo);
    case 'B':
      return Preparar(InfoBases, clase, tipo, subtipo);
    case 'M':
      return Preparar(InfoMonstruos, clase, tipo, subtipo);
    default:
      return false;
  }
}

template <typename Info>
bool EnemigosMapa::Preparar(FamiliaEnemigos<Info>& familia, char clase, int tipo, int subtipo) {
  if (tipo < 1 || tipo > familia.NumeroDeTipos()) return false;
  Info& info = familia.Tipos[tipo][subtipo];
  // Usado marks a type whose main picture is ready, so any later call returns at once.
  if (info.Usado) return true;
  const char letra = static_cast<char>('A' + subtipo);
  const bool preparado =
      PrepararImagen(NombreImagenEnemigo(clase, tipo, letra), {NombreImagenEnemigo(clase, tipo, 'A')}, info);
  // Normal enemies have no auxiliary parts and only bosses have cores; if constexpr drops those
  // member accesses for the families that lack them.
  if constexpr (!std::is_same_v<Info, TBRMInfoEnemy>) PrepararAuxiliares(info.GfxAux, clase, tipo, letra);
  if constexpr (std::is_same_v<Info, TBRMInfoBoss>) PrepararCores(info.PosCores, tipo, letra);
  if (const auto lanzado = EnemigoLanzado(clase, tipo)) {
    // The launched enemy is always a normal one, and its outcome does not change this type's
    // result.
    PrepararGraficosEnemigo('N', lanzado->tipo, lanzado->letra ? lanzado->letra : letra);
  }
  info.Usado = preparado;
  return preparado;
}

void EnemigosMapa::PrepararAuxiliares(const std::array<TBRMInfoGfxAux, 7>& aux, char clase, int tipo,
                                      char letra) {
  // Auxiliary parts are numbered 2 to 6; entries 0 and 1 of the array are not read here.
  for (int i = 2; i <= 6; ++i) {
    if (!aux[i].Enabled) continue;
    PrepararImagen(NombreImagenAuxiliar(clase, i, tipo, letra), {NombreImagenAuxiliar(clase, i, tipo, 'A')},
                   aux[i]);
  }
}

void EnemigosMapa::PrepararCores(const std::array<TBRMInfoCore, 6>& cores, int tipo, char letra) {
  for (int i = 1; i <= 5; ++i) {
    if (!cores[i].Enabled) continue;
    // The fallbacks for core i are core 1 of the same letter, then core 1 of subtype A.
    PrepararImagen(NombreImagenCore(tipo, letra, i),
                   {NombreImagenCore(tipo, letra, 1), NombreImagenCore(tipo, 'A', 1)}, cores[i]);
  }
}

// The stage's own file when it has one, else a copy of the first fallback that has pixels.
bool EnemigosMapa::PrepararImagen(const std::string& nombre, const std::vector<std::string>& respaldos,
                                  const TBRMInfoGrafico& ajustes) {
  // The name is added empty first, so it exists before any file is loaded or copied into it.
  if (!lista_.exists(nombre)) lista_.add(nombre, nullptr);
  if (!ajustes.Grafico.empty()) {
    if (const auto fichero = FicheroEnSubcarpeta(carpetaMapa_, kCarpetaEnemigos, ajustes.Grafico)) {
      CargarImagenFichero(lista_, nombre, *fichero, MarcosDe(ajustes));
    }
  }
  const platform::Picture* imagen = lista_.find(nombre);
  if (imagen->pixels() != nullptr) return true;
  for (const std::string& respaldo : respaldos) {
    const platform::Picture* origen = lista_.find(respaldo);
    // A fallback that is the picture itself is skipped; the first one with pixels is copied under
    // this name.
    if (origen != nullptr && origen != imagen && origen->pixels() != nullptr) {
      lista_.copyItem(nombre, *origen);
      return true;
    }
  }
  return false;
}

TBRMParametrosTipo EnemigosMapa::ParametrosPorDefecto(char clase, int tipo) const {
  auto de = [tipo](const auto& familia) {
    // A type outside 1 to NumeroDeTipos, like an unknown class, gets default-constructed
    // parameters.
    return tipo >= 1 && tipo <= familia.NumeroDeTipos() ? familia.Parametros[tipo] : TBRMParametrosTipo{};
  };
  switch (clase) {
    case 'N':
      return de(InfoEnemigos);
    case 'B':
      return de(InfoBases);
    case 'M':
      return de(InfoMonstruos);
    default:
      return {};
  }
}

}  // namespace vantrix::stage

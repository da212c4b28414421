#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "stage/enemy_settings.h"

namespace vantrix::platform {
class ImageList;
}

namespace vantrix::stage {

// Picture names of the enemy image list. Class letters: "N" flying enemy, "B" base, "M" boss.
std::string NombreImagenEnemigo(char clase, int tipo, char letra);          // Enemy07B, Base_03A, Boss_02A
std::string NombreImagenAuxiliar(char clase, int i, int tipo, char letra);  // Bas2_03A, Bos4_08C
std::string NombreImagenCore(int tipo, char letra, int i);                  // BosCo02A1
// `prefijo` + `letra` when that picture exists, else `prefijo` + "A" (named auxiliaries such as "Bas2_06").
std::string ImagenEnemigo(const platform::ImageList& lista, std::string_view prefijo, char letra);

// A stage's replacement for a boss laser picture ("Laser1".."Laser3"), from Config.ini [LaserN].
struct TBRMInfoLaserMapa {
  std::string Grafico;  // file in the stage's "Lasers" folder; empty keeps the built-in picture
  int FramesH = 1;
  int FramesV = 1;
  int AniSpd = 200;
  int AniPau = 0;
};

// The enemy, base and boss settings of a stage and the pictures they use.
class EnemigosMapa {
 public:
  // `lista` is the stage's enemy image list and must outlive this object.
  EnemigosMapa(platform::ImageList& lista, std::filesystem::path carpetaMapa);

  // Loads the built-in pictures ("Enemigos/enemigos.dxg" of the program folder), the stage's laser
  // pictures and both settings files. Throws std::exception on any failure.
  void Cargar(const std::filesystem::path& carpetaPrograma, const std::array<TBRMInfoLaserMapa, 3>& lasers);

  // Makes sure the pictures of a type and subtype are in the list (its own, or copied from subtype
  // "A"), with the types it launches. False for an unknown class, type or subtype, or when the main
  // picture has no pixels anywhere.
  bool PrepararGraficosEnemigo(char clase, int tipo, char letra);

  // The built-in defaults of an enemy event's parameters 1 and 2; zeros for an unknown type.
  TBRMParametrosTipo ParametrosPorDefecto(char clase, int tipo) const;

  FamiliaEnemigos<TBRMInfoEnemy> InfoEnemigos;
  FamiliaEnemigos<TBRMInfoBase> InfoBases;
  FamiliaEnemigos<TBRMInfoBoss> InfoMonstruos;

 private:
  void CargarImagenesInternas(const std::filesystem::path& carpetaPrograma);
  void CambiarLasers(const std::array<TBRMInfoLaserMapa, 3>& lasers);
  template <typename Info>
  bool Preparar(FamiliaEnemigos<Info>& familia, char clase, int tipo, int subtipo);
  void PrepararAuxiliares(const std::array<TBRMInfoGfxAux, 7>& aux, char clase, int tipo, char letra);
  void PrepararCores(const std::array<TBRMInfoCore, 6>& cores, int tipo, char letra);
  bool PrepararImagen(const std::string& nombre, const std::vector<std::string>& respaldos,
                      const TBRMInfoGrafico& ajustes);

  platform::ImageList& lista_;
  std::filesystem::path carpetaMapa_;
};

}  // namespace vantrix::stage

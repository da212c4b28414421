#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image_list.h"
#include "stage/enemy_pictures.h"
#include "stage/load_errors.h"

namespace vantrix::platform {
class IniFile;
}

namespace vantrix::stage {

// One background layer as Config.ini [Fondo<n>] describes it.
struct TBRMInfoFondo {
  std::string Grafico;  // picture of the background image list (file in "Fondos", else "Graficos")
  int FramesH = 1;
  int FramesV = 1;
  int AniSpd = 200;  // 1/8192 frame per millisecond
  int AniPau = 0;
  int AniPos = 0;
  bool Traspa = false;
  int SpeedH = 0;  // 1/256 pixel per millisecond
  int SpeedV = 0;
  std::int16_t Alpha = 255;
  std::int16_t TipoDraw = 0;  // 0 plain or alpha, 1 additive, 2 subtractive
  std::int16_t Z = -10;
  int X = 0;
  int Y = 0;
  bool DentroZona = false;
};

struct TBRMInfoMusica {
  std::string Nombre;  // file in the stage's "Musicas" folder
  int Volumen = 80;
  int Loop = 0;  // loop count handed to the sound engine; -1 endless
};

class TBRMMapa;

// The background layer sprites of a loaded stage. They are made by the scenery code through
// `ParametrosMapa::crearCapasFondo` and destroyed (their sprites removed) with the stage.
class CapasFondoMapa {
 public:
  virtual ~CapasFondoMapa() = default;
};

struct ParametrosMapa {
  std::filesystem::path PathMapa;  // "Mapas/<folder>"; the archive "<folder>.zip" when the folder is absent
  std::filesystem::path PathPrivado;  // the program folder (built-in enemy pictures and settings)
  bool Nuevo = false;
  bool EnElEditor = false;
  std::string Juego = "Vantrix";
  bool GfxEnVRAM = false;
  bool ConvertirPNG = false;
  // Makes the layer sprites once everything else is loaded; throwing stops the load with code 8.
  std::function<std::unique_ptr<CapasFondoMapa>(const TBRMMapa&)> crearCapasFondo;
};

// A loaded stage: its settings, its three image lists, its enemy settings and its music list. The
// constructor never throws: `ErrorDeCarga` says whether and why loading failed. The stage never writes
// inside its package; an archive is unpacked into a folder of its own that goes with the stage.
class TBRMMapa {
 public:
  explicit TBRMMapa(const ParametrosMapa& parametros);
  ~TBRMMapa();
  TBRMMapa(const TBRMMapa&) = delete;
  TBRMMapa& operator=(const TBRMMapa&) = delete;

  // The digest of the stage files as they are now.
  std::string CRC() const;
  bool PrepararGraficosEnemigo(char clase, int tipo, char letra);
  // The file of music n (1..NumMusicas) in "Musicas"; nothing when it is absent.
  std::optional<std::filesystem::path> FicheroMusica(int n) const;

  std::uint16_t ErrorDeCarga = ecOtro;
  std::uint32_t LagEvento = 0;
  std::int32_t Version_Editor = 1;
  std::uint32_t MaxAncho = 999999;
  std::uint32_t MaxAlto = 999999;
  bool GfxEnVRAM = false;
  bool ConvertirPNG = false;
  bool EnElEditor = false;
  std::int32_t UltimoID = 0;
  std::int32_t UltimoGrupo = 0;
  std::string Juego;
  bool DesdeZIP = false;
  std::filesystem::path Path;          // the folder actually read (the unpacked copy for an archive)
  std::filesystem::path PathPrivado;   // the program folder
  std::filesystem::path PathOriginal;  // the folder as given
  std::unique_ptr<platform::ImageList> DXImageListMapa;
  std::unique_ptr<platform::ImageList> DXImageListFondo;
  std::unique_ptr<platform::ImageList> DXImageListEnemigos;
  std::int32_t XOrigen = 0;
  std::int32_t YOrigen = 0;
  std::array<std::int32_t, 9> XJugador{};  // entries 1..8
  std::array<std::int32_t, 9> YJugador{};
  std::array<bool, 9> ADerechasJugador{};
  std::vector<TBRMInfoFondo> InfoFondo;  // entries 1..NumFondos
  std::unique_ptr<CapasFondoMapa> SpriteFondo;
  std::vector<TBRMInfoMusica> Musica;  // entries 1..NumMusicas
  std::array<double, 6> MultPlanoX{};
  std::array<double, 6> MultPlanoY{};
  std::array<std::int16_t, 6> MultPlanoZ{};
  std::string Identificador;
  std::string Preview;
  std::string Nombre;
  std::string Password;
  std::string NombreMayusculas;
  std::string Autor;
  std::string emailAutor;
  std::int16_t Version = 1;
  std::int16_t Nivel = 1;
  double FechaCreacion = 0;
  double FechaActualizacion = 0;
  std::array<TBRMInfoLaserMapa, 3> Lasers;  // Laser1..Laser3
  bool Estrellas = true;
  bool Nuves = true;
  std::uint32_t XGrid = 1;
  std::uint32_t YGrid = 1;
  std::uint32_t XGridDesp = 0;
  std::uint32_t YGridDesp = 0;
  std::string URL;
  std::string Observaciones;
  std::string CRCGuardado;  // Info.ini [Configuracion] "CRC"
  std::int16_t PrecisionDisparo = 64;
  std::int16_t VelocidadDisparo = 8;
  std::int16_t Tiempo = 300;
  std::int16_t TipoMapa = 0;
  std::uint32_t LargoMapa = 600;
  std::int32_t AnchoMapa = 720;
  std::int32_t AltoMapa = 480;
  bool Transparencias = true;
  std::int16_t CanalAlpha = 1;
  std::int16_t NumMusicas = 0;
  std::int16_t NumFondos = 0;
  std::int16_t NumFondosRecto = 0;
  std::int16_t NumFondosDerechas = 0;
  std::int16_t NumFondosIzquierda = 0;
  std::int16_t NumFondosHorizonte = 0;
  double VelocidadFondo = 1.0;
  bool NoPintarObjetos = false;
  std::unique_ptr<EnemigosMapa> Enemigos;  // InfoEnemigos, InfoBases, InfoMonstruos

 private:
  void Cargar(const ParametrosMapa& parametros);
  void AbrirPaquete();
  void ComprobarFicheros(bool nuevo);
  void LeerConfig(const platform::IniFile& config);
  void LeerLasers(const platform::IniFile& config);
  void LeerFondos(const platform::IniFile& config);
  void LeerMusicas(const platform::IniFile& config);
  void LeerPlanos(const platform::IniFile& config);
  void LeerInfo(const platform::IniFile& info);
  void ComprobarVersionYDigesto(bool nuevo);
  void CargarImagenes();

  std::filesystem::path carpetaDescomprimida_;  // our own folder under "_UNZIP"; empty for a folder
};

}  // namespace vantrix::stage

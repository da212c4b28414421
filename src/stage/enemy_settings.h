#pragma once

#include <array>
#include <string>
#include <vector>

namespace vantrix::platform {
class IniFile;
}

namespace vantrix::stage {

// Subtypes are the letters "A" to "H".
inline constexpr int kSubtipos = 8;
// Type numbers are written with two digits.
inline constexpr int kMaxTipos = 99;

// The picture of a type, an auxiliary picture or a core: a file in the stage's "Enemigos" folder (a
// plain name; empty means the built-in picture) and how it is cut into frames.
struct TBRMInfoGrafico {
  std::string Grafico;
  int FramesH = 1;
  int FramesV = 1;
  int SeparadorSprite = 0;
  int TransColor = -1;  // -1: the bottom-left pixel of the first frame
};

struct TBRMInfoGfxAux : TBRMInfoGrafico {
  bool Enabled = false;
};

struct TBRMInfoCore : TBRMInfoGrafico {
  bool Enabled = false;
  int X = 0;
  int Y = 0;
};

struct TBRMInfoLaser {
  bool Enabled = false;
  int X = 0;
  int Y = 0;
  int Tipo = 1;
};

// A flying enemy type and subtype; also the part bases and bosses share.
struct TBRMInfoEnemy : TBRMInfoGrafico {
  bool FreeFrames = true;
  double AnimSpeed = 1.0 / 8192;  // frames per millisecond
  int AnimPause = 0;
  bool Animado = true;
  int NHits = 1;  // -1: cannot be brought down
  bool NoColision = false;
  bool Kill = true;
  bool Usado = false;  // its pictures are prepared
};

struct TBRMInfoBase : TBRMInfoEnemy {
  std::array<TBRMInfoGfxAux, 7> GfxAux;  // entries 2..6
  int ColisionX1 = 0;
  int ColisionX2 = 640;
  int ColisionY1 = 0;
  int ColisionY2 = 480;
  bool NormalShoot = false;
  int XDisparo = 25;
  int YDisparo = 25;
};

struct TBRMInfoBoss : TBRMInfoEnemy {
  int Laser1Width = 162, Laser1Height = 59, Laser1Delay = 500, Laser1Speed = 50, Laser1Power = 10;
  int Laser2Width = 75, Laser2Height = 12, Laser2Delay = 500, Laser2Speed = 35, Laser2Power = 5;
  int Laser3Delay = 500, Laser3Speed = 35, Laser3Power = 5;
  bool NormalShoot = false;
  int NormalShootX = 0;
  int NormalShootY = 0;
  std::array<TBRMInfoCore, 6> PosCores;     // entries 1..5
  std::array<TBRMInfoLaser, 11> PosLasers;  // entries 1..10
  std::array<TBRMInfoGfxAux, 7> GfxAux;     // entries 2..6
  int ColisionX1 = 0;
  int ColisionX2 = 640;
  int ColisionY1 = 0;
  int ColisionY2 = 480;
};

// The built-in defaults of an event's parameters 1 and 2 for a type ("Parametro1Value", "Parametro2Value").
struct TBRMParametrosTipo {
  int Parametro1 = 0;
  int Parametro2 = 0;
};

// One family: entries indexed by type number from 1 (entry 0 stays empty), each by subtype A..H.
template <typename Info>
struct FamiliaEnemigos {
  std::vector<std::array<Info, kSubtipos>> Tipos;
  std::vector<TBRMParametrosTipo> Parametros;

  int NumeroDeTipos() const { return Tipos.empty() ? 0 : static_cast<int>(Tipos.size()) - 1; }
};

// Reads the families from the built-in settings (sections "Enemy"NN, "Base_"NN, "Boss_"NN, each family
// ending at its first missing number) and the stage's overrides (the same names followed by the subtype
// letter). Throws std::runtime_error for a picture name that is not a plain file name.
FamiliaEnemigos<TBRMInfoEnemy> LeerEnemigos(const platform::IniFile& internos, const platform::IniFile& fase);
FamiliaEnemigos<TBRMInfoBase> LeerBases(const platform::IniFile& internos, const platform::IniFile& fase);
FamiliaEnemigos<TBRMInfoBoss> LeerMonstruos(const platform::IniFile& internos, const platform::IniFile& fase);

}  // namespace vantrix::stage

/*
 * Builds the enemy, base and boss families from two INI files: the built-in settings, with one
 * section per type such as "Boss_02", and the stage's overrides, with one section per type and
 * subtype such as "Boss_02C". LeerFamilia walks the types and, for each subtype, builds a
 * LectorAjustes over the matching pair of sections. It hands that to the leer overload chosen by
 * the Info type, and these overloads share LeerComun, LeerAuxiliares and LeerColision. Most keys
 * fall back from stage to built-in to a coded default, while picture files and transparent colours
 * come from the stage alone.
 */
#include "stage/enemy_settings.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "stage/stage_package.h"

namespace vantrix::stage {
namespace {

// Prefix plus the type in at least two digits: ("Base_", 3) gives "Base_03" and ("Enemy", 12)
// gives "Enemy12".
std::string Seccion(std::string_view prefijo, int tipo) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.*s%02d", static_cast<int>(prefijo.size()), prefijo.data(), tipo);
  return texto;
}

// Values of one type and subtype: "ambos" reads the built-in section, then the stage section with that
// as default; "soloFase" reads the stage section only.
class LectorAjustes {
 public:
  LectorAjustes(const platform::IniFile& internos, std::string seccionInterna, const platform::IniFile& fase,
                std::string seccionFase)
      : internos_(internos),
        seccionInterna_(std::move(seccionInterna)),
        fase_(fase),
        seccionFase_(std::move(seccionFase)) {}

  // The built-in value, which itself defaults to `porDefecto`, becomes the default of the stage
  // lookup. So a stage key wins, then a built-in key, then the coded value.
  int Ambos(std::string_view clave, int porDefecto) const {
    return fase_.readInteger(seccionFase_, clave, internos_.readInteger(seccionInterna_, clave, porDefecto));
  }
  bool AmbosLogico(std::string_view clave, bool porDefecto) const {
    return fase_.readBool(seccionFase_, clave, internos_.readBool(seccionInterna_, clave, porDefecto));
  }
  // Same two-level lookup for a picture name, with an empty string as the last default, then
  // checked by NombreSeguro.
  std::string AmbosNombre(std::string_view clave) const {
    return NombreSeguro(
        fase_.readString(seccionFase_, clave, internos_.readString(seccionInterna_, clave, "")));
  }
  int SoloFase(std::string_view clave, int porDefecto) const {
    return fase_.readInteger(seccionFase_, clave, porDefecto);
  }
  std::string SoloFaseNombre(std::string_view clave) const {
    return NombreSeguro(fase_.readString(seccionFase_, clave, ""));
  }

 private:
  // The name goes through SinBlancos. An empty result is allowed and stands for the built-in
  // picture. Any other result must pass platform::isPlainName, or the whole read throws
  // std::runtime_error.
  static std::string NombreSeguro(std::string_view nombre) {
    std::string limpio = SinBlancos(nombre);
    if (!limpio.empty() && !platform::isPlainName(limpio)) {
      throw std::runtime_error("nombre de gráfico no válido: " + limpio);
    }
    return limpio;
  }

  const platform::IniFile& internos_;
  std::string seccionInterna_;
  const platform::IniFile& fase_;
  std::string seccionFase_;
};

void LeerComun(const LectorAjustes& lector, TBRMInfoEnemy& info) {
  // The picture file and TransColor are read from the stage section only; the other keys can come
  // from either section.
  info.Grafico = lector.SoloFaseNombre("Grafico");
  info.FramesH = lector.Ambos("FramesH", 1);
  info.FramesV = lector.Ambos("FramesV", 1);
  info.SeparadorSprite = lector.Ambos("SeparadorSprite", 0);
  info.TransColor = lector.SoloFase("TransColor", -1);
  info.FreeFrames = lector.AmbosLogico("FreeFrames", true);
  // The integer counts 1/8192 of a frame per millisecond: 8192 gives 1.0, 4096 gives 0.5, and the
  // default 1 gives 1/8192.
  info.AnimSpeed = lector.Ambos("AnimSpeed", 1) / 8192.0;
  info.AnimPause = lector.Ambos("AnimPause", 0);
  info.Animado = lector.AmbosLogico("Animado", true);
  info.NHits = lector.Ambos("NHits", 1);
  info.NoColision = lector.AmbosLogico("NoColision", false);
  info.Kill = lector.AmbosLogico("MataJugadores", true);
}

// Keys "<prefijo><i>Enabled", "<prefijo><i>Gfx", ... ("Bas2Enabled", "Bos3Gfx").
void LeerAuxiliares(const LectorAjustes& lector, std::string_view prefijo,
                    std::array<TBRMInfoGfxAux, 7>& aux) {
  // Only entries 2 to 6 are filled, and entries 0 and 1 keep their defaults. With prefix "Bas" and
  // i = 3, the keys are "Bas3Enabled", "Bas3Gfx", "Bas3FramesH" and so on.
  for (int i = 2; i <= 6; ++i) {
    const std::string clave = std::string(prefijo) + std::to_string(i);
    aux[i].Enabled = lector.AmbosLogico(clave + "Enabled", false);
    aux[i].Grafico = lector.AmbosNombre(clave + "Gfx");
    aux[i].FramesH = lector.Ambos(clave + "FramesH", 1);
    aux[i].FramesV = lector.Ambos(clave + "FramesV", 1);
    aux[i].SeparadorSprite = lector.Ambos(clave + "SeparadorSprite", 0);
    aux[i].TransColor = lector.SoloFase(clave + "TransColor", -1);
  }
}

// Shared by bases and bosses, which both carry the four collision fields; the default box spans
// 0..640 by 0..480.
template <typename Info>
void LeerColision(const LectorAjustes& lector, Info& info) {
  info.ColisionX1 = lector.Ambos("ColisionX1", 0);
  info.ColisionX2 = lector.Ambos("ColisionX2", 640);
  info.ColisionY1 = lector.Ambos("ColisionY1", 0);
  info.ColisionY2 = lector.Ambos("ColisionY2", 480);
}

void leer(const LectorAjustes& lector, TBRMInfoEnemy& info) { LeerComun(lector, info); }

void leer(const LectorAjustes& lector, TBRMInfoBase& info) {
  LeerComun(lector, info);
  LeerAuxiliares(lector, "Bas", info.GfxAux);
  LeerColision(lector, info);
  info.NormalShoot = lector.AmbosLogico("NormalShoot", false);
  info.XDisparo = lector.Ambos("XDisparo", 25);
  info.YDisparo = lector.Ambos("YDisparo", 25);
}

void LeerLasers(const LectorAjustes& lector, TBRMInfoBoss& info) {
  info.Laser1Width = lector.Ambos("Laser1Width", 162);
  info.Laser1Height = lector.Ambos("Laser1Height", 59);
  info.Laser1Delay = lector.Ambos("Laser1Delay", 500);
  info.Laser1Speed = lector.Ambos("Laser1Speed", 50);
  info.Laser1Power = lector.Ambos("Laser1Power", 10);
  info.Laser2Width = lector.Ambos("Laser2Width", 75);
  info.Laser2Height = lector.Ambos("Laser2Height", 12);
  info.Laser2Delay = lector.Ambos("Laser2Delay", 500);
  info.Laser2Speed = lector.Ambos("Laser2Speed", 35);
  info.Laser2Power = lector.Ambos("Laser2Power", 5);
  info.Laser3Delay = lector.Ambos("Laser3Delay", 500);
  info.Laser3Speed = lector.Ambos("Laser3Speed", 35);
  info.Laser3Power = lector.Ambos("Laser3Power", 5);
  // Ten mouths fill entries 1..10, and entry 0 is untouched. Keys use two digits: j = 7 reads
  // "Laser07", "XLaser07", "YLaser07" and "LaserType07", which are separate from the per-laser
  // keys such as "Laser1Width".
  for (int j = 1; j <= 10; ++j) {
    char numero[12];
    std::snprintf(numero, sizeof numero, "%02d", j);
    TBRMInfoLaser& boca = info.PosLasers[j];
    boca.Enabled = lector.AmbosLogico(std::string("Laser") + numero, false);
    boca.X = lector.Ambos(std::string("XLaser") + numero, 0);
    boca.Y = lector.Ambos(std::string("YLaser") + numero, 0);
    boca.Tipo = lector.Ambos(std::string("LaserType") + numero, 1);
  }
}

void LeerCores(const LectorAjustes& lector, TBRMInfoBoss& info) {
  // Cores 1..5 use one-digit keys ("Core2", "XCore2", "GfxCore2", "FramesH2"). These differ only
  // by the suffix from the main picture's "FramesH" keys read by LeerComun.
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    TBRMInfoCore& core = info.PosCores[i];
    core.Enabled = lector.AmbosLogico("Core" + n, false);
    core.X = lector.Ambos("XCore" + n, 0);
    core.Y = lector.Ambos("YCore" + n, 0);
    core.Grafico = lector.AmbosNombre("GfxCore" + n);
    core.FramesH = lector.Ambos("FramesH" + n, 1);
    core.FramesV = lector.Ambos("FramesV" + n, 1);
    core.SeparadorSprite = lector.Ambos("SeparadorSprite" + n, 0);
    core.TransColor = lector.SoloFase("TransColor" + n, -1);
  }
}

void leer(const LectorAjustes& lector, TBRMInfoBoss& info) {
  LeerLasers(lector, info);
  info.NormalShoot = lector.AmbosLogico("NormalShoot", false);
  info.NormalShootX = lector.Ambos("NormalShootX", 0);
  info.NormalShootY = lector.Ambos("NormalShootY", 0);
  LeerComun(lector, info);
  LeerCores(lector, info);
  LeerAuxiliares(lector, "Bos", info.GfxAux);
  LeerColision(lector, info);
}

template <typename Info>
FamiliaEnemigos<Info> LeerFamilia(std::string_view prefijo, const platform::IniFile& internos,
                                  const platform::IniFile& fase) {
  FamiliaEnemigos<Info> familia;
  // Entry 0 of both vectors is a default placeholder, so type number N sits at index N and
  // Parametros stays aligned with Tipos.
  familia.Tipos.resize(1);
  familia.Parametros.resize(1);
  // Types are numbered from 1 without gaps. The loop stops at the first number with no built-in
  // section, or after 99, so a stage section alone never adds a type. If "Enemy01".."Enemy05"
  // exist but "Enemy06" does not, five types are read even when "Enemy07" exists.
  for (int tipo = 1; tipo <= kMaxTipos && internos.hasSection(Seccion(prefijo, tipo)); ++tipo) {
    const std::string base = Seccion(prefijo, tipo);
    auto& subtipos = familia.Tipos.emplace_back();
    for (int letra = 0; letra < kSubtipos; ++letra) {
      // Subtype index 0..7 maps to letters A..H, so index 2 of "Enemy07" reads the stage section
      // "Enemy07C".
      leer(LectorAjustes(internos, base, fase, base + char('A' + letra)), subtipos[letra]);
    }
    // Parameter defaults are kept per type, not per subtype, and come from the built-in section
    // only.
    familia.Parametros.push_back(
        {internos.readInteger(base, "Parametro1Value", 0), internos.readInteger(base, "Parametro2Value", 0)});
  }
  return familia;
}

}  // namespace

FamiliaEnemigos<TBRMInfoEnemy> LeerEnemigos(const platform::IniFile& internos,
                                            const platform::IniFile& fase) {
  return LeerFamilia<TBRMInfoEnemy>("Enemy", internos, fase);
}

FamiliaEnemigos<TBRMInfoBase> LeerBases(const platform::IniFile& internos, const platform::IniFile& fase) {
  return LeerFamilia<TBRMInfoBase>("Base_", internos, fase);
}

FamiliaEnemigos<TBRMInfoBoss> LeerMonstruos(const platform::IniFile& internos,
                                            const platform::IniFile& fase) {
  return LeerFamilia<TBRMInfoBoss>("Boss_", internos, fase);
}

}  // namespace vantrix::stage

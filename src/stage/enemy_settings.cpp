#include "stage/enemy_settings.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "stage/stage_package.h"

namespace vantrix::stage {
namespace {

std::string seccion(std::string_view prefijo, int tipo) {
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

  int ambos(std::string_view clave, int porDefecto) const {
    return fase_.readInteger(seccionFase_, clave, internos_.readInteger(seccionInterna_, clave, porDefecto));
  }
  bool ambosLogico(std::string_view clave, bool porDefecto) const {
    return fase_.readBool(seccionFase_, clave, internos_.readBool(seccionInterna_, clave, porDefecto));
  }
  std::string ambosNombre(std::string_view clave) const {
    return nombreSeguro(
        fase_.readString(seccionFase_, clave, internos_.readString(seccionInterna_, clave, "")));
  }
  int soloFase(std::string_view clave, int porDefecto) const {
    return fase_.readInteger(seccionFase_, clave, porDefecto);
  }
  std::string soloFaseNombre(std::string_view clave) const {
    return nombreSeguro(fase_.readString(seccionFase_, clave, ""));
  }

 private:
  static std::string nombreSeguro(std::string_view nombre) {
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

void leerComun(const LectorAjustes& lector, TBRMInfoEnemy& info) {
  info.Grafico = lector.soloFaseNombre("Grafico");
  info.FramesH = lector.ambos("FramesH", 1);
  info.FramesV = lector.ambos("FramesV", 1);
  info.SeparadorSprite = lector.ambos("SeparadorSprite", 0);
  info.TransColor = lector.soloFase("TransColor", -1);
  info.FreeFrames = lector.ambosLogico("FreeFrames", true);
  info.AnimSpeed = lector.ambos("AnimSpeed", 1) / 8192.0;
  info.AnimPause = lector.ambos("AnimPause", 0);
  info.Animado = lector.ambosLogico("Animado", true);
  info.NHits = lector.ambos("NHits", 1);
  info.NoColision = lector.ambosLogico("NoColision", false);
  info.Kill = lector.ambosLogico("MataJugadores", true);
}

// Keys "<prefijo><i>Enabled", "<prefijo><i>Gfx", ... ("Bas2Enabled", "Bos3Gfx").
void leerAuxiliares(const LectorAjustes& lector, std::string_view prefijo,
                    std::array<TBRMInfoGfxAux, 7>& aux) {
  for (int i = 2; i <= 6; ++i) {
    const std::string clave = std::string(prefijo) + std::to_string(i);
    aux[i].Enabled = lector.ambosLogico(clave + "Enabled", false);
    aux[i].Grafico = lector.ambosNombre(clave + "Gfx");
    aux[i].FramesH = lector.ambos(clave + "FramesH", 1);
    aux[i].FramesV = lector.ambos(clave + "FramesV", 1);
    aux[i].SeparadorSprite = lector.ambos(clave + "SeparadorSprite", 0);
    aux[i].TransColor = lector.soloFase(clave + "TransColor", -1);
  }
}

template <typename Info>
void leerColision(const LectorAjustes& lector, Info& info) {
  info.ColisionX1 = lector.ambos("ColisionX1", 0);
  info.ColisionX2 = lector.ambos("ColisionX2", 640);
  info.ColisionY1 = lector.ambos("ColisionY1", 0);
  info.ColisionY2 = lector.ambos("ColisionY2", 480);
}

void leer(const LectorAjustes& lector, TBRMInfoEnemy& info) { leerComun(lector, info); }

void leer(const LectorAjustes& lector, TBRMInfoBase& info) {
  leerComun(lector, info);
  leerAuxiliares(lector, "Bas", info.GfxAux);
  leerColision(lector, info);
  info.NormalShoot = lector.ambosLogico("NormalShoot", false);
  info.XDisparo = lector.ambos("XDisparo", 25);
  info.YDisparo = lector.ambos("YDisparo", 25);
}

void leerLasers(const LectorAjustes& lector, TBRMInfoBoss& info) {
  info.Laser1Width = lector.ambos("Laser1Width", 162);
  info.Laser1Height = lector.ambos("Laser1Height", 59);
  info.Laser1Delay = lector.ambos("Laser1Delay", 500);
  info.Laser1Speed = lector.ambos("Laser1Speed", 50);
  info.Laser1Power = lector.ambos("Laser1Power", 10);
  info.Laser2Width = lector.ambos("Laser2Width", 75);
  info.Laser2Height = lector.ambos("Laser2Height", 12);
  info.Laser2Delay = lector.ambos("Laser2Delay", 500);
  info.Laser2Speed = lector.ambos("Laser2Speed", 35);
  info.Laser2Power = lector.ambos("Laser2Power", 5);
  info.Laser3Delay = lector.ambos("Laser3Delay", 500);
  info.Laser3Speed = lector.ambos("Laser3Speed", 35);
  info.Laser3Power = lector.ambos("Laser3Power", 5);
  for (int j = 1; j <= 10; ++j) {
    char numero[4];
    std::snprintf(numero, sizeof numero, "%02d", j);
    TBRMInfoLaser& boca = info.PosLasers[j];
    boca.Enabled = lector.ambosLogico(std::string("Laser") + numero, false);
    boca.X = lector.ambos(std::string("XLaser") + numero, 0);
    boca.Y = lector.ambos(std::string("YLaser") + numero, 0);
    boca.Tipo = lector.ambos(std::string("LaserType") + numero, 1);
  }
}

void leerCores(const LectorAjustes& lector, TBRMInfoBoss& info) {
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    TBRMInfoCore& core = info.PosCores[i];
    core.Enabled = lector.ambosLogico("Core" + n, false);
    core.X = lector.ambos("XCore" + n, 0);
    core.Y = lector.ambos("YCore" + n, 0);
    core.Grafico = lector.ambosNombre("GfxCore" + n);
    core.FramesH = lector.ambos("FramesH" + n, 1);
    core.FramesV = lector.ambos("FramesV" + n, 1);
    core.SeparadorSprite = lector.ambos("SeparadorSprite" + n, 0);
    core.TransColor = lector.soloFase("TransColor" + n, -1);
  }
}

void leer(const LectorAjustes& lector, TBRMInfoBoss& info) {
  leerLasers(lector, info);
  info.NormalShoot = lector.ambosLogico("NormalShoot", false);
  info.NormalShootX = lector.ambos("NormalShootX", 0);
  info.NormalShootY = lector.ambos("NormalShootY", 0);
  leerComun(lector, info);
  leerCores(lector, info);
  leerAuxiliares(lector, "Bos", info.GfxAux);
  leerColision(lector, info);
}

template <typename Info>
FamiliaEnemigos<Info> leerFamilia(std::string_view prefijo, const platform::IniFile& internos,
                                  const platform::IniFile& fase) {
  FamiliaEnemigos<Info> familia;
  familia.Tipos.resize(1);
  familia.Parametros.resize(1);
  for (int tipo = 1; tipo <= kMaxTipos && internos.hasSection(seccion(prefijo, tipo)); ++tipo) {
    const std::string base = seccion(prefijo, tipo);
    auto& subtipos = familia.Tipos.emplace_back();
    for (int letra = 0; letra < kSubtipos; ++letra) {
      leer(LectorAjustes(internos, base, fase, base + char('A' + letra)), subtipos[letra]);
    }
    familia.Parametros.push_back(
        {internos.readInteger(base, "Parametro1Value", 0), internos.readInteger(base, "Parametro2Value", 0)});
  }
  return familia;
}

}  // namespace

FamiliaEnemigos<TBRMInfoEnemy> LeerEnemigos(const platform::IniFile& internos,
                                            const platform::IniFile& fase) {
  return leerFamilia<TBRMInfoEnemy>("Enemy", internos, fase);
}

FamiliaEnemigos<TBRMInfoBase> LeerBases(const platform::IniFile& internos, const platform::IniFile& fase) {
  return leerFamilia<TBRMInfoBase>("Base_", internos, fase);
}

FamiliaEnemigos<TBRMInfoBoss> LeerMonstruos(const platform::IniFile& internos,
                                            const platform::IniFile& fase) {
  return leerFamilia<TBRMInfoBoss>("Boss_", internos, fase);
}

}  // namespace vantrix::stage

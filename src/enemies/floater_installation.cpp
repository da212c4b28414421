/*
 * Base type 8, a drifting installation with up to two arms of chained pieces, one above it and one
 * below. The arms are built on the first move. Each move drags them toward a target point per arm,
 * redrawn at random once Lag passes 1500. The base shrinks about its centre with each hit. Each
 * arm's point, halved, or kBrazoPerdido goes into the online parameters, and AplicarValoresOnline
 * applies those values on the receiving side. An arm marked to die, or one missing a piece, has
 * its pieces killed and is reported lost.
 */
#include "enemies/floater_installation.h"

#include <algorithm>
#include <cmath>

#include "ship/ship_sprite.h"
#include "stage/stage.h"

namespace vantrix::enemies {

namespace {

// Depth of the arm pieces.
constexpr int kProfundidadBrazos = 8;
// Lag past which the arms draw new target points.
constexpr int kNuevoPunto = 1500;
// Target points run 0..399; point 200 lies straight over the centre.
constexpr int kPuntos = 400;
constexpr double kCentroPuntos = 200;
constexpr double kSeparacion = 10;
constexpr double kGiroPunta = 0.05;
// Factor from Brazo.Angulo to the tip sprite's angle.
constexpr double kRotacionPorGrado = 0.72;
// Pixels of the picture that are never shrunk away.
constexpr int kMargenEncoger = 24;

}  // namespace

TBase8::TBase8(platform::SpriteEngine& engine, EnemyWorld& world, std::int32_t id, std::string_view subtipo,
               std::uint16_t capsula)
    : TBase(engine, world, id, subtipo, capsula, 8,
            {.disparaNormal = false, .muereEnMove = true, .sigueScroll = true}) {
  // Starting above 1500 means the first move where Decide is true draws new points at once.
  Lag = 4000;
  AnchoOriginal = width;
  AltoOriginal = height;
  stretch = true;
  // A picture smaller than the margin does not shrink; a hit count of 0 cannot divide.
  PixelsPorToque = std::max(std::min(width, height) - kMargenEncoger, 0) / static_cast<double>(std::max<int>(AguanteToques, 1));
  // An arm exists only when SubtipoEn finds the subtype among its letters: arm 0 above the base,
  // arm 1 below.
  Brazos[0].Perdido = !SubtipoEn("ACEG");
  Brazos[1].Perdido = !SubtipoEn("BCFG");
}

TBase8::~TBase8() {
  // The arms' pieces go with the base.
  for (Brazo& brazo : Brazos) MatarPiezas(brazo.ListaBrazo, false);
}

void TBase8::Matar() {
  TEnemigo::Matar();
  for (Brazo& brazo : Brazos) MatarPiezas(brazo.ListaBrazo, false);
}

void TBase8::CrearBrazos() {
  // Set first, so the arms are built only once.
  armado_ = true;
  const stage::TBRMMapa* mapa = world_.Mapa();
  int nhits = 1;
  // Hits come from the first entry of base type 8, read only when at least 8 base types are
  // loaded; otherwise 1.
  if (mapa != nullptr && mapa->Enemigos != nullptr && mapa->Enemigos->InfoBases.NumeroDeTipos() >= 8)
    nhits = mapa->Enemigos->InfoBases.Tipos[8][0].NHits;
  // -1 is kept; any other value is quartered, with at least 1. For example, NHits 10 gives 2 and
  // NHits 3 gives 1.
  const std::int16_t aguante = nhits == -1 ? -1 : static_cast<std::int16_t>(std::clamp(nhits / 4, 1, 32767));
  for (Brazo& brazo : Brazos) {
    if (brazo.Perdido) continue;
    for (int k = 0; k < kSegmentos; ++k) {
      TPiezaBase::Perfil perfil{.prefijo = PrefijoAuxiliar(2)};
      // The joint takes hits and explodes; the last segment is the tip and fires when the base
      // fires normally.
      if (k == kArticulacion) {
        perfil = {.prefijo = PrefijoAuxiliar(3), .aguante = aguante, .explosionToque = 1, .explosionMuerte = 3};
      } else if (k == kSegmentos - 1) {
        perfil = {.prefijo = PrefijoAuxiliar(4), .dispara = InfoBase.NormalShoot};
      }
      TPiezaBase& pieza = NuevaPieza(*this, world_, perfil, 0);
      pieza.setZ(kProfundidadBrazos);
      // Every piece starts at the base's centre.
      ship::CentreOn(pieza, XCentro(), YCentro());
      brazo.ListaBrazo.push_back(pieza.handle());
    }
  }
}

void TBase8::Mover(int e) {
  if (!armado_) CrearBrazos();
  for (const Brazo& brazo : Brazos) ArrastrarPiezas(brazo.ListaBrazo);
  // Drift and new points happen only when Decide is true; the arms still move every frame.
  if (Decide()) {
    // Drifts left at a quarter of its speed, with a vertical jitter of (-3..3) x speed x e / 2.
    x -= e * Velocidad / 4;
    y += (world_.Random(7) - 3) * Velocidad * e / 2;
    if (Lag > kNuevoPunto) {
      Lag = 0;
      for (Brazo& brazo : Brazos) brazo.PuntoSigo = world_.Random(kPuntos);
    }
  }
  for (int i = 0; i < 2; ++i) MoverBrazo(i, e);
  Encoger();
  ParametroOnline1 = ValorBrazo(Brazos[0]);
  ParametroOnline2 = ValorBrazo(Brazos[1]);
}

int TBase8::ValorBrazo(const Brazo& brazo) const {
  if (brazo.Perdido) return kBrazoPerdido;
  // Halved and at least 1, so a live arm never sends 0, which the receiver ignores. For example,
  // point 0 sends 1 and is received as 2.
  return std::max(static_cast<int>(std::lrint(brazo.PuntoSigo / 2.0)), 1);
}

void TBase8::MoverBrazo(int i, int e) {
  Brazo& brazo = Brazos[static_cast<std::size_t>(i)];
  if (brazo.Perdido) return;
  // A lost arm is reported at once with EnviarValores.
  if (brazo.MatarBrazo || FaltaPieza(brazo.ListaBrazo)) {
    MatarPiezas(brazo.ListaBrazo, true);
    brazo.Perdido = true;
    (i == 0 ? ParametroOnline1 : ParametroOnline2) = kBrazoPerdido;
    EnviarValores();
    return;
  }
  // Reach peaks at 200 when the point is at the centre and falls to 0 at the ends. For example,
  // point 50 gives 50.
  const double alcance = kCentroPuntos - std::abs(brazo.PuntoSigo - kCentroPuntos);
  const double tx = XCentro() + brazo.PuntoSigo - kCentroPuntos;
  // The upper arm aims above the base's top edge, the lower arm below its bottom edge.
  const double ty = i == 0 ? y - kSeparacion - alcance : y + height + kSeparacion + alcance;
  std::vector<platform::Sprite*> segmentos;
  for (const platform::SpriteHandle handle : brazo.ListaBrazo) segmentos.push_back(engine().get(handle));
  // The first segment is pinned to the middle of the top or bottom edge.
  ship::CentreOn(*segmentos[0], XCentro(), i == 0 ? y : y + height);
  const double n = static_cast<double>(segmentos.size());
  for (std::size_t k = 1; k < segmentos.size(); ++k) {
    const platform::Sprite& previo = *segmentos[k - 1];
    // Later segments chase the target faster along the arm. For example, with 5 segments, segment
    // 4 moves at (8/5 + 1) = 2.6 x e x speed while held near the previous segment.
    AcercarPieza(*segmentos[k], tx, ty, (2.0 * k / n + 1) * e * Velocidad, previo.x + previo.width / 2.0,
                 previo.y + previo.height / 2.0, e * Velocidad);
  }
  platform::Sprite& punta = *segmentos.back();
  GirarHacia(brazo.Angulo, AnguloDe(punta.x + punta.width / 2.0 - tx, punta.y + punta.height / 2.0 - ty),
             kGiroPunta * e);
  // The tip turns toward its target by at most 0.05 x e per move.
  punta.angle = static_cast<int>(std::lrint(brazo.Angulo * kRotacionPorGrado));
}

void TBase8::Encoger() {
  // Resized only when the hit count changed.
  if (Toques == UltNumToques) return;
  UltNumToques = Toques;
  const double cx = XCentro();
  const double cy = YCentro();
  // Shrinks by the pixels per hit, never below 1 pixel, and is then re-centred.
  width = std::max(static_cast<int>(std::lrint(AnchoOriginal - Toques * PixelsPorToque)), 1);
  height = std::max(static_cast<int>(std::lrint(AltoOriginal - Toques * PixelsPorToque)), 1);
  ship::CentreOn(*this, cx, cy);
}

void TBase8::AplicarValoresOnline(int valor1, int valor2) {
  const int valores[2] = {valor1, valor2};
  for (int i = 0; i < 2; ++i) {
    Brazo& brazo = Brazos[static_cast<std::size_t>(i)];
    const int valor = valores[i];
    // kBrazoPerdido marks the arm to die on its next move. A positive value sets the point to
    // twice itself; 0 or other negative values change nothing.
    if (valor == kBrazoPerdido) {
      brazo.MatarBrazo = true;
    } else if (valor > 0) {
      brazo.PuntoSigo = valor * 2;
    }
  }
}

}  // namespace vantrix::enemies

/*
 * Builds and runs a stage's background layers. CapasFondo creates one TBRMFondo sprite per
 * settings entry from index 1, keeps only their handles, and kills them all when it dies or when
 * building one fails. Each layer starts inert and hidden. Preparar cuts its picture into patterns
 * and copies the settings, move drifts the layer and places it against the view, and drawTile
 * draws each tile in the chosen mode with the current opacity.
 */
#include "stage/background_layer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"

namespace vantrix::stage {
namespace {

constexpr int kZCapaInerte = -20;

}  // namespace

TBRMFondo::TBRMFondo(platform::SpriteEngine& engine) : CapaTeselada(engine) {
  visible = false;
  setZ(kZCapaInerte);
}

void TBRMFondo::Preparar(std::shared_ptr<platform::Picture> imagen, const TBRMInfoFondo& info) {
  // Each pattern must be at least one pixel: a picture 64 wide with FramesH 65 gives width 0 and
  // is refused before anything is changed.
  if (info.FramesH < 1 || info.FramesV < 1 || imagen->width() / info.FramesH < 1 ||
      imagen->height() / info.FramesV < 1) {
    throw std::invalid_argument("fotogramas de capa no válidos");
  }
  imagen->setLayout({imagen->width() / info.FramesH, imagen->height() / info.FramesV, 0, 0});
  imagen->setTransparent(info.Traspa);
  setPicture(std::move(imagen));
  x = info.X;
  y = info.Y;
  setZ(info.Z);
  visible = false;
  PrepararAnimacion();
  // The settings are fixed-point: AniSpd counts in 1/8192 and the speeds in 1/256, so SpeedH 128
  // drifts 0.5 per unit of moveCount.
  animSpeed = info.AniSpd / 8192.0;
  animPause = info.AniPau;
  Transparencia = 0;
  MaxAlpha = info.Alpha;
  TipoDraw = info.TipoDraw;
  VelocidadH = info.SpeedH / 256.0;
  VelocidadV = info.SpeedV / 256.0;
}

void TBRMFondo::move(double moveCount) {
  XReal += moveCount * VelocidadH;
  YReal += moveCount * VelocidadV;
  // The position is the view offset, negated and floored at 0, plus the accumulated drift, so only
  // XReal and YReal move the layer.
  x = std::max(-engine().x(), 0.0) + XReal;
  y = std::max(-engine().y(), 0.0) + YReal;
  Animar(moveCount);
}

void TBRMFondo::drawTile(platform::Canvas& canvas, const SDL_Rect& dest) {
  platform::DrawMode modo;
  switch (TipoDraw) {
    case 0:
      modo = platform::DrawMode::Blend;
      break;
    case 1:
      modo = platform::DrawMode::Add;
      break;
    case 2:
      modo = platform::DrawMode::Subtract;
      break;
    default:
      return;  // no such mode: the layer shows nothing
  }
  canvas.drawTo(*picture(), frame(), dest, modo, static_cast<int>(std::lrint(Transparencia)));
}

CapasFondo::CapasFondo(platform::SpriteEngine& engine, const TBRMMapa& mapa) : engine_(engine) {
  try {
    // Entry 0 is skipped, so the first layer created is number 1, as Capa(n) expects.
    for (std::size_t n = 1; n < mapa.InfoFondo.size(); ++n) CrearCapa(mapa, mapa.InfoFondo[n]);
  } catch (...) {
    // Layers already created are killed before the exception goes on, so a failed stage leaves no
    // layer sprites behind.
    MatarCapas();
    throw;
  }
}

void CapasFondo::CrearCapa(const TBRMMapa& mapa, const TBRMInfoFondo& info) {
  auto& capa = engine_.create<TBRMFondo>();
  capas_.push_back(capa.handle());
  if (info.Grafico.empty() || !mapa.DXImageListFondo) return;
  // The layer adjusts the list's own item (its patterns and transparency), as the stage intends.
  auto imagen = std::const_pointer_cast<platform::Picture>(mapa.DXImageListFondo->share(info.Grafico));
  if (imagen) capa.Preparar(std::move(imagen), info);
}

CapasFondo::~CapasFondo() { MatarCapas(); }

void CapasFondo::MatarCapas() {
  for (int n = 1; n <= Cantidad(); ++n) {
    if (TBRMFondo* capa = Capa(n)) capa->kill();
  }
}

TBRMFondo* CapasFondo::Capa(int n) const {
  if (n < 1 || n > Cantidad()) return nullptr;
  return engine_.getAs<TBRMFondo>(capas_[static_cast<std::size_t>(n - 1)]);
}

std::function<std::unique_ptr<CapasFondoMapa>(const TBRMMapa&)> CreadorCapasFondo(
    platform::SpriteEngine& engine) {
  return [&engine](const TBRMMapa& mapa) { return std::make_unique<CapasFondo>(engine, mapa); };
}

}  // namespace vantrix::stage

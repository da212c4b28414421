/*
 * Creates and moves the star fields and the cloud layer. CampoEstrellas creates up to three star
 * TEstrellas and one cloud TEstrellas in the engine. It keeps only their handles and looks each
 * sprite up again through the engine on every access, checking for null. Each tick, every
 * TEstrellas drifts left by its speed and steps its frame animation, while fades come from
 * CapaTeselada. LimpiarPantalla tells the draw step whether it must clear to black first.
 */
#include "stage/star_field.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"

namespace vantrix::stage {
namespace {

constexpr int kZNuves = -100;
constexpr int kOpacidadMaxima = 255;

}  // namespace

TEstrellas::TEstrellas(platform::SpriteEngine& engine, const platform::ImageList& imagenes, int velocidad,
                       bool nuves, const std::function<int(int)>& aleatorio, bool conAlpha)
    : CapaTeselada(engine), conAlpha_(conAlpha) {
  setPicture(imagenes.share(nuves ? "Nuves" : "Estrellas"));
  if (nuves) {
    y = 0;
    setZ(kZNuves);
  } else {
    // Star fields start at a random height of 0..199. With z = velocidad - 11, class 1 sits at -10
    // and class 3 at -8, all above the clouds at -100.
    y = aleatorio(200);
    setZ(velocidad - 11);
  }
  // For example, velocidad 2 gives 1/32 px per ms. The clouds are always built with class 1, which
  // gives 1/16.
  Velocidad = 1.0 / (16.0 * velocidad);
  x = aleatorio(200);
  PrepararAnimacion();
  animSpeed = 1.0 / 64;
  Transparencia = kOpacidadMaxima;
  // Opacity starts at full, but the layer stays hidden until Aparecer makes it visible.
  visible = false;
}

void TEstrellas::move(double moveCount) {
  x -= moveCount * Velocidad;
  Animar(moveCount);
}

void TEstrellas::drawTile(platform::Canvas& canvas, const SDL_Rect& dest) {
  // Plain fields are drawn whole: the stage start leaves the sprite's own alpha at 0 and the fade only
  // raises the layer's opacity, which a plain field does not use.
  if (!conAlpha_) {
    canvas.drawTo(*picture(), frame(), dest, platform::DrawMode::Plain, kOpacidadMaxima);
    return;
  }
  canvas.drawTo(*picture(), frame(), dest, platform::DrawMode::Blend,
                static_cast<int>(std::lrint(Transparencia)));
}

CampoEstrellas::CampoEstrellas(platform::SpriteEngine& engine, const platform::ImageList& imagenes,
                               bool transparencias, const std::function<int(int)>& aleatorio)
    : engine_(engine) {
  if (imagenes.exists("Estrellas")) {
    for (int n = 1; n <= 3; ++n) {
      // Star field n is stored in slot n-1, and its speed class is n.
      estrellas_[n - 1] = engine.create<TEstrellas>(imagenes, n, false, aleatorio, false).handle();
    }
  }
  if (imagenes.exists("Nuves")) {
    nuves_ = engine.create<TEstrellas>(imagenes, 1, true, aleatorio, transparencias).handle();
  }
}

CampoEstrellas::~CampoEstrellas() {
  for (int n = 1; n <= 3; ++n) {
    if (TEstrellas* campo = Estrellas(n)) campo->kill();
  }
  if (TEstrellas* nuves = Nuves()) nuves->kill();
}

TEstrellas* CampoEstrellas::Estrellas(int n) const {
  if (n < 1 || n > 3) return nullptr;
  return engine_.getAs<TEstrellas>(estrellas_[static_cast<std::size_t>(n - 1)]);
}

TEstrellas* CampoEstrellas::Nuves() const { return engine_.getAs<TEstrellas>(nuves_); }

void CampoEstrellas::AparecerEstrellas(double ms) {
  for (int n = 1; n <= 3; ++n) {
    if (TEstrellas* campo = Estrellas(n)) campo->Aparecer(ms, kOpacidadMaxima);
  }
}

void CampoEstrellas::DesvanecerEstrellas(double ms) {
  for (int n = 1; n <= 3; ++n) {
    if (TEstrellas* campo = Estrellas(n)) campo->Desvanecer(ms);
  }
}

bool LimpiarPantalla(const CampoEstrellas* campo) {
  const TEstrellas* nuves = campo ? campo->Nuves() : nullptr;
  // Clearing happens when there is no field, no cloud sprite, or the clouds are dead or hidden.
  return nuves == nullptr || nuves->dead() || !nuves->visible;
}

}  // namespace vantrix::stage

#pragma once

#include <array>
#include <functional>

#include "platform/sprite_handle.h"
#include "stage/tiled_layer.h"

namespace vantrix::platform {
class ImageList;
class SpriteEngine;
}  // namespace vantrix::platform

namespace vantrix::stage {

// A star field ("Estrellas") or the cloud layer ("Nuves") of the main image list: tiled over the view,
// drifting left on its own and moving with the world.
class TEstrellas : public CapaTeselada {
 public:
  // `velocidad` 1..3 is the star field's speed class (1/16, 1/32, 1/48 px per ms). `aleatorio(n)` gives
  // 0..n-1. `conAlpha`: drawn blended with its opacity (clouds with transparencies on); otherwise plain.
  TEstrellas(platform::SpriteEngine& engine, const platform::ImageList& imagenes, int velocidad, bool nuves,
             const std::function<int(int)>& aleatorio, bool conAlpha);

  void move(double moveCount) override;

  double Velocidad = 0;  // px per ms

 protected:
  void drawTile(platform::Canvas& canvas, const SDL_Rect& dest) override;

 private:
  bool conAlpha_;
};

// The three star fields and the clouds of one stage run, created invisible at stage start and removed
// with the stage. A field whose picture is missing from the main image list is not created.
class CampoEstrellas {
 public:
  CampoEstrellas(platform::SpriteEngine& engine, const platform::ImageList& imagenes, bool transparencias,
                 const std::function<int(int)>& aleatorio);
  ~CampoEstrellas();
  CampoEstrellas(const CampoEstrellas&) = delete;
  CampoEstrellas& operator=(const CampoEstrellas&) = delete;

  // Star field 1..3, or null.
  TEstrellas* Estrellas(int n) const;
  TEstrellas* Nuves() const;
  bool HayEstrellas() const { return Estrellas(1) || Estrellas(2) || Estrellas(3); }

  // Fades the three star fields in (visible) or out.
  void AparecerEstrellas(double ms);
  void DesvanecerEstrellas(double ms);

 private:
  platform::SpriteEngine& engine_;
  std::array<platform::SpriteHandle, 3> estrellas_{};
  platform::SpriteHandle nuves_{};
};

// The frame is cleared to black unless the visible cloud layer covers the whole screen.
bool LimpiarPantalla(const CampoEstrellas* campo);

}  // namespace vantrix::stage

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sprite_handle.h"
#include "stage/stage.h"
#include "stage/tiled_layer.h"

namespace vantrix::platform {
class SpriteEngine;
}

namespace vantrix::stage {

// One background layer of a stage: its picture tiled over the view, fixed on the screen except for its
// own drift, drawn alpha-blended, additively or subtractively with its current opacity.
class TBRMFondo : public CapaTeselada {
 public:
  // An inert layer (no picture, invisible) until Preparar gives it one.
  explicit TBRMFondo(platform::SpriteEngine& engine);

  // Takes the picture (cut into FramesH x FramesV patterns) and the layer's settings.
  void Preparar(std::shared_ptr<platform::Picture> imagen, const TBRMInfoFondo& info);
  bool TieneImagen() const { return picture() != nullptr; }

  void move(double moveCount) override;

  double VelocidadH = 0;  // px per ms
  double VelocidadV = 0;
  std::int16_t TipoDraw = 0;
  std::int16_t MaxAlpha = 255;
  double XReal = 0;
  double YReal = 0;
  bool DentroZona = false;  // an event covered the camera in this tick

 protected:
  void drawTile(platform::Canvas& canvas, const SDL_Rect& dest) override;
};

// The layer sprites of a loaded stage, numbered 1..NumFondos like their settings. They die with it.
class CapasFondo : public CapasFondoMapa {
 public:
  // Creates one layer per `mapa.InfoFondo` entry; a layer whose picture is missing is inert.
  CapasFondo(platform::SpriteEngine& engine, const TBRMMapa& mapa);
  ~CapasFondo() override;
  CapasFondo(const CapasFondo&) = delete;
  CapasFondo& operator=(const CapasFondo&) = delete;

  int Cantidad() const { return static_cast<int>(capas_.size()); }
  // Layer n (1..Cantidad), or null for another number or a layer that is gone.
  TBRMFondo* Capa(int n) const;

 private:
  void CrearCapa(const TBRMMapa& mapa, const TBRMInfoFondo& info);
  void MatarCapas();

  platform::SpriteEngine& engine_;
  std::vector<platform::SpriteHandle> capas_;
};

// The stage constructor's hook that makes the layers (ParametrosMapa::crearCapasFondo).
std::function<std::unique_ptr<CapasFondoMapa>(const TBRMMapa&)> CreadorCapasFondo(
    platform::SpriteEngine& engine);

}  // namespace vantrix::stage

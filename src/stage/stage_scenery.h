#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "stage/events_file.h"
#include "stage/map_layer.h"
#include "stage/map_object.h"
#include "stage/stage.h"
#include "stage/star_field.h"

namespace vantrix::platform {
class Canvas;
class ImageList;
class SpriteEngine;
}  // namespace vantrix::platform

namespace vantrix::stage {

class CapasFondo;

struct OpcionesEscenario {
  OpcionesDibujo dibujo;
  std::function<int(int)> aleatorio = [](int n) { return n > 0 ? n / 2 : 0; };
};

// A stage with everything it shows: settings and pictures, background layers, map objects (sorted),
// events, and the star fields and clouds of the main image list. Loads in the game's order with the
// camera at the stage's start. The sprite engine must outlive it; its sprites die with it.
class StageScenery {
 public:
  // `parametros.crearCapasFondo` is set here. `principal` (may be null) holds "Estrellas" and "Nuves".
  StageScenery(platform::SpriteEngine& engine, ParametrosMapa parametros,
                const platform::ImageList* principal, const OpcionesEscenario& opciones);
  ~StageScenery();
  StageScenery(const StageScenery&) = delete;
  StageScenery& operator=(const StageScenery&) = delete;

  // The stage's load error; 0 when everything loaded.
  std::uint16_t Error() const { return mapa_->ErrorDeCarga; }
  TBRMMapa& Mapa() { return *mapa_; }
  CapaMapa& Capa() { return *capa_; }
  EventosMapa& Eventos() { return eventos_; }
  CapasFondo* Capas() const;
  CampoEstrellas* Estrellas() const { return estrellas_.get(); }

  // Clears to black unless the clouds cover the view, then draws every sprite.
  void Dibujar(platform::Canvas& canvas);

 private:
  void CargarEscenario(const platform::ImageList* principal, const OpcionesEscenario& opciones);

  platform::SpriteEngine& engine_;
  std::unique_ptr<TBRMMapa> mapa_;
  std::unique_ptr<CapaMapa> capa_;
  EventosMapa eventos_;
  std::unique_ptr<CampoEstrellas> estrellas_;
};

}  // namespace vantrix::stage

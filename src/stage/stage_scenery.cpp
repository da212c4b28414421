/*
 * Builds a stage's scenery on one sprite engine. The constructor gives the map a background-layer
 * creator and loads it, and only when the map reports ecCargado does it load events and map
 * objects, sort them and create the star fields. The destructor releases the parts in reverse
 * order and then sweeps the engine, so sprites killed by those parts are removed.
 */
#include "stage/stage_scenery.h"

#include "platform/canvas.h"
#include "platform/sprite_engine.h"
#include "stage/background_layer.h"

namespace vantrix::stage {

StageScenery::StageScenery(platform::SpriteEngine& engine, ParametrosMapa parametros,
                             const platform::ImageList* principal, const OpcionesEscenario& opciones)
    : engine_(engine) {
  parametros.crearCapasFondo = CreadorCapasFondo(engine);
  mapa_ = std::make_unique<TBRMMapa>(parametros);
  capa_ = std::make_unique<CapaMapa>(engine);
  if (mapa_->ErrorDeCarga == ecCargado) CargarEscenario(principal, opciones);
}

void StageScenery::CargarEscenario(const platform::ImageList* principal, const OpcionesEscenario& opciones) {
  engine_.setPosition(-mapa_->XOrigen, -mapa_->YOrigen);
  // A failure reading events or map objects ends loading here, so the stage has no sorted lists
  // and no star fields.
  if (!LeerEventosMapa(*mapa_, eventos_) || !capa_->LeerObjetosMapa(*mapa_, opciones.dibujo)) return;
  capa_->OrdenarListas();
  if (principal) {
    estrellas_ = std::make_unique<CampoEstrellas>(engine_, *principal, opciones.dibujo.Transparencias,
                                                  opciones.aleatorio);
  }
  engine_.move(0);  // everything in place for the first frame
}

StageScenery::~StageScenery() {
  estrellas_.reset();
  capa_.reset();
  mapa_.reset();
  engine_.sweepDead();
}

// Null when the map has no background sprite or when that sprite is not a CapasFondo.
CapasFondo* StageScenery::Capas() const { return dynamic_cast<CapasFondo*>(mapa_->SpriteFondo.get()); }

void StageScenery::Dibujar(platform::Canvas& canvas) {
  canvas.beginScene();
  if (LimpiarPantalla(estrellas_.get())) canvas.fill(0);
  engine_.draw(canvas);
}

}  // namespace vantrix::stage

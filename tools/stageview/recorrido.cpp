/*
 * Flies a loaded stage's camera as play would. Each tick scrolls the sprite engine by the step
 * computed on the previous tick, applies the scroll events at the new camera, turns those events
 * into scroll factors, moves sprites, and then computes the next step from the factors. The camera
 * is the engine's position negated.
 */
#include "recorrido.h"

#include "platform/sprite_engine.h"
#include "shell/frame.h"

namespace vantrix::stageview {
namespace {

// 4096 ms passed as elapsed time, so any fade the events start is completed in one update.
constexpr double kFundidoCompletoMs = 16 * 256;

}  // namespace

Recorrido::Recorrido(stage::StageScenery& escenario, platform::SpriteEngine& engine)
    : escenario_(escenario), engine_(engine), escena_{escenario.Mapa(),  escenario.Eventos(),
                                                      escenario.Capas(), escenario.Estrellas(),
                                                      sonido_,           partida_,
                                                      enemigos_} {
  // Any end-of-level event sets hayFin_, which decides whether Tick may stop at the map's right
  // edge.
  for (const stage::TBRMEvento& evento : escenario.Eventos().ListaOtrosEventos) {
    hayFin_ = hayFin_ || evento.TipoEvento == stage::teFinNivel;
  }
}

double Recorrido::CamaraX() const { return -engine_.x(); }
double Recorrido::CamaraY() const { return -engine_.y(); }

bool Recorrido::Tick() {
  // The first tick applies the default-constructed paso_, and later ticks apply the step from the
  // previous tick.
  engine_.scroll(paso_.dx, paso_.dy);
  const shell::OtherEvents eventos = stage::ActualizarScroll(escena_, CamaraX(), CamaraY(), kTickMs);
  shell::DevolverFactores(eventos, kTickMs, partida_.factorX, partida_.factorY);
  engine_.move(kTickMs);
  engine_.sweepDead();
  paso_ = stage::CalcularIncrementoScroll(partida_.factorX, partida_.factorY, kVelocidadScroll, kTickMs,
                                          engine_.x(), engine_.y());
  // With AnchoMapa 3200 and a 640-wide view, a stage without an end event stops once the camera x
  // reaches 2560.
  const double finMapa = escenario_.Mapa().AnchoMapa - engine_.viewWidth();
  return !partida_.terminada && (hayFin_ || CamaraX() < finMapa);
}

void Recorrido::Situar(double x, double y) {
  engine_.setPosition(-x, -y);
  stage::ActualizarScroll(escena_, CamaraX(), CamaraY(), kFundidoCompletoMs);
  // move(0) places sprites for the new position without advancing time.
  engine_.move(0);
}

}  // namespace vantrix::stageview

/*
 * Implements one scenery sprite built from a parsed map line. It keeps its stage place (XOrig,
 * YOrig), and on each move it recomputes its engine position from the camera and its plane's
 * parallax factors. Barriers can be destroyed, and regenerable ones stay down for kLagRegeneracion
 * ms while they fade back in. Other objects draw a Columnas by Lineas grid of their picture, but
 * only the copies inside the view.
 */
#include "stage/map_object.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/picture.h"
#include "platform/sprite_engine.h"
#include "stage/map_file.h"
#include "stage/stage.h"

namespace vantrix::stage {

TBRMObjetoMapa::TBRMObjetoMapa(platform::SpriteEngine& engine, const TBRMMapa& mapa,
                               const LineaObjetoMapa& linea, std::shared_ptr<const platform::Picture> imagen,
                               const OpcionesDibujo& opciones)
    : Sprite(engine), Mapa(mapa), transparencias_(opciones.Transparencias) {
  const bool barrera = linea.EsBarrera();
  Plano = static_cast<std::int16_t>(linea.Plano);
  VelocidadAnim = static_cast<std::int16_t>(linea.VelocidadAnim);
  PauseAnim = linea.PauseAnim;
  XOrig = linea.X;
  YOrig = linea.Y;
  // Barrier tiles are already separate sprites, so each one is a single tile.
  Columnas = barrera ? 1 : linea.Columnas;
  Lineas = barrera ? 1 : linea.Lineas;
  NombreBMP = linea.Grafico;
  Tipo = static_cast<std::int16_t>(linea.Tipo);
  // When the alpha channel option is off, the draw mode is forced to plain.
  TipoDraw = static_cast<std::int16_t>(opciones.CanalAlpha ? linea.TipoDraw : 0);

  setPicture(std::move(imagen));
  // The size set from the picture is multiplied out to cover the whole grid.
  width *= Columnas;
  height *= Lineas;
  setZ(linea.Z);
  animCount = picture() ? picture()->patternCount() : 0;
  animLooped = animCount > 1;
  animPos = 0;
  animStart = 0;
  // The map stores the speed times 8192, so 4096 gives 0.5.
  animSpeed = VelocidadAnim / 8192.0;
  animPause = PauseAnim;
  // Alpha is clamped to 0 to 255 and forced opaque when transparencies are off.
  alpha = opciones.Transparencias ? std::clamp(linea.Alpha, 0, 255) : 255;
  CalcularXY();
}

void TBRMObjetoMapa::CalcularXY() {
  // With XOrig 2000, camera x 1000 and a plane factor of 0.5, x becomes 1500; a factor of 0 keeps
  // the stage place.
  x = XOrig - engine().x() * Mapa.MultPlanoX[Plano];
  y = YOrig - engine().y() * Mapa.MultPlanoY[Plano];
}

void TBRMObjetoMapa::CalcularXYOrig() {
  // The inverse of CalcularXY: it turns the current engine position back into a stage place.
  XOrig = engine().x() * Mapa.MultPlanoX[Plano] + x;
  YOrig = engine().y() * Mapa.MultPlanoY[Plano] + y;
}

void TBRMObjetoMapa::move(double moveCount) {
  animate(moveCount);
  CalcularXY();
  if (Tipo == toBarreraRegenerable) Regenerar(moveCount);
}

void TBRMObjetoMapa::Regenerar(double ms) {
  // Fully regrown: the barrier is opaque and visible again.
  if (LagRegenerativo <= 0) {
    alpha = 255;
    visible = true;
    return;
  }
  // Counts down by the elapsed ms and never goes below zero.
  LagRegenerativo = std::max(0, LagRegenerativo - static_cast<std::int32_t>(std::lrint(ms)));
  if (transparencias_) {
    visible = true;
    // The barrier fades in: with 800 ms left, alpha is 255 − 200 = 55; from 1020 ms upward it
    // stays fully transparent.
    alpha = 255 - std::min(LagRegenerativo / 4, 255);
  } else {
    visible = false;
  }
}

bool TBRMObjetoMapa::Matar() {
  if (dead()) return false;
  if (Tipo == toBarreraRegenerable) {
    // A regenerable barrier that is still regrowing cannot be hit. A hit starts the countdown
    // rather than killing the sprite.
    if (LagRegenerativo > 0) return false;
    LagRegenerativo = kLagRegeneracion;
    return true;
  }
  kill();
  return true;
}

platform::DrawMode TBRMObjetoMapa::ModoDibujo() const {
  switch (TipoDraw) {
    case 1:
      return platform::DrawMode::Add;
    case 2:
      return platform::DrawMode::Subtract;
    default:
      return alpha < 255 ? platform::DrawMode::Blend : platform::DrawMode::Plain;
  }
}

void TBRMObjetoMapa::draw(platform::Canvas& canvas) {
  // On an early return, the visible fields keep the values from the last draw.
  if (Mapa.NoPintarObjetos || !picture()) return;
  const int anchoPatron = picture()->patternWidth();
  const int altoPatron = picture()->patternHeight();
  WidthVisible = anchoPatron;
  HeightVisible = altoPatron;
  XVisible = screenX();
  YVisible = screenY();
  EstoyVisible = true;

  if (anchoPatron > 0 && altoPatron > 0) {
    // Only the copies that reach the view are drawn: a long strip of ground costs what shows of it.
    const int vistaAncho = engine().viewWidth();
    const int vistaAlto = engine().viewHeight();
    // With XVisible −100 and 32-pixel patterns, drawing starts at column 3; in a view 640 wide,
    // (640 + 100 + 31) / 32 = 24 ends it.
    const int primeraColumna = std::max(0, -XVisible / anchoPatron);
    const int ultimaColumna = std::min(Columnas, (vistaAncho - XVisible + anchoPatron - 1) / anchoPatron);
    const int primeraFila = std::max(0, -YVisible / altoPatron);
    const int ultimaFila = std::min(Lineas, (vistaAlto - YVisible + altoPatron - 1) / altoPatron);
    const platform::DrawMode modo = ModoDibujo();
    const int fotograma = frame();
    for (int fila = primeraFila; fila < ultimaFila; ++fila) {
      for (int columna = primeraColumna; columna < ultimaColumna; ++columna) {
        canvas.draw(*picture(), fotograma, XVisible + columna * anchoPatron, YVisible + fila * altoPatron,
                    modo, alpha);
      }
    }
  }

  // After drawing, the visible fields describe the whole grid, shifted by the rounded camera
  // position.
  WidthVisible *= Columnas;
  HeightVisible *= Lineas;
  XVisible -= static_cast<std::int32_t>(std::lrint(engine().x()));
  YVisible -= static_cast<std::int32_t>(std::lrint(engine().y()));
}

}  // namespace vantrix::stage

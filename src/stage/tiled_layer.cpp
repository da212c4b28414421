/*
 * Fade and frame-animation helpers shared by the tiled layers.
 */
#include "stage/tiled_layer.h"

#include <algorithm>

#include "platform/picture.h"

namespace vantrix::stage {

void CapaTeselada::Aparecer(double ms, double maximo) {
  visible = true;
  // For example, 32 ms from opacity 0 raises it to 2, and `maximo` caps the result.
  Transparencia = std::min(Transparencia + ms / 16, maximo);
}

void CapaTeselada::Desvanecer(double ms) {
  Transparencia -= ms / 16;
  if (Transparencia <= 0) {
    Transparencia = 0;
    visible = false;
  }
}

void CapaTeselada::Animar(double ms) {
  if (animLooped) animate(ms);
}

void CapaTeselada::PrepararAnimacion() {
  // Without a picture there are 0 frames. Only pictures with two or more frames loop.
  animCount = picture() ? picture()->patternCount() : 0;
  animLooped = animCount > 1;
  animPos = 0;
  animStart = 0;
}

}  // namespace vantrix::stage

/*
 * Turns the scroll factors and elapsed time into one tick's world offset step. E.g. factorX 0.5
 * and 16 ms gives dx = 0.5 × 0.046875 × 16 = 0.375 px.
 */
#include "stage/scroll_step.h"

namespace vantrix::stage {

IncrementoScroll CalcularIncrementoScroll(double factorX, double factorY, int velocidadScroll, double ms,
                                          double mundoX, double mundoY) {
  IncrementoScroll paso;
  if (factorX == 1.0) {
    const double velocidad = velocidadScroll / 128.0;
    paso.dx = velocidad * ms;
    paso.dy = factorY * velocidad * ms;
  } else {
    paso.dx = factorX * kVelocidadScrollFactor * ms;
    paso.dy = factorY * kVelocidadScrollFactor * ms;
  }
  if (paso.dx < 0 && mundoX >= 0) paso.dx = 0;
  if (paso.dy < 0 && mundoY >= 0) paso.dy = 0;
  return paso;
}

}  // namespace vantrix::stage

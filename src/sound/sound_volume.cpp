#include "sound/sound_volume.h"

#include <algorithm>
#include <cstdint>

namespace vantrix::sound {

namespace {

// numerator / denominator for numerator ≥ 0 and denominator > 0, halves to even.
std::int64_t DividirRedondeando(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  const std::int64_t twiceRemainder = 2 * (numerator % denominator);
  if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) return quotient + 1;
  return quotient;
}

}  // namespace

int VolumenMezclador(int porcentaje, int volumenAjuste, int volumenGeneral) {
  // Any factor past 1000 percent already gives more than 128; the limit keeps the product in range.
  const auto factor = [](int percent) { return std::int64_t{std::clamp(percent, 0, 1000)}; };
  const std::int64_t numerator = factor(porcentaje) * 127 * factor(volumenAjuste) * factor(volumenGeneral);
  return static_cast<int>(std::min<std::int64_t>(DividirRedondeando(numerator, 1'000'000), kMaxVolumenMezclador));
}

int PorcentajeDeMezclador(int volumen) {
  if (volumen <= 0) return 0;
  return static_cast<int>(DividirRedondeando(std::int64_t{volumen} * 100, 127));
}

}  // namespace vantrix::sound

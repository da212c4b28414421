#include "shell/util/number_format.h"

#include <cmath>

namespace vantrix::shell {

long long RoundHalfEven(double valor) {
  const double nearest = std::round(valor);  // halves away from zero
  const bool isHalf = std::fabs(valor - std::trunc(valor)) == 0.5;
  return static_cast<long long>(isHalf ? 2.0 * std::round(valor / 2.0) : nearest);
}

std::string FormatoCeros(long long valor, int digitos) {
  const bool negative = valor < 0;
  // Unsigned magnitude: the lowest long long has no positive counterpart.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(valor) : static_cast<unsigned long long>(valor);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < digitos) digits.insert(0, digitos - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace vantrix::shell

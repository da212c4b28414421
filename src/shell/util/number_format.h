#pragma once

#include <string>

namespace vantrix::shell {

// Reals become integers to the nearest, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
long long RoundHalfEven(double valor);

// At least `digitos` digits, padded with leading zeros; a negative value gets a leading minus
// before its padded digits ("000000" with -12 gives "-000012").
std::string FormatoCeros(long long valor, int digitos);

}  // namespace vantrix::shell

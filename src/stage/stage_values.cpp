/*
 * Small conversions for stage-file values: today's day number, clamping into 16 bits and the
 * catalogue's version number.
 */
#include "stage/stage_values.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/ini_file.h"

namespace vantrix::stage {

double DiaDeHoy() {
  // 25569 is the day number of the Unix epoch in the count from 30 December 1899, so epoch day 0
  // gives 25569.0. The floor to whole days drops the time of day.
  constexpr double kDiasHasta1970 = 25569.0;
  const auto dias = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return kDiasHasta1970 + static_cast<double>(dias.time_since_epoch().count());
}

// For example, 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t Entero16(long long valor) {
  return static_cast<std::int16_t>(std::clamp<long long>(valor, std::numeric_limits<std::int16_t>::min(),
                                                         std::numeric_limits<std::int16_t>::max()));
}

std::int32_t VersionCatalogo(std::optional<std::string_view> texto) {
  const double valor = platform::parseReal(texto.value_or("1")).value_or(1.0);
  constexpr double kMinimo = std::numeric_limits<std::int32_t>::min();
  constexpr double kMaximo = std::numeric_limits<std::int32_t>::max();
  // A NaN or infinite parse result counts as 1. Finite values outside the int32 range are clamped
  // before the cast, so the cast cannot overflow. For example, "2.5" gives 2 and "3.5" gives 4.
  if (!std::isfinite(valor)) return 1;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(valor), kMinimo, kMaximo));
}

}  // namespace vantrix::stage

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrix::stage {

// Today's day number (days since 30 December 1899, the stage files' date form), as a whole number.
double DiaDeHoy();

// Clamped into a 16-bit field.
std::int16_t Entero16(long long valor);

// A stage's "Version" text as the catalogue reads it: a real with "." or "," (a missing key counts as
// "1", a text that is no number as 1.0), rounded to the nearest integer with halves to even.
std::int32_t VersionCatalogo(std::optional<std::string_view> texto);

}  // namespace vantrix::stage

#pragma once

#include <span>

namespace vantrix::program {

// Exit codes of the program.
inline constexpr int kSalidaBien = 0;
inline constexpr int kSalidaFallo = 1;
inline constexpr int kSalidaUso = 2;

// The whole run: reads the command line, starts SDL, creates the main window, runs it and closes it.
int EjecutarPrograma(std::span<const char* const> argumentos);

}  // namespace vantrix::program

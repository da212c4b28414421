/*
 * Passes the arguments after the program name to EjecutarPrograma.
 */
#include <span>

#include "program/program.h"

int main(int argc, char** argv) {
  return vantrix::program::EjecutarPrograma(std::span<const char* const>(argv + 1, argv + argc));
}

#pragma once

#include <span>
#include <string_view>

namespace vantrix::language {

// One key of a language section with its built-in Spanish text, in stored form ("@" at the end,
// "|" for line breaks), which is what a file that lacks the key falls back to.
struct TextoIncorporado {
  std::string_view clave;
  std::string_view valor;
};

struct SeccionIncorporada {
  std::string_view nombre;
  std::span<const TextoIncorporado> textos;
};

// Every section the program reads from a language file, in the order they are written: "Botones",
// "Mensajes", then the five dialog windows ("Opciones", "Conectarse", "CrearPartida",
// "PartidasOnline", "Actualizaciones"). Keys keep the order in which a new file lists them.
std::span<const SeccionIncorporada> SeccionesIncorporadas();

}  // namespace vantrix::language

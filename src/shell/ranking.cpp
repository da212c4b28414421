#include "shell/ranking.h"

#include <cstdint>

namespace vantrix::shell {

namespace {

int Comparar(const DatosNave* a, const DatosNave* b, std::int64_t DatosNave::* puntos) noexcept {
  if (a == nullptr || b == nullptr) return (a == nullptr) - (b == nullptr);
  if (a->*puntos != b->*puntos) return a->*puntos > b->*puntos ? -1 : 1;
  // std::string compares by char_traits<char>, which orders bytes as unsigned: plain code order.
  const int nombres = a->Nombre.compare(b->Nombre);
  return (nombres > 0) - (nombres < 0);
}

}  // namespace

int OrdenPuntosFase(const DatosNave* a, const DatosNave* b) noexcept {
  return Comparar(a, b, &DatosNave::PuntosFase);
}

int OrdenPuntosPartida(const DatosNave* a, const DatosNave* b) noexcept {
  return Comparar(a, b, &DatosNave::Puntos);
}

}  // namespace vantrix::shell

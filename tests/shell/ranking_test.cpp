#include "shell/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vantrix::shell {
namespace {

DatosNave Nave(std::string nombre, std::int64_t puntosFase, std::int64_t puntos = 0) {
  DatosNave nave;
  nave.Nombre = std::move(nombre);
  nave.PuntosFase = puntosFase;
  nave.Puntos = puntos;
  return nave;
}

TEST(Ranking, ComparersOrderByScoreThenNameWithMissingShipsLast) {
  const DatosNave ana = Nave("ana", 100, 5);
  const DatosNave Ana = Nave("Ana", 100, 5);
  const DatosNave bea = Nave("bea", 300, 1);
  struct Caso {
    const DatosNave* a;
    const DatosNave* b;
    int fase;     // sign of OrdenPuntosFase
    int partida;  // sign of OrdenPuntosPartida
  };
  const Caso casos[] = {
      {&bea, &ana, -1, 1},      // the higher score first
      {&Ana, &ana, -1, -1},     // equal scores: byte order, capitals first
      {&ana, &ana, 0, 0},       // a ship ranks alike with itself
      {&ana, nullptr, -1, -1},  // a missing ship goes last
      {nullptr, &ana, 1, 1},
      {nullptr, nullptr, 0, 0},
  };
  auto signo = [](int v) { return (v > 0) - (v < 0); };
  for (const Caso& caso : casos) {
    EXPECT_EQ(signo(OrdenPuntosFase(caso.a, caso.b)), caso.fase);
    EXPECT_EQ(signo(OrdenPuntosPartida(caso.a, caso.b)), caso.partida);
  }
}

// A list with missing ships and many equal scores sorts into one strict order, equal entries keeping
// theirs (run under the sanitizers too: a comparer that is not a strict weak ordering reads out of range).
TEST(Ranking, LargeListWithMissingShipsSortsStably) {
  std::vector<DatosNave> naves;
  std::mt19937 azar(7);
  for (int i = 0; i < 2000; ++i) naves.push_back(Nave(std::string(1, static_cast<char>('a' + azar() % 3)), azar() % 5));
  std::vector<const DatosNave*> lista;
  for (const DatosNave& nave : naves) {
    lista.push_back(&nave);
    if (azar() % 7 == 0) lista.push_back(nullptr);
  }
  std::stable_sort(lista.begin(), lista.end(), AntesEnRanking{true});
  const auto primerNulo = std::find(lista.begin(), lista.end(), nullptr);
  EXPECT_TRUE(std::all_of(primerNulo, lista.end(), [](const DatosNave* n) { return n == nullptr; }));
  for (auto it = lista.begin(); it + 1 < primerNulo; ++it) {
    const DatosNave& a = **it;
    const DatosNave& b = **(it + 1);
    ASSERT_LE(OrdenPuntosFase(&a, &b), 0);
    // Equal entries keep the order they came in.
    if (OrdenPuntosFase(&a, &b) == 0) {
      ASSERT_LT(&a, &b);
    }
  }
}

}  // namespace
}  // namespace vantrix::shell

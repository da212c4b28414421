/*
 * Checks the built-in text table. Each section must hold exactly its expected keys, each key only
 * once, and every value must end with '@'. A few texts must match word for word, and keys outside
 * the table must give empty text. The helpers build the expected key sets from letter-and-number
 * ranges and join them together.
 */
#include "language/builtin_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "language/texts.h"

namespace vantrix::language {
namespace {

// Returns the keys of the named section in table order, with any repeats kept, so that the caller
// can compare the count against the set size; a name with no section gives an empty list.
std::vector<std::string> Claves(std::string_view seccion) {
  for (const SeccionIncorporada& incorporada : SeccionesIncorporadas()) {
    if (incorporada.nombre != seccion) continue;
    std::vector<std::string> claves;
    for (const TextoIncorporado& texto : incorporada.textos) claves.emplace_back(texto.clave);
    return claves;
  }
  return {};
}

// Rango('m', 1, 3) gives {"m1", "m2", "m3"}; when desde is greater than hasta the set is empty.
std::set<std::string> Rango(char letra, int desde, int hasta) {
  std::set<std::string> claves;
  for (int i = desde; i <= hasta; ++i) claves.insert(letra + std::to_string(i));
  return claves;
}

// Joins the parts into one set, so a key found in two parts counts once.
std::set<std::string> Unir(std::initializer_list<std::set<std::string>> partes) {
  std::set<std::string> todo;
  for (const auto& parte : partes) todo.insert(parte.begin(), parte.end());
  return todo;
}

// Message keys have gaps (m118 to m173 and m176 to m178 are absent), and m26 and m42 exist only as
// lettered keys; the total is 25 + 2 + 15 + 12 + 75 + 2 + 32 + 1 = 164 keys.
std::set<std::string> ClavesMensajes() {
  std::set<std::string> m42;
  for (char letra = 'a'; letra <= 'l'; ++letra) m42.insert(std::string("m42") + letra);
  return Unir({Rango('m', 1, 25),
               {"m26a", "m26b"},
               Rango('m', 27, 41),
               m42,
               Rango('m', 43, 117),
               {"m174", "m175"},
               Rango('m', 179, 210),
               {"notbuilt"}});
}

// Keys l2, l29, l37 and l38 are absent; the total is 1 + 26 + 7 + 4 + 5 = 43 keys.
std::set<std::string> ClavesOpciones() {
  return Unir({{"l1"}, Rango('l', 3, 28), Rango('l', 30, 36), Rango('l', 39, 42), Rango('b', 1, 5)});
}

struct CasoSeccion {
  std::string nombre;
  std::set<std::string> claves;
};

TEST(BuiltinTextsTest, EverySectionHoldsExactlyItsKeysOnceEachWithATerminator) {
  const std::vector<CasoSeccion> casos = {
      {"Botones", Rango('b', 1, 18)},
      {"Mensajes", ClavesMensajes()},
      {"Opciones", ClavesOpciones()},
      {"Conectarse", Unir({Rango('l', 1, 5), Rango('b', 1, 2)})},
      {"CrearPartida", Unir({Rango('l', 1, 5), {"h4"}, Rango('b', 1, 2)})},
      {"PartidasOnline", Unir({Rango('l', 1, 9), Rango('b', 1, 3)})},
      {"Actualizaciones", Unir({Rango('l', 1, 10), Rango('b', 1, 4)})},
  };
  // Matching the section count means that no section outside the seven named cases can go
  // unchecked.
  ASSERT_EQ(SeccionesIncorporadas().size(), casos.size());
  for (const CasoSeccion& caso : casos) {
    const std::vector<std::string> claves = Claves(caso.nombre);
    // The size check catches a repeated key, which the set comparison on the next line would
    // silently merge.
    EXPECT_EQ(claves.size(), caso.claves.size()) << caso.nombre << ": a key is missing or repeated";
    EXPECT_EQ(std::set<std::string>(claves.begin(), claves.end()), caso.claves) << caso.nombre;
  }
  for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) {
    for (const TextoIncorporado& texto : seccion.textos) {
      EXPECT_TRUE(texto.valor.ends_with('@')) << seccion.nombre << " " << texto.clave;
    }
  }
}

// A default-built Texts is read from the built-in table, and the '@' that ends each stored value
// is not part of the text it returns.
TEST(BuiltinTextsTest, TextsAreKeptAsTheGameHasAlwaysShownThem) {
  const Texts textos;
  EXPECT_EQ(textos.Boton(1), "aceptar");
  EXPECT_EQ(textos.Boton(18), "historial");
  EXPECT_EQ(textos.Mensaje("m24"), "¿ desea salir del juego ?");
  EXPECT_EQ(textos.Mensaje("m26b"), " y esta version es la ");  // joined to a version number
  EXPECT_EQ(textos.Mensaje("m206"), "validadndo la actualización...");
  EXPECT_EQ(textos.Mensaje("m113"),
            "saldo atual: %d1 \r\ntotal descarga : %d2 \r\n\r\nno tiene suficientes créditos.");
  EXPECT_EQ(
      textos.Mensaje("m116"),
      "CONSEGUIR CRÉDITOS\r\n\r\n👉 solo se obtiene créditos en partidas online\r\n\r\n"
      "TOP3 del día: de 3 a 1 por entrar en el top3 diario\r\n"
      "TOP5 de la fase: de 5 a 1 por entrar en el top5 de la fase\r\n"
      "TOP8 finalizar fase: de 8 a 1 según número de jugadores y posición\r\n\r\n"
      "con \"Brumo Coin\" obtienes créditos más rápido y\r\ndesbloqueas complementos sin esperar los logros");
  EXPECT_EQ(textos.Ventana("Actualizaciones", "l6"), "actualizar");
  EXPECT_EQ(textos.Ventana("CrearPartida", "h4"),
            "Si no insertamos un jugador en la partida, pasados 30 segundos \r\n"
            "el primer equipo remoto que se conecte se convierte en master\r\n"
            "y puede controlar la partida para cambiar de fase.");
}

// Buttons 0 and 19 fall just outside b1 to b18, and m118 is the first key in the Mensajes gap.
TEST(BuiltinTextsTest, UnknownKeysGiveAnEmptyText) {
  const Texts textos;
  EXPECT_EQ(textos.Boton(0), "");
  EXPECT_EQ(textos.Boton(19), "");
  EXPECT_EQ(textos.Mensaje("m118"), "");
  EXPECT_EQ(textos.Ventana("Inexistente", "l1"), "");
}

}  // namespace
}  // namespace vantrix::language

/*
 * Checks the language files shipped in the source tree against the built-in table. Each file must
 * load as UTF-8 and list Idioma with only Bandera, followed by every built-in section in table
 * order. Each section must hold exactly the built-in keys in the same order. Each value must end
 * with '@' and carry as many %d, %d1 and %d2 markers as the built-in text. The Spanish file must
 * also match the built-in texts after decoding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "language/builtin_texts.h"
#include "language/value_codec.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace vantrix::language {
namespace {

namespace fs = std::filesystem;

// The language files as they are in the source tree, found from this file's place in it.
fs::path ContenidoLenguajes() {
  return fs::path(VANTRIX_SOURCE_DIR) / "content/Lenguajes";
}

// Searching again from i + 1 counts overlapping matches.
int Contar(std::string_view texto, std::string_view marcador) {
  int veces = 0;
  for (std::size_t i = texto.find(marcador); i != std::string_view::npos; i = texto.find(marcador, i + 1))
    ++veces;
  return veces;
}

// "%d1" also holds "%d", so the plain marker is counted on what the numbered ones leave.
std::vector<int> Marcadores(std::string_view texto) {
  // For "%d1 y %d" the count of "%d" is 2 and numerados is 1, so the result is {1, 1, 0}.
  const int numerados = Contar(texto, "%d1") + Contar(texto, "%d2");
  return {Contar(texto, "%d") - numerados, Contar(texto, "%d1"), Contar(texto, "%d2")};
}

struct Enviado {
  std::string fichero;
  std::string bandera;
  // When false, only structure and markers are compared, not the wording.
  bool textosIncorporados;  // the Spanish file holds exactly the built-in texts
};

class ShippedLanguagesTest : public ::testing::TestWithParam<Enviado> {};

TEST_P(ShippedLanguagesTest, DefinesEveryKeyAndNothingElse) {
  platform::IniFile fichero;
  ASSERT_TRUE(fichero.load(ContenidoLenguajes() / GetParam().fichero)) << ContenidoLenguajes();
  // The test fails if the loader had to fall back to Windows-1252.
  EXPECT_FALSE(fichero.decodedAsWindows1252());

  std::vector<std::string> secciones = {"Idioma"};
  for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) secciones.emplace_back(seccion.nombre);
  EXPECT_EQ(fichero.sections(), secciones);
  EXPECT_EQ(fichero.keys("Idioma"), std::vector<std::string>{"Bandera"});
  EXPECT_EQ(fichero.value("Idioma", "Bandera"), GetParam().bandera);

  for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) {
    std::vector<std::string> esperadas;
    for (const TextoIncorporado& incorporado : seccion.textos) {
      esperadas.emplace_back(incorporado.clave);
      const std::string almacenado = fichero.readString(seccion.nombre, incorporado.clave, "");
      SCOPED_TRACE(std::string(seccion.nombre) + " " + std::string(incorporado.clave));
      EXPECT_TRUE(almacenado.ends_with('@'));
      EXPECT_EQ(Marcadores(almacenado), Marcadores(incorporado.valor));
      if (GetParam().textosIncorporados) {
        // The built-in value is trimmed first because the ini reader trims stored values.
        EXPECT_EQ(DecodificarValor(almacenado), DecodificarValor(platform::trim(incorporado.valor)));
      }
    }
    // The keys must appear in table order, with none extra.
    EXPECT_EQ(fichero.keys(seccion.nombre), esperadas) << seccion.nombre;
  }
}

INSTANTIATE_TEST_SUITE_P(Contenido, ShippedLanguagesTest,
                         ::testing::Values(Enviado{"english.lng", "gb", false},
                                           Enviado{"espanol.lng", "es", true}));

}  // namespace
}  // namespace vantrix::language

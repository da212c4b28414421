/*
 * Table tests for the stored-value codec. DecodificarValor turns a stored line into text,
 * CodificarValor turns text back into stored form, and ReemplazarMarcador fills in a placeholder.
 * The last codec test runs every built-in text through decode, encode and decode again, so each
 * stored default must be reachable from its own decoded text.
 */
#include "language/value_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "language/builtin_texts.h"

namespace vantrix::language {
namespace {

// One decoding row: the stored form as read, and the text it must produce.
struct CasoDecodificar {
  std::string almacenado;
  std::string texto;
};

class DecodificarValorTest : public ::testing::TestWithParam<CasoDecodificar> {};

TEST_P(DecodificarValorTest, DecodesStoredValue) {
  EXPECT_EQ(DecodificarValor(GetParam().almacenado), GetParam().texto);
}

// Exactly 1000 characters, the length a value is cut to, so rows built from it land right on the
// limit.
const std::string kMilX(1000, 'x');

// Builds long non-ASCII input. With the two-byte "ñ", 1001 copies keep 999 after decoding, which
// shows the limit counts characters, not bytes.
std::string Repetir(std::string_view pieza, int veces) {
  std::string texto;
  for (int i = 0; i < veces; ++i) texto += pieza;
  return texto;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, DecodificarValorTest,
    ::testing::Values(
        CasoDecodificar{"hola|  mundo@", "hola\r\nmundo"},  // blanks after "|" go
        CasoDecodificar{"hola", "hol"},                     // no terminator: a real character is lost
        CasoDecodificar{"uno |dos@", "uno \r\ndos"},        // blanks before "|" stay
        CasoDecodificar{"a||b@", "a\r\n\r\nb"},             // "||" is an empty line
        CasoDecodificar{"fin @", "fin "}, CasoDecodificar{"@", ""}, CasoDecodificar{"", ""},
        CasoDecodificar{"a|@", "a\r\n"}, CasoDecodificar{"a|\t\x01 b@", "a\r\nb"},
        CasoDecodificar{"ca\xC3\xB1", "ca"},  // the whole "ñ" goes, never half of it
        CasoDecodificar{"a|" + kMilX + "yz@", "a\r\n" + kMilX.substr(1)},  // cut to 1000, then one dropped
        CasoDecodificar{"a|" + Repetir("ñ", 1001) + "@", "a\r\n" + Repetir("ñ", 999)},
        CasoDecodificar{"a|" + kMilX + "|b@", "a\r\n" + kMilX.substr(1)}));  // a break past the cut is lost

struct CasoCodificar {
  std::string texto;
  std::string almacenado;
};

class CodificarValorTest : public ::testing::TestWithParam<CasoCodificar> {};

TEST_P(CodificarValorTest, EncodesText) {
  EXPECT_EQ(CodificarValor(GetParam().texto), GetParam().almacenado);
}

// Encoding maps CRLF, a lone LF and a lone CR each to one "|" and always appends "@", so even
// empty text is stored as "@".
INSTANTIATE_TEST_SUITE_P(Tabla, CodificarValorTest,
                         ::testing::Values(CasoCodificar{"hola\r\nmundo", "hola|mundo@"},
                                           CasoCodificar{"a\nb\rc",
                                                         "a|b|c@"},  // no raw break reaches the file
                                           CasoCodificar{"a\r\n\r\nb", "a||b@"}, CasoCodificar{"", "@"},
                                           CasoCodificar{"fin ", "fin @"}));

// The test decodes first because built-in values are already in stored form. A mismatch prints the
// section name and key.
TEST(ValueCodecTest, EveryBuiltInTextSurvivesAWriteAndARead) {
  for (const SeccionIncorporada& seccion : SeccionesIncorporadas()) {
    for (const TextoIncorporado& incorporado : seccion.textos) {
      const std::string texto = DecodificarValor(incorporado.valor);
      EXPECT_EQ(DecodificarValor(CodificarValor(texto)), texto) << seccion.nombre << " " << incorporado.clave;
    }
  }
}

// The marker is matched as plain text, so "%d1" is replaced while "%d2" is left alone.
TEST(ReemplazarMarcadorTest, ReplacesEveryOccurrenceAsPlainText) {
  EXPECT_EQ(ReemplazarMarcador("puerto %d TCP, otra vez %d", "%d", "6500"), "puerto 6500 TCP, otra vez 6500");
  EXPECT_EQ(ReemplazarMarcador("saldo: %d1 |total: %d2", "%d1", "¤12"), "saldo: ¤12 |total: %d2");
  EXPECT_EQ(ReemplazarMarcador("nombre %d.", "%d", "%d%s"), "nombre %d%s.");  // the value is not rescanned
  EXPECT_EQ(ReemplazarMarcador("sin marcador", "%d", "1"), "sin marcador");
}

}  // namespace
}  // namespace vantrix::language

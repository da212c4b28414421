#include "chat/chat_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrix::chat {
namespace {

TEST(Emoticonos, EveryFormBecomesItsGlyph) {
  struct Caso {
    const char* escrito;
    const char* visto;
  };
  const Caso casos[] = {
      {":)", "®"},  {":(", "╣"},  {":|", "½"},  {":P", "¼"}, {":p", "¼"},  {":D", "«"},  {":d", "«"},
      {":O", "»"},  {":o", "»"},  {";)", "¬"},  {":S", "¨"}, {":s", "¨"},  {":$", "·"},  {"(Y)", "¢"},
      {"(y)", "¢"}, {"(N)", "¥"}, {"(n)", "¥"}, {"^)", "©"}, {"^o)", "©"}, {"^O)", "©"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(ReemplazarEmoticonos(caso.escrito), caso.visto) << caso.escrito;
}

TEST(Emoticonos, ReplacedEverywhereAndInTableOrder) {
  EXPECT_EQ(ReemplazarEmoticonos("hola :) que tal :) (y)"), "hola ® que tal ® ¢");
  // ":(" goes before "(Y)" is looked for, so the bracket is taken by the sad face.
  EXPECT_EQ(ReemplazarEmoticonos(":(Y)"), "╣Y)");
  EXPECT_EQ(ReemplazarEmoticonos("sin caras"), "sin caras");
}

TEST(PartirTexto, BreaksAtBlanksCutsLongWordsAndTrimsEachPiece) {
  struct Caso {
    std::string texto;
    int ancho;
    std::vector<std::string> piezas;
  };
  const Caso casos[] = {
      {"", 10, {}},
      {"   ", 10, {""}},
      {"abcdef", 6, {"abcdef"}},                                    // an exact fit is one piece
      {"abcdefg", 6, {"abcdef", "g"}},                              // one more character spills over
      {"abc   def", 4, {"abc", "def"}},                             // blanks at the cut vanish
      {"  abc", 10, {"abc"}},                                       // leading blanks of the first piece too
      {"ñañañaña", 3, {"ñañ", "aña", "ña"}},                        // two-byte letters count once
      {"®®®®", 2, {"®®", "®®"}},                                    // emoticon glyphs are one character
      {"€€€ ab", 3, {"€€€", "ab"}},                                 // three-byte characters
      {"palabralarguísima", 5, {"palab", "ralar", "guísi", "ma"}},  // long words are cut
      {"ab", 0, {"a", "b"}},
      {"hola que tal", 8, {"hola que", "tal"}},     // the blank right after the width is a break
      {"hola que tal", 6, {"hola", "que", "tal"}},  // words stay whole
      {"  holaquetal", 6, {"hola", "quetal"}},      // leading blanks are no place to break
      {"ab palabralarga", 6, {"ab", "palabr", "alarga"}},
      {"ñandú ñandú", 7, {"ñandú", "ñandú"}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(PartirTexto(caso.texto, caso.ancho), caso.piezas) << caso.texto;
}

TEST(LimpiarTexto, ControlCharactersAndBadBytesCannotReachThePanel) {
  EXPECT_EQ(LimpiarTexto("a\r\nb\tc\x1b"), "a  b c ");
  EXPECT_EQ(LimpiarTexto("ok \xC3"), "ok \xEF\xBF\xBD");  // a cut-off sequence shows as U+FFFD
  EXPECT_EQ(LimpiarTexto("ñ ® ╣"), "ñ ® ╣");
}

TEST(EsAutorSistema, CpuAndErrorInAnyCase) {
  for (const char* autor : {"CPU", "cpu", " Cpu ", "ERROR", "error"})
    EXPECT_TRUE(EsAutorSistema(autor)) << autor;
  for (const char* autor : {"CPU2", "", "ERRORES", "Juan"}) EXPECT_FALSE(EsAutorSistema(autor)) << autor;
}

}  // namespace
}  // namespace vantrix::chat

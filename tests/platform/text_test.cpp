/*
 * Tests the text helpers with fixed inputs and expected outputs. They cover UTF-8 validity,
 * decoding with one replacement character per bad byte and encoding back, conversion to and from
 * Windows-1252 including a round trip of every byte, Latin-1 aware casing and case-insensitive
 * comparison, and trimming of blanks.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace vantrix::platform {
namespace {

TEST(TextTest, Utf8ValidityRejectsMalformedSequences) {
  struct Case {
    std::string_view bytes;
    bool valid;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xC2\xA9 \xC2\xAE \xC2\xBF", true},  // the bitmap alphabets' non-ASCII letters
      {"\xF0\x9F\x98\x80", true},
      {"\xF1", false},              // cut short
      {"\xC0\xAF", false},          // overlong "/"
      {"\xE0\x80\xAF", false},      // overlong "/"
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\x80", false},              // lone continuation
      {"Ni\xF1o", false},           // Windows-1252
  };
  // The bytes are streamed into the failure message so a failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextTest, CodePointIterationReplacesBadBytesOneByOne) {
  EXPECT_EQ(decodeUtf8("a\xC2\xA9\xE2\x82\xAC"), U"a©€");
  // Two bytes that start a three-byte sequence but are cut off by "z" each become one replacement
  // character, and decoding resumes at "z".
  EXPECT_EQ(decodeUtf8("a\xE2\x82z"),
            (std::u32string{U'a', kReplacementCharacter, kReplacementCharacter, U'z'}));
  EXPECT_EQ(encodeUtf8(U"¿©®€😀"), "¿©®€😀");
}

TEST(TextTest, Windows1252ConvertsBothWays) {
  EXPECT_EQ(windows1252ToUtf8("Ni\xF1o \x80 \x9F \x81"), "Niño € Ÿ \xC2\x81");
  EXPECT_EQ(utf8ToWindows1252("Niño € Ÿ"), "Ni\xF1o \x80 \x9F");
  EXPECT_EQ(utf8ToWindows1252("日本"), std::nullopt);
  EXPECT_TRUE(representableInWindows1252("Œuvre"));
  EXPECT_FALSE(representableInWindows1252("Ω"));
  // Each of the 256 single bytes must survive conversion to UTF-8 and back, including bytes the
  // first expectation carries through as two-byte sequences.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string single(1, static_cast<char>(byte));
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(single)), single) << byte;
  }
}

TEST(TextTest, CasingCoversLatin1AndIgnoresTheLocale) {
  // Letters with a case partner in the tested range change, while ß, ÷ and × stay as they are.
  EXPECT_EQ(toUpper("año ñandú çé ÿ œ š ß ÷"), "AÑO ÑANDÚ ÇÉ Ÿ Œ Š ß ÷");
  EXPECT_EQ(toLower("ÀÉÎÕÜ Ž × I"), "àéîõü ž × i");
  EXPECT_TRUE(equalsIgnoreCase("Año", "AÑO"));
  EXPECT_FALSE(equalsIgnoreCase("Ano", "Año"));
  EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));
  EXPECT_TRUE(equalsIgnoreCase("TeclaArriba", "teclaARRIBA"));
  EXPECT_TRUE(equalsIgnoreCase("Fondo_\u0178", "FONDO_\u00FF"));  // leaves ASCII midway
  EXPECT_FALSE(equalsIgnoreCase("Fondo1", "Fondo2"));
  EXPECT_LT(compareIgnoreCase("alpha", "BETA"), 0);
  // When one string is a prefix of the other, the longer one sorts after it whatever the case.
  EXPECT_GT(compareIgnoreCase("abcd", "ABC"), 0);
}

TEST(TextTest, TrimRemovesBlanksOnly) {
  // Space, tab, CR, LF, VT and FF are removed only at the ends, and the space inside the value
  // stays.
  EXPECT_EQ(trim(" \t\r\n value x \v\f"), "value x");
  EXPECT_EQ(trim("   "), "");
}

}  // namespace
}  // namespace vantrix::platform

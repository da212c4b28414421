#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text helpers shared by every file format and by the drawing code. Strings are UTF-8 inside the
// program; files written on Windows may hold Windows-1252 bytes, so both encodings are handled here.
// Casing covers ASCII, Latin-1 and the few other letters of Windows-1252, the same whatever the locale.
namespace vantrix::platform {

// The code point given for bytes that are not valid UTF-8.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Reads the code point at `position` and moves past it. An invalid sequence gives
// kReplacementCharacter and moves one byte. Returns false at the end of the text.
bool nextCodePoint(std::string_view utf8, std::size_t& position, char32_t& codePoint);
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

// Every byte has a meaning; the five bytes Windows leaves undefined map to the C1 code point of the
// same value, as Windows itself decodes them.
std::string windows1252ToUtf8(std::string_view bytes);
// Nothing when some code point has no Windows-1252 byte.
std::optional<std::string> utf8ToWindows1252(std::string_view utf8);
bool representableInWindows1252(std::string_view utf8);

char32_t toUpper(char32_t codePoint);
char32_t toLower(char32_t codePoint);
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);

// Compares code point by code point after folding case: <0, 0 or >0.
int compareIgnoreCase(std::string_view a, std::string_view b);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Without leading and trailing blanks (space, tab, CR, LF, vertical tab, form feed).
std::string_view trim(std::string_view text);

}  // namespace vantrix::platform

/*
 * Converts text between UTF-8, code points and Windows-1252, and changes or ignores case over
 * ASCII, Latin-1 and the extra Windows-1252 letters. decodeSequence is the one strict decoder.
 * isValidUtf8 stops at its first failure. nextCodePoint turns each failure into a replacement
 * character and a one-byte step, and every other UTF-8 reader here loops over it. appendUtf8 is
 * the one encoder.
 */
#include "platform/text.h"

#include <algorithm>
#include <array>

namespace vantrix::platform {
namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Upper/lower pairs outside Latin-1 that Windows-1252 can hold.
struct CasePair {
  char32_t upper;
  char32_t lower;
};
constexpr std::array<CasePair, 4> kExtraCasePairs = {{
    {0x0160, 0x0161},  // S caron
    {0x0152, 0x0153},  // OE ligature
    {0x017D, 0x017E},  // Z caron
    {0x0178, 0x00FF},  // Y diaeresis
}};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

unsigned char asciiLower(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Length and payload bits of a lead byte; 0 when the byte cannot start a sequence.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start an overlong two-byte form; above 0xF4
  // every sequence would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one well-formed sequence, or nothing.
std::optional<char32_t> decodeSequence(std::string_view text, std::size_t position, int& length) {
  const auto lead = static_cast<unsigned char>(text[position]);
  length = sequenceLength(lead);
  // A sequence cut off by the end of the text fails here.
  if (length == 0 || position + length > text.size()) return std::nullopt;
  if (length == 1) return lead;
  // 0x7F >> length keeps the lead's payload bits: 5 for two bytes, 4 for three, 3 for four. For C3
  // A9, 0xC3 & 0x1F = 0x03, and (0x03 << 6) | 0x29 gives U+00E9.
  char32_t codePoint = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[position + i]);
    if (!isContinuation(byte)) return std::nullopt;
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  constexpr std::array<char32_t, 5> kSmallestForLength = {0, 0, 0x80, 0x800, 0x10000};
  // Lead bytes E0 and F0 can still start overlong forms, so the value is checked against the least
  // that needs this length: E0 80 80 decodes to 0 and is rejected.
  if (codePoint < kSmallestForLength[length]) return std::nullopt;  // overlong
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return std::nullopt;
  return codePoint;
}

std::optional<unsigned char> windows1252Byte(char32_t codePoint) {
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point; anything else must be found
  // in the 32-entry table, where a match at index i is byte 0x80 + i.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
    if (kWindows1252High[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// Decodes with nextCodePoint, transforms and re-encodes each code point, so invalid bytes come out
// as U+FFFD even when the transform leaves them alone.
template <typename Transform>
std::string mapCodePoints(std::string_view utf8, Transform transform) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  char32_t codePoint = 0;
  while (nextCodePoint(utf8, position, codePoint)) appendUtf8(out, transform(codePoint));
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  std::size_t position = 0;
  while (position < bytes.size()) {
    int length = 0;
    if (!decodeSequence(bytes, position, length)) return false;
    position += length;
  }
  return true;
}

bool nextCodePoint(std::string_view utf8, std::size_t& position, char32_t& codePoint) {
  if (position >= utf8.size()) return false;
  int length = 0;
  if (auto decoded = decodeSequence(utf8, position, length)) {
    codePoint = *decoded;
    position += length;
  } else {
    codePoint = kReplacementCharacter;
    // Stepping one byte lets the next byte be tried as a lead: for C3 41, C3 fails because 41 is
    // not a continuation, giving U+FFFD, then 41 decodes as 'A'.
    ++position;
  }
  return true;
}

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  std::size_t position = 0;
  char32_t codePoint = 0;
  while (nextCodePoint(utf8, position, codePoint)) out.push_back(codePoint);
  return out;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t codePoint : codePoints) appendUtf8(out, codePoint);
  return out;
}

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Bytes from 0x80 up grow to two or three bytes, so a quarter more is reserved as an estimate;
  // the string still grows past it when needed.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x80..0x9F go through the table; every other byte is its own Latin-1 code point.
    appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char32_t{byte});
  }
  return out;
}

std::optional<std::string> utf8ToWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t position = 0;
  char32_t codePoint = 0;
  while (nextCodePoint(utf8, position, codePoint)) {
    const auto byte = windows1252Byte(codePoint);
    if (!byte) return std::nullopt;
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

bool representableInWindows1252(std::string_view utf8) { return utf8ToWindows1252(utf8).has_value(); }

char32_t toUpper(char32_t codePoint) {
  if (codePoint >= U'a' && codePoint <= U'z') return codePoint - 0x20;
  // Latin-1 lower-case letters sit 0x20 above their capitals; 0xF7 is the division sign, and 0xDF
  // and 0xFF lie outside the range, so 0xDF stays as it is and 0xFF goes through the pair table.
  if (codePoint >= 0xE0 && codePoint <= 0xFE && codePoint != 0xF7) return codePoint - 0x20;
  for (const CasePair& pair : kExtraCasePairs) {
    if (pair.lower == codePoint) return pair.upper;
  }
  return codePoint;
}

char32_t toLower(char32_t codePoint) {
  if (codePoint >= U'A' && codePoint <= U'Z') return codePoint + 0x20;
  if (codePoint >= 0xC0 && codePoint <= 0xDE && codePoint != 0xD7) return codePoint + 0x20;
  for (const CasePair& pair : kExtraCasePairs) {
    if (pair.upper == codePoint) return pair.lower;
  }
  return codePoint;
}

std::string toUpper(std::string_view utf8) {
  return mapCodePoints(utf8, [](char32_t c) { return toUpper(c); });
}

std::string toLower(std::string_view utf8) {
  return mapCodePoints(utf8, [](char32_t c) { return toLower(c); });
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t positionA = 0;
  std::size_t positionB = 0;
  char32_t codeA = 0;
  char32_t codeB = 0;
  while (true) {
    const bool moreA = nextCodePoint(a, positionA, codeA);
    const bool moreB = nextCodePoint(b, positionB, codeB);
    // When either text ends, the result depends only on which one has more left: "ab" against
    // "abc" gives 0 - 1 = -1, and two ends at once give 0.
    if (!moreA || !moreB) return static_cast<int>(moreA) - static_cast<int>(moreB);
    const char32_t foldedA = toLower(codeA);
    const char32_t foldedB = toLower(codeB);
    if (foldedA != foldedB) return foldedA < foldedB ? -1 : 1;
  }
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a == b) return true;  // the usual case of a lookup, without decoding
  // Keys and section names are nearly always ASCII: compare bytes until either text leaves ASCII,
  // and decode only from there on. An ASCII byte is always a whole character, so the rest can be
  // compared on its own.
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (; i < common; ++i) {
    const auto byteA = static_cast<unsigned char>(a[i]);
    const auto byteB = static_cast<unsigned char>(b[i]);
    if (byteA >= 0x80 || byteB >= 0x80) break;
    if (asciiLower(byteA) != asciiLower(byteB)) return false;
  }
  // If one text ran out inside the ASCII part, they are equal only when both ran out together:
  // "Key" against "KEYS" stops at i = 3 and fails on length.
  if (i == a.size() || i == b.size()) return a.size() == b.size();
  // For "NAÏVE" against "naïve", the loop stops at i = 2 and the rest compares equal because
  // toLower maps U+00CF to U+00EF.
  return compareIgnoreCase(a.substr(i), b.substr(i)) == 0;
}

// Only the six ASCII blanks are removed; a text of blanks alone becomes an empty view.
std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace vantrix::platform

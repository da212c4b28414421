/*
 * Converts UTF-8 text to Windows-1252 one code point at a time and gives nothing for the whole
 * text at the first sequence it cannot decode or character it cannot map. NextCodePoint decodes
 * one sequence and advances the shared position. Windows1252Byte maps that code point to a single
 * byte: directly for the ranges the code page shares with Latin-1, and through the table for 0x80
 * to 0x9F.
 */
#include "shell/util/text_encoding.h"

#include <array>

namespace vantrix::shell {

namespace {

// Code points of the bytes 0x80..0x9F; zero marks the five bytes the code page leaves undefined.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> Windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  // A code point found at index i becomes byte 0x80 + i, so the table's first entry, 0x20AC, gives
  // 0x80; the zero entries can never match, because a zero code point is caught by the first test.
  for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
    if (kHighControlRange[i] != 0 && kHighControlRange[i] == code) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence at `pos` and moves past it; nothing on a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int continuation = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    code = lead;
  } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
    // Leads 0xC0 and 0xC1 never reach this branch, since they could only start an over-long
    // two-byte form.
    continuation = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
    continuation = 3;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A lead that needs n continuation bytes fails unless more than n bytes remain from pos, so a
  // sequence cut short at the end of the text fails instead of being read past the end.
  if (text.size() - pos <= static_cast<std::size_t>(continuation) && continuation > 0) return std::nullopt;
  for (int i = 1; i <= continuation; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  pos += continuation + 1;
  return code;
}

}  // namespace

std::optional<std::string> CodificarWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto code = NextCodePoint(utf8, pos);
    if (!code) return std::nullopt;
    const auto byte = Windows1252Byte(*code);
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
}

}  // namespace vantrix::shell

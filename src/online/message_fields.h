#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The fields game messages share: stage positions, points, time spans and texts. Pure functions; every
// decoder accepts any bytes.
namespace vantrix::online {

// Reals become integers by rounding to the nearest, halves to even.
std::int64_t RoundHalfEven(double value);

// A stage coordinate travels as the pair of round(c) + 500, negatives as 0: -500..61999.
inline constexpr int kPositionOffset = 500;
std::string EncodeCoordinate(double coordinate);  // two bytes, low then high
double DecodeCoordinate(std::uint8_t low, std::uint8_t high);

// Points travel as the pair of points / 100, rounded half to even, 0..62499.
std::string EncodePoints(std::int64_t points);
std::int64_t DecodePoints(std::uint8_t low, std::uint8_t high);

// `CodificarTiempo`: 128 + minutes (+ 64 with 500 ms or more, then taken off), 128 + seconds (+ 64
// with 250 ms or more, then taken off), then the remaining 0..249 ms coded. The first two bytes are
// raw (they reach 250 and 251, which the byte code would read as 0 and 9). A negative span travels as
// 0; an hour or more as 59:59.999.
inline constexpr int kTimeSpanBytes = 3;
inline constexpr std::int64_t kLongestTimeSpan = 59 * 60000 + 59 * 1000 + 999;
std::string CodificarTiempo(std::int64_t milliseconds);
// `DecodificarTiempo`, from the three bytes at the start of `bytes` (which must hold three).
std::int64_t DecodificarTiempo(std::string_view bytes);

// Text fields are UTF-8 here and Windows-1252 on the wire. A field never holds a control character
// nor the separators "/", "$" and "~", and is cut to `maxCharacters` characters.
inline constexpr std::size_t kMaxNameLength = 15;   // the engine cuts peer names at 15 too
inline constexpr std::size_t kMaxFieldLength = 64;  // skins, addresses, stage identifiers
std::string CleanField(std::string_view utf8, std::size_t maxCharacters);
// Chat lines keep "/" (private lines start with it) and "~"; they lose every "$", so that no text can
// end its message early or late. At most kMaxChatLength characters.
inline constexpr std::size_t kMaxChatLength = 200;
std::string CleanChat(std::string_view utf8);
// Wire bytes of a field, cleaned; and a field read from the wire, cleaned the same way.
std::string FieldToWire(std::string_view utf8, std::size_t maxCharacters);
std::string FieldFromWire(std::string_view wire, std::size_t maxCharacters);

// Stage identifiers are catalogue folder names: letters, digits, "_", "-" and "." (not first),
// 1..kMaxFieldLength characters. Anything else is refused before any use.
bool IsStageIdentifier(std::string_view identifier);

}  // namespace vantrix::online

/*
 * Encodes and decodes the fields that messages share: rounding, coordinates and points as byte
 * pairs through EncodePair and DecodePair, the three-byte time span, and text cleaning. Text
 * fields pass through Filter, which walks the UTF-8 code points, drops control characters and
 * whatever its predicate refuses, and stops at the character limit. The wire conversions clean on
 * both sides, so a field read back from the wire is cleaned exactly as it was when built.
 */
#include "online/message_fields.h"

#include <algorithm>
#include <cmath>

#include "online/frame_codec.h"
#include "online/wire_text.h"
#include "platform/text.h"

namespace vantrix::online {

namespace {

constexpr int kLargestPair = 62499;
constexpr int kRawBase = 128;
constexpr int kHalfMark = 64;

// C0 controls, DEL and the C1 range 0x80 to 0x9F.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Keeps the characters `keep` allows, at most `maxCharacters` of them.
template <typename Keep>
std::string Filter(std::string_view utf8, std::size_t maxCharacters, Keep keep) {
  std::string kept;
  std::size_t count = 0;
  std::size_t position = 0;
  char32_t c = 0;
  while (count < maxCharacters && platform::nextCodePoint(utf8, position, c)) {
    // Refused characters do not count toward maxCharacters, so the limit applies only to kept
    // characters.
    if (IsControl(c) || !keep(c)) continue;
    platform::appendUtf8(kept, c);
    ++count;
  }
  return kept;
}

}  // namespace

std::int64_t RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  // Non-finite values have already returned 0; clamping keeps the cast below within int64 range.
  const double clamped = std::clamp(value, -9.0e18, 9.0e18);
  const double floor = std::floor(clamped);
  const double rest = clamped - floor;
  auto whole = static_cast<std::int64_t>(floor);
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3 with rest
  // 0.5, and -3 is odd, so it gives -2.
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

std::string EncodeCoordinate(double coordinate) {
  const std::int64_t shifted = RoundHalfEven(coordinate) + kPositionOffset;
  // Example: -3.5 rounds to -4 and shifts to 496; -600 shifts to -100 and is clamped to 0, the
  // lowest pair.
  return EncodePair(static_cast<int>(std::clamp<std::int64_t>(shifted, 0, kLargestPair)));
}

double DecodeCoordinate(std::uint8_t low, std::uint8_t high) { return DecodePair(low, high) - kPositionOffset; }

std::string EncodePoints(std::int64_t points) {
  const std::int64_t positive = std::max<std::int64_t>(points, 0);
  std::int64_t hundreds = positive / 100;
  const std::int64_t rest = positive % 100;
  // Example: 1250 gives 12 hundreds with rest 50, and 12 is even, so it stays 12; 1350 gives 13,
  // which is odd, so 14, and decoding that gives 1400.
  if (rest > 50 || (rest == 50 && hundreds % 2 != 0)) ++hundreds;
  return EncodePair(static_cast<int>(std::min<std::int64_t>(hundreds, kLargestPair)));
}

std::int64_t DecodePoints(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::int64_t>(DecodePair(low, high)) * 100;
}

std::string CodificarTiempo(std::int64_t milliseconds) {
  const std::int64_t span = std::clamp<std::int64_t>(milliseconds, 0, kLongestTimeSpan);
  int minutes = static_cast<int>(span / 60000);
  int seconds = static_cast<int>(span / 1000 % 60);
  int rest = static_cast<int>(span % 1000);
  // Example: 61750 ms is 1 minute, 1 second and 750 ms. The first byte is 128+1+64, leaving 250;
  // the second is 128+1+64, leaving 0; the third codes 0.
  int first = kRawBase + minutes;
  if (rest >= 500) {
    first += kHalfMark;
    rest -= 500;
  }
  int second = kRawBase + seconds;
  if (rest >= 250) {
    second += kHalfMark;
    rest -= 250;
  }
  std::string bytes;
  bytes.push_back(static_cast<char>(first));
  bytes.push_back(static_cast<char>(second));
  bytes.push_back(static_cast<char>(CodificarByte(rest)));
  return bytes;
}

std::int64_t DecodificarTiempo(std::string_view bytes) {
  std::int64_t milliseconds = 0;
  // One raw byte: its count (clamped to 0..59) and whether it carries the extra part.
  auto raw = [&milliseconds](char byte, int extra) {
    // A byte below 128 gives a negative count, which the clamp below turns into 0.
    int value = static_cast<std::uint8_t>(byte) - kRawBase;
    if (value >= kHalfMark) {
      milliseconds += extra;
      value -= kHalfMark;
    }
    return std::clamp(value, 0, 59);
  };
  const int minutes = raw(bytes[0], 500);
  const int seconds = raw(bytes[1], 250);
  milliseconds += DecodificarByte(static_cast<std::uint8_t>(bytes[2]));
  return minutes * 60000LL + seconds * 1000LL + milliseconds;
}

std::string CleanField(std::string_view utf8, std::size_t maxCharacters) {
  return Filter(utf8, maxCharacters, [](char32_t c) { return c != U'/' && c != U'$' && c != U'~'; });
}

std::string CleanChat(std::string_view utf8) {
  return Filter(utf8, kMaxChatLength, [](char32_t c) { return c != U'$'; });
}

std::string FieldToWire(std::string_view utf8, std::size_t maxCharacters) {
  return ToWireText(CleanField(utf8, maxCharacters));
}

std::string FieldFromWire(std::string_view wire, std::size_t maxCharacters) {
  return CleanField(FromWireText(wire), maxCharacters);
}

bool IsStageIdentifier(std::string_view identifier) {
  // Refusing a leading "." also excludes "." and "..".
  if (identifier.empty() || identifier.size() > kMaxFieldLength || identifier.front() == '.') return false;
  return std::all_of(identifier.begin(), identifier.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

}  // namespace vantrix::online

/*
 * Implements the shared byte forms: a one-byte code that keeps reserved values off the wire,
 * two-byte pairs built from it, length-prefixed TCP frames, and NUL-terminated datagrams led by a
 * sequence byte that wraps at 250.
 */
#include "online/frame_codec.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace vantrix::online {

namespace {

// Values a NUL-terminated string or a text line cannot carry, and the byte each travels as.
constexpr std::uint8_t kReserved[] = {0, 9, 10, 13, 30, 31};
constexpr std::uint8_t kFirstStandIn = 250;

}  // namespace

std::uint8_t CodificarByte(int valor) {
  // Widened before abs so the smallest int cannot overflow. Reserved value i travels as 250 + i,
  // so 10, the third entry, becomes 252.
  const int clamped = std::min(std::abs(static_cast<long long>(valor)), 249LL);
  for (std::uint8_t i = 0; i < std::size(kReserved); ++i) {
    if (clamped == kReserved[i]) return static_cast<std::uint8_t>(kFirstStandIn + i);
  }
  return static_cast<std::uint8_t>(clamped);
}

int DecodificarByte(std::uint8_t byte) {
  if (byte >= kFirstStandIn) return kReserved[byte - kFirstStandIn];
  return byte;
}

std::string EncodePair(int value) {
  // Negatives become 0, and the largest value carried is 249 * 250 + 249 = 62499. For example,
  // 1000 gives low 0, sent as 250, and high 4.
  const int positive = std::max(value, 0);
  std::string pair(2, '\0');
  pair[0] = static_cast<char>(CodificarByte(positive % 250));
  pair[1] = static_cast<char>(CodificarByte(std::min(positive / 250, 249)));
  return pair;
}

int DecodePair(std::uint8_t low, std::uint8_t high) {
  return DecodificarByte(low) + DecodificarByte(high) * 250;
}

std::optional<std::string> EncodeTcpFrame(std::string_view frame) {
  if (frame.empty() || frame.size() > static_cast<std::size_t>(kMaxFrameLength)) return std::nullopt;
  std::string wire = EncodePair(static_cast<int>(frame.size()));
  wire.append(frame);
  return wire;
}

std::string EncodeDatagram(int sequence, std::string_view frame) {
  std::string packet(1, static_cast<char>(CodificarByte(sequence)));
  packet.append(frame);
  // The NUL lets the receiver cut the frame with UpToNul.
  packet.push_back('\0');
  return packet;
}

std::optional<Datagram> DecodeDatagram(std::string_view packet) {
  if (packet.size() < 2) return std::nullopt;
  const std::string_view frame = UpToNul(packet.substr(1));
  if (frame.empty()) return std::nullopt;
  return Datagram{DecodificarByte(static_cast<std::uint8_t>(packet[0])), std::string(frame)};
}

int NextSequence(int last) { return (last + 1) % kSequenceModulo; }

// Equal numbers are a duplicate and are refused. A drop of more than 200 counts as a wrap: last
// 245 with received 3 is taken, but last 5 with received 3 is not.
bool AcceptSequence(int last, int received) { return last < received || last - received > 200; }

std::string_view UpToNul(std::string_view frame) {
  const std::size_t nul = frame.find('\0');
  return nul == std::string_view::npos ? frame : frame.substr(0, nul);
}

}  // namespace vantrix::online

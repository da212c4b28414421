#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The byte-level forms every peer shares: the one-byte number code (`CodificarByte`), pairs, the
// length-prefixed TCP frame and the sequenced UDP datagram. Pure functions, so that another peer can
// be checked against them byte for byte.
namespace vantrix::online {

inline constexpr int kMaxFrameLength = 62498;  // a TCP frame of 62499 bytes or more is never sent
inline constexpr int kPacketSize = 62500;      // the largest datagram and socket read
inline constexpr int kDefaultPort = 6500;
inline constexpr int kSequenceModulo = 250;

// |valor| clamped to 249; the six values a text line cannot carry (0, 9, 10, 13, 30, 31) are sent as
// 250..255.
std::uint8_t CodificarByte(int valor);
// Always 0..249.
int DecodificarByte(std::uint8_t byte);
// Two coded bytes: value mod 250, then value div 250 (the high byte saturates at 249).
std::string EncodePair(int value);
int DecodePair(std::uint8_t low, std::uint8_t high);

// Prefix and frame, or nothing when the frame is empty or longer than kMaxFrameLength.
std::optional<std::string> EncodeTcpFrame(std::string_view frame);

// A datagram is the coded sequence number, the frame and one NUL.
std::string EncodeDatagram(int sequence, std::string_view frame);
struct Datagram {
  int sequence = 0;
  std::string frame;
};
// Nothing for a packet without a frame (only a sequence byte, or a NUL right after it).
std::optional<Datagram> DecodeDatagram(std::string_view packet);
// The sender's next number: advanced before use, modulo 250, so the first is 1 and 0 follows 249.
int NextSequence(int last);
// A datagram is taken when it is newer than the last one taken, allowing for the wrap at 250.
bool AcceptSequence(int last, int received);

// Frames travel as NUL-terminated strings: whatever follows a NUL is not part of the frame.
std::string_view UpToNul(std::string_view frame);

}  // namespace vantrix::online

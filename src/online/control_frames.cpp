/*
 * Builds and parses the small control frames. The first byte holds the kind through CodificarByte,
 * followed by fields coded the same way, wire text, '1'/'0' flags or seven port digits. Parsers
 * check the kind and a minimum length, and on short or odd input return nothing, an empty list or
 * the default port. Port and reserve frames share the Port kind and differ only in what follows
 * the digits.
 */
#include "online/control_frames.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "online/frame_codec.h"
#include "online/wire_text.h"

namespace vantrix::online {

namespace {

constexpr std::size_t kPortDigits = 7;
constexpr char kListSeparator = '~';

char Coded(int value) { return static_cast<char>(CodificarByte(value)); }
// Reads one coded byte; callers check the length through Is first.
int Field(std::string_view frame, std::size_t index) {
  return DecodificarByte(static_cast<std::uint8_t>(frame[index]));
}
std::string Start(FrameKind kind) { return std::string(1, Coded(static_cast<int>(kind))); }
bool Is(std::string_view frame, FrameKind kind, std::size_t minimum) {
  return frame.size() >= minimum && KindOf(frame) == static_cast<int>(kind);
}
std::optional<bool> Flag(char c) {
  if (c == '1') return true;
  if (c == '0') return false;
  return std::nullopt;
}
std::string PortDigits(int port) {
  char digits[16];
  // Pads the port to seven digits, so 80 becomes "0000080"; the clamp keeps any value within seven
  // digits.
  std::snprintf(digits, sizeof digits, "%07d", std::clamp(port, 0, 9999999));
  return digits;
}

}  // namespace

int KindOf(std::string_view frame) {
  // An empty frame gives 0 instead of reading past its end.
  return frame.empty() ? 0 : DecodificarByte(static_cast<std::uint8_t>(frame[0]));
}

std::string BuildHello(const HelloFrame& hello) {
  return Start(FrameKind::Hello) + Coded(hello.id) + Coded(hello.serverId) + hello.codigo;
}

std::optional<HelloFrame> ParseHello(std::string_view frame) {
  if (!Is(frame, FrameKind::Hello, 4)) return std::nullopt;
  // With a minimum length of 4, the address code after the id and the server id has at least one
  // byte.
  return HelloFrame{Field(frame, 1), Field(frame, 2), std::string(frame.substr(3))};
}

std::string BuildLeave(int id) { return Start(FrameKind::Leave) + Coded(id); }

std::optional<int> ParseLeave(std::string_view frame) {
  if (!Is(frame, FrameKind::Leave, 2)) return std::nullopt;
  return Field(frame, 1);
}

std::string BuildKeepAlive() { return Start(FrameKind::KeepAlive) + '*'; }
std::string BuildPing() { return Start(FrameKind::Ping) + '*'; }

std::string BuildUdpHello(const UdpHelloFrame& hello) {
  return Start(FrameKind::UdpHello) + Coded(hello.id) + (hello.on ? '1' : '0');
}

std::optional<UdpHelloFrame> ParseUdpHello(std::string_view frame) {
  if (!Is(frame, FrameKind::UdpHello, 3)) return std::nullopt;
  const std::optional<bool> on = Flag(frame[2]);
  if (!on) return std::nullopt;
  return UdpHelloFrame{Field(frame, 1), *on};
}

std::string BuildPeerList(const std::vector<PeerEntry>& peers) {
  std::string frame = Start(FrameKind::PeerList);
  for (std::size_t i = 0; i < peers.size(); ++i) {
    if (i > 0) frame.push_back(kListSeparator);
    frame.push_back(Coded(peers[i].id));
    frame += ToWireText(peers[i].nombre);
  }
  return frame;
}

std::vector<PeerEntry> ParsePeerList(std::string_view frame, int maxId) {
  std::vector<PeerEntry> peers;
  if (!Is(frame, FrameKind::PeerList, 2)) return peers;
  std::string_view rest = frame.substr(1);
  while (!rest.empty()) {
    // On the last entry `find` returns npos, and `min` turns that into the end of the entry.
    const std::size_t end = std::min(rest.find(kListSeparator), rest.size());
    const std::string_view entry = rest.substr(0, end);
    rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
    // Empty entries, from "~~" or a trailing "~", are skipped.
    if (entry.empty()) continue;
    const int id = Field(entry, 0);
    const bool known = std::any_of(peers.begin(), peers.end(), [id](const PeerEntry& p) { return p.id == id; });
    // Ids outside 1..maxId and repeated ids are dropped, so the first entry with a given id wins.
    if (id >= 1 && id <= maxId && !known) peers.push_back({id, FromWireText(entry.substr(1))});
  }
  return peers;
}

int ParsePortDigits(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of(' ');
  // Blanks around the digits are allowed and "0000080" reads as 80. Anything that is not a whole
  // number from 1 to 65535, such as "0000000" or "70000", gives kDefaultPort.
  if (first == std::string_view::npos) return kDefaultPort;
  digits = digits.substr(first, digits.find_last_not_of(' ') - first + 1);
  int port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (error != std::errc{} || end != digits.data() + digits.size() || port < 1 || port > 65535) {
    return kDefaultPort;
  }
  return port;
}

std::string BuildPort(const PortFrame& port) {
  return Start(FrameKind::Port) + Coded(port.id) + PortDigits(port.puerto) + (port.puedoSerServidor ? 'S' : 'N');
}

std::optional<PortFrame> ParsePort(std::string_view frame) {
  if (!Is(frame, FrameKind::Port, 2 + kPortDigits)) return std::nullopt;
  // A frame that ends right after the digits is accepted and reads as 'N'.
  const bool puede = frame.size() > 2 + kPortDigits && frame[2 + kPortDigits] == 'S';
  return PortFrame{Field(frame, 1), ParsePortDigits(frame.substr(2, kPortDigits)), puede};
}

std::string BuildReserve(const ReserveFrame& reserve) {
  // Uses the same kind as BuildPort, with the ip in place of the 'S'/'N' flag, so the frame itself
  // does not say which of ParsePort and ParseReserve it was meant for.
  return Start(FrameKind::Port) + Coded(reserve.id) + PortDigits(reserve.puerto) + reserve.ip;
}

std::optional<ReserveFrame> ParseReserve(std::string_view frame) {
  if (!Is(frame, FrameKind::Port, 2 + kPortDigits)) return std::nullopt;
  return ReserveFrame{Field(frame, 1), ParsePortDigits(frame.substr(2, kPortDigits)),
                      std::string(frame.substr(2 + kPortDigits))};
}

std::string BuildUdpPermission(bool allowed) { return Start(FrameKind::UdpPermission) + (allowed ? '1' : '0'); }

std::optional<bool> ParseUdpPermission(std::string_view frame) {
  if (!Is(frame, FrameKind::UdpPermission, 2)) return std::nullopt;
  return Flag(frame[1]);
}

std::string BuildBatch(int age, std::string_view messages) {
  return Start(FrameKind::Batch) + Coded(std::clamp(age, 1, 249)) + std::string(messages);
}

std::optional<BatchFrame> ParseBatch(std::string_view frame) {
  if (!Is(frame, FrameKind::Batch, 1)) return std::nullopt;
  // A frame with only its kind byte gives a default BatchFrame rather than nothing.
  if (frame.size() < 2) return BatchFrame{};
  // A decoded age below 1 is raised to 1, the lower bound BuildBatch writes.
  return BatchFrame{std::max(Field(frame, 1), 1), frame.substr(2)};
}

}  // namespace vantrix::online

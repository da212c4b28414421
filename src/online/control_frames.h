#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The engine's own frames, kinds 241 to 249 (game messages are 1 to 240). Builders give the bytes a
// peer sends; parsers check every length first and give nothing for a frame too short for its fields.
namespace vantrix::online {

enum class FrameKind : int {
  Hello = 241,
  Leave = 242,
  KeepAlive = 243,
  UdpHello = 244,
  PeerList = 245,
  Port = 246,
  Ping = 247,
  UdpPermission = 248,
  Batch = 249,
};
inline constexpr int kLastGameMessage = 240;

// The decoded first byte; 0 for an empty frame.
int KindOf(std::string_view frame);

struct HelloFrame {
  int id = 0;
  int serverId = 0;
  std::string codigo;
};
std::string BuildHello(const HelloFrame& hello);
std::optional<HelloFrame> ParseHello(std::string_view frame);

std::string BuildLeave(int id);
std::optional<int> ParseLeave(std::string_view frame);

std::string BuildKeepAlive();
std::string BuildPing();

struct UdpHelloFrame {
  int id = 0;
  bool on = false;
};
std::string BuildUdpHello(const UdpHelloFrame& hello);
std::optional<UdpHelloFrame> ParseUdpHello(std::string_view frame);

// Entries of the peer list: names are UTF-8 here and Windows-1252 on the wire.
struct PeerEntry {
  int id = 0;
  std::string nombre;
  bool operator==(const PeerEntry&) const = default;
};
std::string BuildPeerList(const std::vector<PeerEntry>& peers);
// Entries with an ID outside 1..maxId are left out.
std::vector<PeerEntry> ParsePeerList(std::string_view frame, int maxId);

// Port numbers outside 1..65535, or unreadable, are read as the default port.
int ParsePortDigits(std::string_view digits);

// Client to server: its listening port and whether it can be the server.
struct PortFrame {
  int id = 0;
  int puerto = 0;
  bool puedoSerServidor = false;
};
std::string BuildPort(const PortFrame& port);
std::optional<PortFrame> ParsePort(std::string_view frame);

// Server to clients: the reserve server (ID 0 and an empty address when there is none).
struct ReserveFrame {
  int id = 0;
  int puerto = 0;
  std::string ip;
};
std::string BuildReserve(const ReserveFrame& reserve);
std::optional<ReserveFrame> ParseReserve(std::string_view frame);

std::string BuildUdpPermission(bool allowed);
std::optional<bool> ParseUdpPermission(std::string_view frame);

struct BatchFrame {
  int age = 1;  // ms since the sender's previous batch to this peer, 1..249
  std::string_view messages;
};
std::string BuildBatch(int age, std::string_view messages);
// A batch without its age byte is age 1 with no messages.
std::optional<BatchFrame> ParseBatch(std::string_view frame);

}  // namespace vantrix::online

#pragma once

#include <SDL_net.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The UDP socket of an engine, on SDL2_net. Channel k is bound to exactly one address: binding always
// unbinds first, so a new address replaces the old one instead of hiding behind it.
namespace vantrix::online {

struct UdpDatagram {
  int channel = -1;  // the bound channel the source matches, -1 for an unknown source
  std::string sourceIp;
  int sourcePort = 0;
  std::string data;
};

class UdpSocket {
 public:
  // Port 0 takes any free port. Nothing when the socket cannot be opened.
  static std::unique_ptr<UdpSocket> Open(int port);
  // Takes ownership of an open socket and its two packets.
  UdpSocket(UDPsocket socket, UDPpacket* in, UDPpacket* out, int port);
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  bool Bind(int channel, const std::string& ip, int port);
  void Unbind(int channel);
  bool Send(int channel, std::string_view data);
  // The next waiting datagram, or nothing.
  std::optional<UdpDatagram> Receive();
  int Port() const { return port_; }

 private:
  UDPsocket socket_;
  UDPpacket* in_;
  UDPpacket* out_;
  int port_;
};

}  // namespace vantrix::online

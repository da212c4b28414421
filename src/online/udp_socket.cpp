#include "online/udp_socket.h"

#include <SDL_net.h>

#include <cstring>

#include "online/frame_codec.h"
#include "online/net_library.h"
#include "online/tcp_connection.h"

namespace vantrix::online {

UdpSocket::UdpSocket(UDPsocket socket, UDPpacket* in, UDPpacket* out, int port)
    : socket_(socket), in_(in), out_(out), port_(port) {}

std::unique_ptr<UdpSocket> UdpSocket::Open(int port) {
  if (!EnsureNetLibrary()) return nullptr;
  UDPsocket socket = SDLNet_UDP_Open(static_cast<Uint16>(port));
  if (socket == nullptr) return nullptr;
  UDPpacket* in = SDLNet_AllocPacket(kPacketSize);
  UDPpacket* out = SDLNet_AllocPacket(kPacketSize);
  IPaddress* local = SDLNet_UDP_GetPeerAddress(socket, -1);
  if (in == nullptr || out == nullptr || local == nullptr) {
    SDLNet_FreePacket(in);
    SDLNet_FreePacket(out);
    SDLNet_UDP_Close(socket);
    return nullptr;
  }
  return std::make_unique<UdpSocket>(socket, in, out, SDLNet_Read16(&local->port));
}

UdpSocket::~UdpSocket() {
  SDLNet_FreePacket(in_);
  SDLNet_FreePacket(out_);
  SDLNet_UDP_Close(socket_);
}

bool UdpSocket::Bind(int channel, const std::string& ip, int port) {
  Unbind(channel);
  IPaddress address;
  if (SDLNet_ResolveHost(&address, ip.c_str(), static_cast<Uint16>(port)) != 0) return false;
  return SDLNet_UDP_Bind(socket_, channel, &address) == channel;
}

void UdpSocket::Unbind(int channel) { SDLNet_UDP_Unbind(socket_, channel); }

bool UdpSocket::Send(int channel, std::string_view data) {
  if (data.size() > static_cast<std::size_t>(kPacketSize)) return false;
  std::memcpy(out_->data, data.data(), data.size());
  out_->len = static_cast<int>(data.size());
  return SDLNet_UDP_Send(socket_, channel, out_) > 0;
}

std::optional<UdpDatagram> UdpSocket::Receive() {
  if (SDLNet_UDP_Recv(socket_, in_) <= 0) return std::nullopt;
  UdpDatagram datagram;
  datagram.channel = in_->channel;
  datagram.sourceIp = FormatIpv4(in_->address.host);
  datagram.sourcePort = SDLNet_Read16(&in_->address.port);
  datagram.data.assign(reinterpret_cast<const char*>(in_->data), static_cast<std::size_t>(in_->len));
  return datagram;
}

}  // namespace vantrix::online

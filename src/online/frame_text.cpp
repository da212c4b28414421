/*
 * Renders a frame as text. DescribeFrame puts the decoded kind number in front of Describe's
 * reading. Describe runs the matching control-frame parser and shows game messages as their kind
 * and escaped payload. Whenever a parser refuses the frame, it ends with an escaped dump of the
 * whole frame.
 */
#include "online/frame_text.h"

#include <cstdio>

#include "online/address_code.h"
#include "online/control_frames.h"

namespace vantrix::online {

namespace {

std::string Describe(std::string_view frame) {
  switch (static_cast<FrameKind>(KindOf(frame))) {
    case FrameKind::Hello:
      if (const auto hello = ParseHello(frame)) {
        // A code that cannot be decoded still shows both IDs.
        const auto code = DecodificarCodigoDireccion(hello->codigo);
        return "hello id=" + std::to_string(hello->id) + " server=" + std::to_string(hello->serverId) +
               (code ? " name=\"" + code->nombre + "\" address=" + code->direccion : " invalid code");
      }
      break;
    case FrameKind::Leave:
      if (const auto id = ParseLeave(frame)) return "leave id=" + std::to_string(*id);
      break;
    case FrameKind::KeepAlive: return "keep-alive";
    case FrameKind::UdpHello:
      if (const auto hello = ParseUdpHello(frame)) {
        return std::string(hello->on ? "udp hello" : "udp off") + " id=" + std::to_string(hello->id);
      }
      break;
    case FrameKind::PeerList: {
      std::string text = "peer list";
      // 249 admits every ID a coded byte carries, so only entries outside 1..249 are left out.
      for (const auto& peer : ParsePeerList(frame, 249)) text += " " + std::to_string(peer.id) + "=\"" + peer.nombre + "\"";
      return text;
    }
    case FrameKind::Port:
      // Frames of the Port kind are read as a reserve frame: the numbers are decoded and whatever
      // follows is shown escaped as the address.
      if (const auto reserve = ParseReserve(frame)) {
        return "port/reserve id=" + std::to_string(reserve->id) + " port=" + std::to_string(reserve->puerto) +
               " rest=\"" + Printable(reserve->ip) + "\"";
      }
      break;
    case FrameKind::Ping: return "ping";
    case FrameKind::UdpPermission:
      if (const auto allowed = ParseUdpPermission(frame)) return std::string("udp permission ") + (*allowed ? "on" : "off");
      break;
    case FrameKind::Batch:
      if (const auto batch = ParseBatch(frame)) {
        return "batch age=" + std::to_string(batch->age) + " \"" + Printable(batch->messages) + "\"";
      }
      break;
    // Game messages and unknown kinds show the kind number and the escaped remaining bytes.
    default:
      if (!frame.empty()) return "message " + std::to_string(KindOf(frame)) + " \"" + Printable(frame.substr(1)) + "\"";
  }
  return "short frame \"" + Printable(frame) + "\"";
}

}  // namespace

std::string Printable(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so every \x in the output stands for one byte: a newline shows
    // as \x0A and a backslash as \x5C.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      text.push_back(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return text;
}

std::string DescribeFrame(std::string_view frame) {
  if (frame.empty()) return "empty frame";
  return std::to_string(KindOf(frame)) + " " + Describe(frame);
}

}  // namespace vantrix::online

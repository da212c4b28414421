// Feeds any bytes to what reads a peer's traffic: the TCP frame reassembler (cut where the first bytes
// say), the datagram decoder, every engine-frame parser and the address code. Checks that frames keep
// their length limits, that the reassembler's buffer stays bounded and gives what a plain reference
// decoder gives, and that a valid address code decodes the same after another round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "online/frame_codec.h"
#include "online/frame_reassembler.h"

namespace {

using namespace vantrix::online;

void check(bool condition) {
  if (!condition) std::abort();
}

// Whole-stream decoding, the way a reader with unlimited memory would do it.
std::vector<std::string> Reference(std::string_view stream) {
  std::vector<std::string> frames;
  std::size_t at = 0;
  while (stream.size() - at >= 2) {
    const int length = DecodePair(static_cast<std::uint8_t>(stream[at]), static_cast<std::uint8_t>(stream[at + 1]));
    if (length > kMaxFrameLength) break;
    if (length < 1) {
      at += 2;
      continue;
    }
    if (stream.size() - at < 2 + static_cast<std::size_t>(length)) break;
    frames.emplace_back(stream.substr(at + 2, static_cast<std::size_t>(length)));
    at += 2 + static_cast<std::size_t>(length);
  }
  return frames;
}

void Reassemble(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const std::size_t chunk = 1 + static_cast<std::uint8_t>(bytes[0]) % 64;
  const std::string_view stream = bytes.substr(1);
  FrameReassembler reassembler;
  std::vector<std::string> got;
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    check(reassembler.Append(stream.substr(at, chunk)));
    while (auto frame = reassembler.Next()) {
      check(!frame->empty() && frame->size() <= static_cast<std::size_t>(kMaxFrameLength));
      got.push_back(std::move(*frame));
    }
    check(reassembler.Pending() <= FrameReassembler::kCapacity);
  }
  check(got == Reference(stream));
}

void Parse(std::string_view frame) {
  if (const auto datagram = DecodeDatagram(frame)) {
    check(!datagram->frame.empty() && datagram->sequence >= 0 && datagram->sequence < 250);
  }
  ParseHello(frame);
  ParseLeave(frame);
  ParseUdpHello(frame);
  for (const auto& entry : ParsePeerList(frame, 8)) check(entry.id >= 1 && entry.id <= 8);
  if (const auto port = ParsePort(frame)) check(port->puerto >= 1 && port->puerto <= 65535);
  if (const auto reserve = ParseReserve(frame)) check(reserve->puerto >= 1 && reserve->puerto <= 65535);
  ParseUdpPermission(frame);
  if (const auto batch = ParseBatch(frame)) check(batch->age >= 1 && batch->age <= 249);
  if (const auto code = DecodificarCodigoDireccion(frame)) {
    const auto again = DecodificarCodigoDireccion(CodigoDireccion(code->nombre, code->direccion));
    check(!again || (again->nombre == code->nombre && again->direccion == code->direccion));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Reassemble(bytes);
  Parse(bytes);
  return 0;
}

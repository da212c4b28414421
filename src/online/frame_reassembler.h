#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "online/frame_codec.h"

// Rebuilds TCP frames from whatever pieces the socket hands over. Reads never wait for the rest of a
// frame: bytes are appended as they come and only complete frames are taken out, so a peer that sends
// half a frame, or one byte a second, stalls nobody.
namespace vantrix::online {

class FrameReassembler {
 public:
  // Room for one whole frame still arriving plus one whole frame not yet taken out.
  static constexpr std::size_t kCapacity = 2 * (2 + kMaxFrameLength);

  // Bytes that can still be appended; a reader reads at most this much.
  std::size_t Room() const { return kCapacity - Pending(); }
  // False (and nothing kept) when the bytes do not fit: the reader asked for more than Room().
  bool Append(std::string_view bytes);
  // The next complete frame. A length of 0 is skipped; a length above kMaxFrameLength, which no
  // sender writes, breaks the stream for good.
  std::optional<std::string> Next();
  bool Broken() const { return broken_; }
  std::size_t Pending() const { return buffer_.size() - start_; }

 private:
  void Compact();

  std::string buffer_;
  std::size_t start_ = 0;  // bytes already taken out stay until the next append
  bool broken_ = false;
};

}  // namespace vantrix::online

/*
 * Keeps received bytes in one buffer with a read cursor. Append compacts away bytes already taken
 * out before checking room, and Next takes complete length-prefixed frames starting at the cursor.
 */
#include "online/frame_reassembler.h"

#include <cstdint>

namespace vantrix::online {

bool FrameReassembler::Append(std::string_view bytes) {
  Compact();
  if (bytes.size() > Room()) return false;
  buffer_.append(bytes);
  return true;
}

std::optional<std::string> FrameReassembler::Next() {
  while (!broken_ && Pending() >= 2) {
    const int length = DecodePair(static_cast<std::uint8_t>(buffer_[start_]),
                                  static_cast<std::uint8_t>(buffer_[start_ + 1]));
    // Only the two prefix bytes are consumed.
    if (length < 1) {
      start_ += 2;
      continue;
    }
    if (length > kMaxFrameLength) {
      broken_ = true;
      break;
    }
    // An incomplete frame stays in place until later appends complete it.
    if (Pending() < 2 + static_cast<std::size_t>(length)) break;
    std::string frame = buffer_.substr(start_ + 2, static_cast<std::size_t>(length));
    start_ += 2 + static_cast<std::size_t>(length);
    return frame;
  }
  return std::nullopt;
}

void FrameReassembler::Compact() {
  if (start_ == 0) return;
  buffer_.erase(0, start_);
  start_ = 0;
}

}  // namespace vantrix::online

#include "gif_writer.h"

#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>
#include <string>

#include "canvas.h"

namespace vantrix::content {
namespace {

constexpr int kMaxColours = 256;
// Every index fits in 8 bits, so codes are 9 bits wide: clear = 256, end = 257.
constexpr int kMinimumCodeSize = 8;
constexpr int kClearCode = 1 << kMinimumCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinimumCodeSize + 1;
// A decoder adds a table entry for every code after the first one that follows a clear, and widens its
// codes once the table reaches 512 entries. Sending a clear before that keeps every code 9 bits wide.
constexpr int kLiteralsPerClear = kClearCode - 2;
constexpr std::size_t kSubBlockSize = 255;

struct Indexed {
  std::vector<Colour> colours;
  std::vector<std::uint8_t> pixels;
};

std::uint32_t key(Colour c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// Colours in order of first appearance, so the table does not depend on anything but the picture.
Indexed toIndexed(SDL_Surface& picture) {
  Indexed result;
  std::map<std::uint32_t, std::uint8_t> indexOf;
  Canvas canvas(picture);
  result.pixels.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Colour c = canvas.at(x, y);
      auto [slot, added] = indexOf.try_emplace(key(c), static_cast<std::uint8_t>(result.colours.size()));
      if (added) {
        if (result.colours.size() == kMaxColours)
          throw std::invalid_argument("a GIF holds at most 256 colours");
        result.colours.push_back(c);
      }
      result.pixels.push_back(slot->second);
    }
  }
  return result;
}

// Codes packed least significant bit first, as GIF wants them.
class BitWriter {
 public:
  void write(int code, int width) {
    accumulator_ |= static_cast<std::uint32_t>(code) << used_;
    used_ += width;
    while (used_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(accumulator_));
      accumulator_ >>= 8;
      used_ -= 8;
    }
  }
  std::vector<std::uint8_t> finish() {
    if (used_ > 0) bytes_.push_back(static_cast<std::uint8_t>(accumulator_));
    return std::move(bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t accumulator_ = 0;
  int used_ = 0;
};

std::vector<std::uint8_t> lzwCodes(const std::vector<std::uint8_t>& pixels) {
  BitWriter bits;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % kLiteralsPerClear == 0) bits.write(kClearCode, kCodeWidth);
    bits.write(pixels[i], kCodeWidth);
  }
  bits.write(kEndCode, kCodeWidth);
  return bits.finish();
}

class ByteWriter {
 public:
  void byte(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void word(int value) {
    byte(value & 0xFF);
    byte((value >> 8) & 0xFF);
  }
  void text(const std::string& value) { bytes_.insert(bytes_.end(), value.begin(), value.end()); }
  void subBlocks(const std::vector<std::uint8_t>& data) {
    for (std::size_t start = 0; start < data.size(); start += kSubBlockSize) {
      const std::size_t length = std::min(kSubBlockSize, data.size() - start);
      byte(static_cast<int>(length));
      bytes_.insert(bytes_.end(), data.begin() + start, data.begin() + start + length);
    }
    byte(0);
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> encodeGif(SDL_Surface& picture) {
  if (picture.w <= 0 || picture.h <= 0 || picture.w > 0xFFFF || picture.h > 0xFFFF)
    throw std::invalid_argument("a GIF is 1 to 65535 pixels on each side");
  const Indexed indexed = toIndexed(picture);
  // The table holds a power of two of entries, at least two.
  const int tableBits = std::max(1, static_cast<int>(std::bit_width(indexed.colours.size() - 1)));

  ByteWriter out;
  out.text("GIF89a");
  out.word(picture.w);
  out.word(picture.h);
  out.byte(0x80 | ((tableBits - 1) << 4) | (tableBits - 1));  // global table, its size
  out.byte(0);                                                // background: the first colour
  out.byte(0);                                                // square pixels
  for (int i = 0; i < (1 << tableBits); ++i) {
    const Colour c = i < static_cast<int>(indexed.colours.size()) ? indexed.colours[i] : Colour{};
    out.byte(c.r);
    out.byte(c.g);
    out.byte(c.b);
  }
  out.byte(0x2C);  // the one image, over the whole screen, no local table, not interlaced
  out.word(0);
  out.word(0);
  out.word(picture.w);
  out.word(picture.h);
  out.byte(0);
  out.byte(kMinimumCodeSize);
  out.subBlocks(lzwCodes(indexed.pixels));
  out.byte(0x3B);
  return std::move(out.bytes());
}

}  // namespace vantrix::content

/*
 * Covers the lowest layer of the wire format: the byte code that keeps values 0..249 off the
 * reserved bytes, and the two-byte pair built from it. It also covers TCP framing with a pair
 * length, and datagrams with a sequence byte and a NUL end. Finally it tests FrameReassembler,
 * which buffers stream chunks of any size and hands out whole frames through Next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/frame_codec.h"
#include "online/frame_reassembler.h"

#include "bytes.h"

namespace vantrix::online {
namespace {

using testing::Bytes;

// The reserved bytes 0, 9, 10, 13, 30 and 31 move to 250..255 in that order. -5 is coded like 5,
// and 300 or -100000 become 249.
TEST(ByteCode, EncodesTheTable) {
  const struct {
    int value;
    int byte;
  } cases[] = {{-5, 5}, {0, 250}, {9, 251}, {10, 252}, {13, 253}, {30, 254}, {31, 255},
               {249, 249}, {300, 249}, {1, 1}, {-100000, 249}, {248, 248}};
  for (const auto& c : cases) EXPECT_EQ(CodificarByte(c.value), c.byte) << c.value;
}

// Decoding gives 0..249 for every one of the 256 bytes, and every value 0..249 round-trips without
// ever producing a reserved byte.
TEST(ByteCode, EveryByteDecodesInRangeAndEveryFieldRoundTrips) {
  for (int byte = 0; byte < 256; ++byte) {
    const int value = DecodificarByte(static_cast<std::uint8_t>(byte));
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 249);
  }
  for (int value = 0; value <= 249; ++value) {
    const std::uint8_t byte = CodificarByte(value);
    EXPECT_EQ(DecodificarByte(byte), value);
    for (const int reserved : {0, 9, 10, 13, 30, 31}) EXPECT_NE(byte, reserved) << value;
  }
}

// A pair is the low digit plus 250 times the high digit, low byte first, each through the byte
// code. For example, 259 is 9 (0xFB) plus 1×250. Each digit saturates on its own, so 70000 keeps a
// low digit of 0 and a high of 249, reading back 62250.
TEST(Pair, EncodesLowThenHighAndSaturates) {
  const struct {
    int value;
    std::string bytes;
    int decoded;
  } cases[] = {{0, Bytes({0xFA, 0xFA}), 0},
               {62498, Bytes({0xF8, 0xF9}), 62498},
               {2, Bytes({2, 0xFA}), 2},
               {259, Bytes({0xFB, 1}), 259},
               {62499, Bytes({0xF9, 0xF9}), 62499},
               {70000, Bytes({0xFA, 0xF9}), 62250}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodePair(c.value), c.bytes) << c.value;
    EXPECT_EQ(DecodePair(static_cast<std::uint8_t>(c.bytes[0]), static_cast<std::uint8_t>(c.bytes[1])), c.decoded);
  }
}

TEST(TcpFrame, KeepAliveTravelsAsTheDocumentedBytes) {
  // The two-byte keep-alive gets the pair for 2: low byte 2, and high byte 0 coded as 0xFA.
  EXPECT_EQ(EncodeTcpFrame(Bytes({0xF3, '*'})), Bytes({2, 0xFA, 0xF3, '*'}));
}

// kMaxFrameLength is written as the pair 0xF8 0xF9, that is 248 + 249×250 = 62498. One more byte,
// or an empty frame, gives no encoding.
TEST(TcpFrame, LengthLimits) {
  const auto largest = EncodeTcpFrame(std::string(kMaxFrameLength, 'x'));
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->substr(0, 2), Bytes({0xF8, 0xF9}));
  EXPECT_EQ(largest->size(), 2u + kMaxFrameLength);
  EXPECT_FALSE(EncodeTcpFrame(std::string(kMaxFrameLength + 1, 'x')));
  EXPECT_FALSE(EncodeTcpFrame(""));
}

TEST(Datagram, CarriesSequenceFrameAndNul) {
  EXPECT_EQ(EncodeDatagram(0, "ab"), Bytes({0xFA, 'a', 'b', 0}));
  const auto decoded = DecodeDatagram(Bytes({7, 'a', 'b', 0, 'z'}));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->sequence, 7);
  EXPECT_EQ(decoded->frame, "ab");
  // A datagram needs at least one frame byte before its NUL. Bytes after the first NUL are
  // ignored, as the trailing "z" above shows.
  for (const std::string& empty : {std::string(), Bytes({7}), Bytes({7, 0}), Bytes({7, 0, 'x'})}) {
    EXPECT_FALSE(DecodeDatagram(empty)) << empty.size();
  }
}

TEST(Datagram, SequenceWrapsAfter249AndTheWindowAcceptsTheWrap) {
  EXPECT_EQ(NextSequence(0), 1);
  EXPECT_EQ(NextSequence(248), 249);
  EXPECT_EQ(NextSequence(249), 0);
  // Sequence numbers count 0..249 and wrap. The rows fix where acceptance ends: 201 to 0 is
  // accepted but 200 to 0 is refused.
  const struct {
    int last, received;
    bool accepted;
  } cases[] = {{248, 3, true}, {248, 247, false}, {249, 0, true}, {0, 1, true},
               {5, 5, false},  {100, 50, false},  {0, 249, true}, {201, 0, true}, {200, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(AcceptSequence(c.last, c.received), c.accepted) << c.last << "->" << c.received;
}

// Three frames, the middle one holding the reserved byte values.
std::vector<std::string> SampleFrames() {
  return {Bytes({0xF3, '*'}), Bytes({0xF9, 30, 'a', 9, 13, 10}), std::string(300, 'q')};
}

// Concatenates the encoded frames into one TCP byte stream.
std::string Stream(const std::vector<std::string>& frames) {
  std::string stream;
  for (const auto& f : frames) stream += *EncodeTcpFrame(f);
  return stream;
}

std::vector<std::string> Drain(FrameReassembler& reassembler) {
  std::vector<std::string> out;
  while (auto frame = reassembler.Next()) out.push_back(*frame);
  return out;
}

TEST(FrameReassembler, GivesTheSameFramesHoweverTheStreamIsSplit) {
  const std::vector<std::string> frames = SampleFrames();
  const std::string stream = Stream(frames);
  // Cuts the stream at every first point and three second points, so frames and even the length
  // pair are split at every position. Nothing may be left pending afterwards.
  for (std::size_t first = 0; first <= stream.size(); ++first) {
    for (const std::size_t second : {first, (first + stream.size()) / 2, stream.size()}) {
      FrameReassembler reassembler;
      std::vector<std::string> got;
      for (const auto& [from, to] : {std::pair{std::size_t{0}, first}, std::pair{first, second},
                                     std::pair{second, stream.size()}}) {
        if (to <= from) continue;
        ASSERT_TRUE(reassembler.Append(std::string_view(stream).substr(from, to - from)));
        for (auto& f : Drain(reassembler)) got.push_back(f);
      }
      EXPECT_EQ(got, frames) << first << "/" << second;
      EXPECT_EQ(reassembler.Pending(), 0u);
    }
  }
}

TEST(FrameReassembler, ByteByByte) {
  const std::string stream = Stream(SampleFrames());
  FrameReassembler reassembler;
  std::vector<std::string> got;
  for (const char c : stream) {
    ASSERT_TRUE(reassembler.Append(std::string_view(&c, 1)));
    for (auto& f : Drain(reassembler)) got.push_back(f);
  }
  EXPECT_EQ(got, SampleFrames());
}

TEST(FrameReassembler, ZeroLengthIsSkippedAndAShortFrameWaits) {
  FrameReassembler reassembler;
  // Two zero-length frames are skipped: no frame comes out and nothing is left pending.
  ASSERT_TRUE(reassembler.Append(Bytes({0xFA, 0xFA, 0xFA, 0xFA})));
  EXPECT_FALSE(reassembler.Next());
  EXPECT_EQ(reassembler.Pending(), 0u);
  ASSERT_TRUE(reassembler.Append(Bytes({100, 0xFA, 'a', 'b'})));  // announces 100, sends 2
  EXPECT_FALSE(reassembler.Next());
  // The incomplete frame stays buffered whole, pair included, waiting for its remaining 98 bytes.
  EXPECT_EQ(reassembler.Pending(), 4u);
  EXPECT_FALSE(reassembler.Broken());
}

TEST(FrameReassembler, AnImpossibleLengthBreaksTheStreamAndTheBufferStaysBounded) {
  FrameReassembler reassembler;
  ASSERT_TRUE(reassembler.Append(Bytes({0xF9, 0xF9})));  // 62499: no sender writes it
  EXPECT_FALSE(reassembler.Next());
  EXPECT_TRUE(reassembler.Broken());

  // The buffer is bounded by kCapacity: once Room reaches 0, any further Append is refused.
  FrameReassembler full;
  const std::string chunk(full.Room(), 'x');
  EXPECT_TRUE(full.Append(chunk));
  EXPECT_EQ(full.Room(), 0u);
  EXPECT_FALSE(full.Append("y"));
  EXPECT_EQ(full.Pending(), FrameReassembler::kCapacity);
}

}  // namespace
}  // namespace vantrix::online

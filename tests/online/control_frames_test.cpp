/*
 * Checks the control frames exchanged between peers: the exact bytes each builder writes, that
 * each parser reads back what the builders write, and how parsers treat short, malformed or
 * out-of-range input. Numeric fields go through the byte code, so an ID of 0 travels as 0xFA and 9
 * as 0xFB. The file also covers the address code, the Windows-1252 wire text and the readable
 * frame descriptions.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/address_code.h"
#include "online/control_frames.h"
#include "online/frame_codec.h"
#include "online/frame_text.h"
#include "online/wire_text.h"

#include "bytes.h"

namespace vantrix::online {
namespace {

using testing::Bytes;

// Each row pairs a builder call with its documented bytes: the kind byte first, then byte-coded
// fields. BuildBatch(0, "") writes 1 for an age of 0.
TEST(ControlFrames, BuildTheDocumentedBytes) {
  const struct {
    std::string built, expected;
  } cases[] = {
      {BuildHello({0, 0, "QUJD"}), Bytes({241, 0xFA, 0xFA, 'Q', 'U', 'J', 'D'})},
      {BuildHello({3, 1, "x"}), Bytes({241, 3, 1, 'x'})},
      {BuildLeave(9), Bytes({242, 0xFB})},
      {BuildKeepAlive(), Bytes({243, '*'})},
      {BuildUdpHello({4, true}), Bytes({244, 4, '1'})},
      {BuildUdpHello({4, false}), Bytes({244, 4, '0'})},
      {BuildPeerList({{1, "Ana"}, {2, "Bo"}}), Bytes({245, 1, 'A', 'n', 'a', '~', 2, 'B', 'o'})},
      {BuildPort({2, 6500, true}), Bytes({246, 2, '0', '0', '0', '6', '5', '0', '0', 'S'})},
      {BuildPort({2, 80, false}), Bytes({246, 2, '0', '0', '0', '0', '0', '8', '0', 'N'})},
      {BuildReserve({0, 6500, ""}), Bytes({246, 0xFA, '0', '0', '0', '6', '5', '0', '0'})},
      {BuildReserve({3, 7000, "1.2.3.4"}),
       Bytes({246, 3, '0', '0', '0', '7', '0', '0', '0', '1', '.', '2', '.', '3', '.', '4'})},
      {BuildPing(), Bytes({247, '*'})},
      {BuildUdpPermission(true), Bytes({248, '1'})},
      {BuildBatch(30, "m"), Bytes({249, 0xFE, 'm'})},
      {BuildBatch(0, ""), Bytes({249, 1})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected) << static_cast<int>(static_cast<unsigned char>(c.expected[0]));
}

TEST(ControlFrames, ParseWhatTheBuildersWrite) {
  const auto hello = ParseHello(BuildHello({5, 1, "code"}));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->id, 5);
  EXPECT_EQ(hello->serverId, 1);
  EXPECT_EQ(hello->codigo, "code");
  EXPECT_EQ(ParseLeave(BuildLeave(7)), 7);
  const auto udp = ParseUdpHello(BuildUdpHello({6, true}));
  ASSERT_TRUE(udp);
  EXPECT_EQ(udp->id, 6);
  EXPECT_TRUE(udp->on);
  // The second argument is the highest ID accepted. With 8 both entries are kept, and the
  // non-ASCII name comes back unchanged.
  EXPECT_EQ(ParsePeerList(BuildPeerList({{1, "Ana"}, {8, "Ñandú"}}), 8),
            (std::vector<PeerEntry>{{1, "Ana"}, {8, "Ñandú"}}));
  const auto port = ParsePort(BuildPort({2, 6501, true}));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->puerto, 6501);
  EXPECT_TRUE(port->puedoSerServidor);
  const auto reserve = ParseReserve(BuildReserve({3, 7000, "10.0.0.2"}));
  ASSERT_TRUE(reserve);
  EXPECT_EQ(reserve->id, 3);
  EXPECT_EQ(reserve->puerto, 7000);
  EXPECT_EQ(reserve->ip, "10.0.0.2");
  EXPECT_EQ(ParseUdpPermission(BuildUdpPermission(false)), false);
  const std::string batchFrame = BuildBatch(45, "abc");  // the parsed messages are a view into it
  const auto batch = ParseBatch(batchFrame);
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->age, 45);
  EXPECT_EQ(batch->messages, "abc");
}

// Each parser gives nothing when fields are missing or the kind byte belongs to another frame, as
// the 242 fed to ParseHello shows.
TEST(ControlFrames, ShortAndMalformedFramesGiveNothing) {
  EXPECT_FALSE(ParseHello(Bytes({241, 1, 1})));
  EXPECT_FALSE(ParseHello(Bytes({242, 1, 1, 'x'})));
  EXPECT_FALSE(ParseLeave(Bytes({242})));
  EXPECT_FALSE(ParseUdpHello(Bytes({244})));
  EXPECT_FALSE(ParseUdpHello(Bytes({244, 2})));
  EXPECT_FALSE(ParseUdpHello(Bytes({244, 2, 'x'})));
  EXPECT_TRUE(ParsePeerList(Bytes({245}), 8).empty());
  EXPECT_FALSE(ParsePort(Bytes({246, 2})));
  // A port frame carries seven digits and a flag letter, so four digits and no flag are refused.
  EXPECT_FALSE(ParsePort(Bytes({246, 2, '6', '5', '0', '0'})));
  EXPECT_FALSE(ParseReserve(Bytes({246})));
  EXPECT_FALSE(ParseUdpPermission(Bytes({248})));
  EXPECT_FALSE(ParseUdpPermission(Bytes({248, 'x'})));
  EXPECT_EQ(KindOf(""), 0);
}

TEST(ControlFrames, ABatchWithoutItsAgeIsAgeOneWithNoMessages) {
  const auto bare = ParseBatch(Bytes({249}));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->age, 1);
  EXPECT_TRUE(bare->messages.empty());
  // 0xFA is the code of 0, and an age of 0 reads as 1, just as a missing age does.
  EXPECT_EQ(ParseBatch(Bytes({249, 0xFA, 'm'}))->age, 1);
}

TEST(ControlFrames, PeerListDropsEntriesOutOfRangeEmptyOrRepeated) {
  // Entries are split by "~". 1 "A" is kept. The empty entry between two separators is dropped, as
  // are 9 (above the limit 8), 0 (coded 0xFA) and the second ID 1. 2 with an empty name is kept.
  const std::string frame = Bytes({245, 1, 'A', '~', '~', 9, 'X', '~', 0xFA, 'Z', '~', 1, 'B', '~', 2});
  EXPECT_EQ(ParsePeerList(frame, 8), (std::vector<PeerEntry>{{1, "A"}, {2, ""}}));
}

// Seven digits read as a port from 1 to 65535. Zero, values above that, non-digits and empty input
// give 6500, while surrounding blanks are tolerated.
TEST(ControlFrames, PortDigitsOutsideTheRangeReadAsTheDefault) {
  const struct {
    std::string digits;
    int port;
  } cases[] = {{"0006500", 6500}, {"0000001", 1}, {"0065535", 65535}, {"0065536", 6500},
               {"9999999", 6500}, {"0000000", 6500}, {"  7000 ", 7000}, {"12a4567", 6500}, {"", 6500}};
  for (const auto& c : cases) EXPECT_EQ(ParsePortDigits(c.digits), c.port) << c.digits;
}

TEST(AddressCode, SixBitLayerMatchesStandardBase64WithoutPadding) {
  EXPECT_EQ(EncodeSixBit("Man"), "TWFu");
  EXPECT_EQ(EncodeSixBit("Ma"), "TWE");
  EXPECT_EQ(EncodeSixBit("M"), "TQ");
  EXPECT_EQ(DecodeSixBit("TWFu"), "Man");
  EXPECT_EQ(DecodeSixBit("TWE"), "Ma");
  EXPECT_EQ(DecodeSixBit("TWFu=garbage"), "Man");
}

// Names are cut to 15 characters, so "Nombre demasiado largo" returns as "Nombre demasiad". The
// address comes back whole.
TEST(AddressCode, RoundTripsNameAndAddress) {
  const struct {
    std::string nombre, direccion, expectedName;
  } cases[] = {{"Ana", "127.0.0.1", "Ana"},
               {"Piloto Quince15", "192.168.1.20", "Piloto Quince15"},
               {"Nombre demasiado largo", "10.0.0.1", "Nombre demasiad"},
               {"Ñu", "1.2.3.4", "Ñu"}};
  for (const auto& c : cases) {
    const auto decoded = DecodificarCodigoDireccion(CodigoDireccion(c.nombre, c.direccion));
    ASSERT_TRUE(decoded) << c.nombre;
    EXPECT_EQ(decoded->nombre, c.expectedName);
    EXPECT_EQ(decoded->direccion, c.direccion);
  }
}

TEST(AddressCode, InvalidCodesAreRefused) {
  // The name is padded to 15 characters and followed, after the address, by its reverse, in the
  // order name, address, mirror.
  const std::string name = "Ana            ";
  const std::string mirror(name.rbegin(), name.rend());
  EXPECT_TRUE(DecodificarCodigoDireccion(EncodeSixBit(name + "1.2.3.4" + mirror)));
  EXPECT_FALSE(DecodificarCodigoDireccion(EncodeSixBit(name + "1.2.3" + mirror)));  // 35 characters
  EXPECT_FALSE(DecodificarCodigoDireccion(EncodeSixBit(name + "1.2.3." + mirror)));  // exactly 36
  EXPECT_TRUE(DecodificarCodigoDireccion(EncodeSixBit(name + "1.2.3.4" + mirror)));
  std::string broken = mirror;
  broken[0] = 'x';
  // Changing one character of the mirror is enough to refuse the code.
  EXPECT_FALSE(DecodificarCodigoDireccion(EncodeSixBit(name + "1.2.3.4" + broken)));
  // Empty input and characters outside the six-bit alphabet are refused too.
  EXPECT_FALSE(DecodificarCodigoDireccion(""));
  EXPECT_FALSE(DecodificarCodigoDireccion("!!!!"));
}

// Each row converts both ways between UTF-8 and Windows-1252. A character with no Windows-1252
// byte becomes one "?".
TEST(WireText, Windows1252BothWays) {
  const struct {
    std::string utf8, wire;
  } cases[] = {{"abc", "abc"}, {"Ñ", "\xD1"}, {"€", "\x80"}, {"ž", "\x9E"}, {"…", "\x85"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToWireText(c.utf8), c.wire) << c.utf8;
    EXPECT_EQ(FromWireText(c.wire), c.utf8);
  }
  EXPECT_EQ(ToWireText("日本"), "??");
  EXPECT_EQ(ToWireText("\xC3"), "?");           // cut sequence
  // An unassigned wire byte is not lost: it becomes the matching C1 code point, two bytes in
  // UTF-8.
  EXPECT_EQ(FromWireText("\x81"), "\xC2\x81");  // unassigned: the C1 code point
  // Length is counted in wire bytes, one per character, so "Ñandú" is 5 though it takes 7 bytes in
  // UTF-8.
  EXPECT_EQ(WireLength("Ñandú"), 5u);
}

// Descriptions start with the kind number. A hello's address code is decoded into name and
// address, unprintable bytes appear as \xNN, and a kind below the control range reads as a
// message.
TEST(FrameText, DescribesEachKindReadably) {
  const struct {
    std::string frame, text;
  } cases[] = {
      {BuildHello({2, 1, CodigoDireccion("Ana", "1.2.3.4")}), "241 hello id=2 server=1 name=\"Ana\" address=1.2.3.4"},
      {BuildLeave(3), "242 leave id=3"},
      {BuildPeerList({{1, "A"}, {2, "B"}}), "245 peer list 1=\"A\" 2=\"B\""},
      {BuildReserve({2, 7000, "1.2.3.4"}), "246 port/reserve id=2 port=7000 rest=\"1.2.3.4\""},
      {BuildBatch(30, "\x05hi"), "249 batch age=30 \"\\x05hi\""},
      {Bytes({5, 'o', 'k'}), "5 message 5 \"ok\""},
      {Bytes({244}), "244 short frame \"\\xF4\""},
      {"", "empty frame"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeFrame(c.frame), c.text);
}

}  // namespace
}  // namespace vantrix::online

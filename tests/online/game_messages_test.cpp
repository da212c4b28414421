/*
 * Checks the game messages carried inside batches. BuildMessage turns each GameMessage variant
 * into bytes, ParseMessage reads one back, and ReadMessages splits a batch frame into as many
 * messages as it can read. Builders clamp numbers and clean text before writing, and parsers clean
 * received text and validate stage identifiers. The message_fields helpers encode times, points
 * and coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/game_messages.h"
#include "online/message_fields.h"

#include "bytes.h"

namespace vantrix::online {
namespace {

using testing::Bytes;

// One row per kind: what its builder makes, byte for byte, and what parsing those bytes gives back.
TEST(GameMessages, EveryKindBuildsItsBytesAndParsesBack) {
  // A creation with many fields set to distinct values, so the row below pins each one's byte
  // position.
  EnemyCreation creation;
  creation.slot = 1;
  creation.TipoEnemigo = 12;
  creation.XEnemigo = 700;
  creation.YEnemigo = 300;
  creation.VelocidadEnemigo = -10;
  creation.ProbabilidadDisparo = 30;
  creation.Grupo = 2;
  creation.IDEnemigo = 1234;
  creation.IndiceJugadorSigo = 3;
  creation.DaCapsula = true;
  creation.ClaseEnemigo = 'B';
  creation.SubTipoEnemigo = 'C';
  creation.Temporal2 = 5;
  creation.ZEnemigo = 7;
  creation.Parametro0 = 1;
  creation.Parametro1 = 2;
  creation.Parametro2 = 9;
  // Each message starts with its kind number. For example, EnemyRequest{260} becomes the pair 252,
  // 1 (10 coded as 252, plus 1×250), and the Weapons value 123400 travels as the points pair 234,
  // 4, that is 1234 hundreds.
  const struct {
    GameMessage message;
    std::string bytes;
  } rows[] = {
      {Announcement{3, {"ana", "es", true, "Default"}}, Bytes({1, 3}) + "ana/es1Default"},
      {Position{2, 100, -20, 71, 120, 200, 3}, Bytes({2, 2, 100, 230, 2, 1, 71, 120, 200, 3})},
      {Chat{4, "hola /ana ~"}, Bytes({3, 4}) + "hola /ana ~$$"},
      {StageResult{5, 'C'}, Bytes({4, 5, 'C'})},
      {creation, Bytes({5, 1, 12, 200, 50, 4, 110, 254, 2, 234, 252, 252, 250, 5, 127, 1, 2, 251, 3, 4})},
      {Weapons{6, 1, 2, 0, 1, 0, 3, 4, 12, 123400}, Bytes({6, 6, 1, 2, 250, 1, 250, 3, 4, 12, 234, 4})},
      {EnemyState{1, 0, 0, 37, 3, 62499, 1, 249}, Bytes({7, 1, 250, 250, 2, 2, 37, 3, 249, 249, 1, 249})},
      {Score{7, 6249900}, Bytes({8, 7, 249, 249})},
      {Start{300000}, Bytes({101, 0x85, 0x80, 0xFA})},
      {PlayerLeave{3, '2'}, Bytes({102, 3, '2'})},
      {StageSelection{"a1b2", 2, true, 299600, "CAVERNAS"}, Bytes({103}) + "a1b2" + Bytes({2, 1, 0xC4, 0xBB, 0x64}) + "CAVERNAS"},
      {StageMissing{4, true, "CAVERNAS"}, Bytes({104, 4}) + "1CAVERNAS"},
      {StageEnd{}, Bytes({105})},
      {Version{63, "127.0.0.1"}, Bytes({106}) + "063127.0.0.1"},
      {EnemyRequest{260}, Bytes({107, 252, 1})},
      {PlayersRequest{}, Bytes({108})},
      {NameInUse{"ana"}, Bytes({109}) + "ana"},
      {Master{0}, Bytes({110, 250})},
      {PlayersList{{{1, {"Ana", "es", true, "Default"}}, {2, {"Bo", "ar", false, "Red"}}}},
       Bytes({113, 1}) + "Ana/es1Default$" + Bytes({2}) + "Bo/ar0Red$"},
  };
  // Three checks per row: the built bytes, a single parse, and a batch holding only this message
  // reading as exactly one message.
  for (const auto& row : rows) {
    const int kind = static_cast<int>(MessageKindOf(row.message));
    EXPECT_EQ(BuildMessage(row.message), row.bytes) << kind;
    EXPECT_EQ(ParseMessage(row.bytes), row.message) << kind;
    const std::vector<GameMessage> read = ReadMessages(row.bytes);
    ASSERT_EQ(read.size(), 1u) << kind;
    EXPECT_EQ(read[0], row.message) << kind;
  }
}

TEST(GameMessages, BuildersKeepFieldsInTheirRanges) {
  // Text: controls stripped, separators dropped, lengths bounded, Windows-1252 on the wire.
  EXPECT_EQ(BuildMessage(Announcement{2, {"An/a$\x01~Ñ", "e", false, "sk/in\n"}}),
            Bytes({1, 2}) + "ana\xF1/ex0skin");
  // Names are cut to 15 characters.
  EXPECT_EQ(BuildMessage(Announcement{2, {"ABCDEFGHIJKLMNOPQRS", "es", true, "x"}}), Bytes({1, 2}) + "abcdefghijklmno/es1x");
  EXPECT_EQ(BuildMessage(Chat{1, "precio 5$\tok$"}), Bytes({3, 1}) + "precio 5ok$$");
  // Long chat is cut to kMaxChatLength before the "$$" end is added.
  EXPECT_EQ(BuildMessage(Chat{1, std::string(300, 'a')}), Bytes({3, 1}) + std::string(kMaxChatLength, 'a') + "$$");
  EXPECT_EQ(BuildMessage(Chat{1, "$$\x07"}), "") << "an empty line would end the batch";
  // Numbers: clamped, a negative time as 0, unknown letters as their neutral value.
  EXPECT_EQ(BuildMessage(Weapons{300, -3, 500, 0, 0, 0, 0, 249, 21, -5}),
            Bytes({6, 249, 250, 249, 250, 250, 250, 250, 249, 21, 250, 250}));
  // The invalid stage code becomes "0000", the negative time becomes 0, and the path-like
  // identifier is not written.
  EXPECT_EQ(BuildMessage(StageSelection{"zz", 0, false, -4000, "../etc"}),
            Bytes({103}) + "0000" + Bytes({250, 250, 0x80, 0x80, 0xFA}));
  // Unknown letters fall back: a result becomes 'N' and a leave reason '1'.
  EXPECT_EQ(BuildMessage(StageResult{1, 'X'}), Bytes({4, 1, 'N'}));
  EXPECT_EQ(BuildMessage(PlayerLeave{1, '9'}), Bytes({102, 1, '1'}));
  EnemyCreation far;
  far.VelocidadEnemigo = -130;  // would lose its sign through the byte code
  far.ZEnemigo = 400;
  far.IndiceJugadorSigo = 0;    // would alias to slot 8 with a capsule
  const std::string bytes = BuildMessage(far);
  // Parsing shows what the builder kept: the speed clamped to -120, Z to 129, and a followed index
  // of 0 raised to 1 with no capsule.
  const auto back = std::get<EnemyCreation>(*ParseMessage(bytes));
  EXPECT_EQ(back.VelocidadEnemigo, -120);
  EXPECT_EQ(back.ZEnemigo, 129);
  EXPECT_EQ(back.IndiceJugadorSigo, 1);
  EXPECT_FALSE(back.DaCapsula);
}

TEST(GameMessages, ReadingABatch) {
  const std::string position = BuildMessage(Position{1, 10, 10, 0, 0, 0, 1});
  const std::string weapons = BuildMessage(Weapons{2, 1, 1, 0, 0, 0, 0, 0, 0, 0});
  const std::string score = BuildMessage(Score{3, 500});
  const std::string leave = BuildMessage(PlayerLeave{4, '1'});
  using Kinds = std::vector<MessageKind>;
  // Reading stops at the first unknown kind, cut message or empty chat, keeping the messages
  // before it. A whole message with an invalid class or result letter is skipped. An announcement
  // consumes the rest of the frame.
  const struct {
    const char* name;
    std::string frame;
    Kinds kinds;
  } cases[] = {
      {"three slots", position + weapons + score, {MessageKind::Position, MessageKind::Weapons, MessageKind::Score}},
      {"last one cut short", position + weapons.substr(0, 8), {MessageKind::Position}},
      {"unknown kind ends it", position + Bytes({36, 1, 1, 1}) + score, {MessageKind::Position}},
      {"chat ending in $", Bytes({3, 1}) + "abc$$$" + score, {MessageKind::Chat, MessageKind::Score}},
      {"chat without its end", Bytes({3, 1}) + "abc$" + score.substr(0, 1), {}},
      {"empty chat ends it", Bytes({3, 1}) + "$$" + score, {}},
      {"leave inside a batch", position + leave + score, {MessageKind::Position, MessageKind::PlayerLeave, MessageKind::Score}},
      {"leave first in a batch", leave + position + score, {MessageKind::PlayerLeave, MessageKind::Position, MessageKind::Score}},
      {"announcement runs to the end", BuildMessage(Announcement{2, {"ana", "es", true, "x"}}) + score, {MessageKind::Announcement}},
      {"announcement without its fields", Bytes({1, 2}) + "ana", {}},
      {"only the kind byte", Bytes({2}), {}},
      {"only a large kind", Bytes({113}), {MessageKind::PlayersList}},
      {"unused large kind", Bytes({111, 1, 2}), {}},
      {"stage selection of 8 bytes", Bytes({103}) + "0000" + Bytes({250, 250, 0x80, 0x80}), {}},
      {"stage selection of 9 bytes", Bytes({103}) + "0000" + Bytes({250, 250, 0x80, 0x80, 0xFA}), {MessageKind::StageSelection}},
      {"invalid enemy class skipped", BuildMessage(EnemyCreation{}).substr(0, 11) + Bytes({24}) + std::string(8, 1) + score,
       {MessageKind::Score}},
      {"unknown result skipped", Bytes({4, 1, 'Z'}) + score, {MessageKind::Score}},
      {"empty frame", "", {}},
  };
  for (const auto& c : cases) {
    Kinds kinds;
    for (const GameMessage& m : ReadMessages(c.frame)) kinds.push_back(MessageKindOf(m));
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
  // The "$" before the chat's end does not reach the text, and the score after it is read whole.
  const auto chat = ReadMessages(Bytes({3, 1}) + "abc$$$" + score);
  EXPECT_EQ(std::get<Chat>(chat[0]).text, "abc");
  EXPECT_EQ(std::get<Score>(chat[1]), (Score{3, 500}));
}

TEST(GameMessages, ReceivedTextIsCleaned) {
  // Received chat loses the ESC byte and the unassigned byte 0x81, keeps the printable "[2J", and
  // is cut to kMaxChatLength.
  const auto chat = ParseMessage(Bytes({3, 2}) + "hi\x1B[2J\x81" + std::string(250, 'z') + "$$");
  ASSERT_TRUE(chat);
  EXPECT_EQ(std::get<Chat>(*chat).text, "hi[2J" + std::string(kMaxChatLength - 5, 'z'));
  const auto name = ParseMessage(Bytes({109}) + "%d\xE9\x01");
  // The Windows-1252 é arrives as UTF-8, the control byte is dropped, and "%d" stays literal text.
  EXPECT_EQ(std::get<NameInUse>(*name).name, "%d\xC3\xA9");
  const auto announce = ParseMessage(Bytes({1, 2}) + "ANA/es1../Naves");
  ASSERT_TRUE(announce);
  EXPECT_EQ(std::get<Announcement>(*announce).player.Nombre, "ana");
  // The received name is lowercased, and the ship name loses its "/", so "../Naves" arrives as
  // "..Naves".
  EXPECT_EQ(std::get<Announcement>(*announce).player.Nave, "..Naves");
}

TEST(GameMessages, StageIdentifiersAreCheckedBeforeUse) {
  const std::string head = Bytes({103}) + "0000" + Bytes({1, 250, 0x80, 0x80, 0xFA});
  // Blanks around the identifier are trimmed before it is checked.
  EXPECT_EQ(std::get<StageSelection>(*ParseMessage(head + "  CAVERNAS ")).identifier, "CAVERNAS");
  for (const std::string& bad : {std::string("../Mapas"), std::string("A B"), std::string(65, 'A'),
                                std::string("http://x"), std::string("ok%20")}) {
    // A bad identifier refuses the whole selection or missing-stage message rather than being
    // cleaned.
    EXPECT_FALSE(ParseMessage(head + bad)) << bad;
    EXPECT_FALSE(ParseMessage(Bytes({104, 1}) + "0" + bad)) << bad;
  }
  // The four-character stage code is checked too: a "/" in it refuses the message.
  EXPECT_FALSE(ParseMessage(Bytes({103}) + "00/0" + Bytes({1, 250, 0x80, 0x80, 0xFA}))) << "stage code";
}

TEST(GameMessages, PlayersListIsBounded) {
  std::string list = Bytes({113});
  auto add = [&list](int id, const std::string& name) { list += Bytes({id}) + name + "/es1x$"; };
  // IDs 0, 9 and 200 are out of range and the second 1 is a repeat, so only 1 and 2 survive this
  // run.
  for (int id : {1, 0, 9, 200, 1, 2}) add(id, "p" + std::to_string(id));
  add(3, "P2");  // a name already listed, in other letters
  for (int id : {3, 4, 5, 6, 7, 8, 8}) add(id, "p" + std::to_string(id));
  // Names compare without case, so "P2" under ID 3 is dropped and the later "p3" takes ID 3. The
  // second 8 is dropped as a repeat.
  const auto parsed = std::get<PlayersList>(*ParseMessage(list));
  std::vector<int> ids;
  for (const PlayerEntry& e : parsed.entries) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The second argument caps how many entries are kept.
  EXPECT_EQ(std::get<PlayersList>(*ParseMessage(list, 3)).entries.size(), 3u);
}

// Each span is three bytes. 750 ms travels as 0xC0, 0xC0, 0xFA: 500 plus 250, with 0 left in the
// last byte, coded 0xFA. Spans from 3600000 up saturate at kLongestTimeSpan, and negatives are
// written as 0.
TEST(MessageFields, TimeSpans) {
  const struct {
    std::int64_t ms;
    std::string bytes;
    std::int64_t back;
  } cases[] = {{0, Bytes({0x80, 0x80, 0xFA}), 0},
               {4 * 60000 + 59600, Bytes({0xC4, 0xBB, 0x64}), 4 * 60000 + 59600},
               {300000, Bytes({0x85, 0x80, 0xFA}), 300000},
               {kLongestTimeSpan, Bytes({0xFB, 0xFB, 0xF9}), kLongestTimeSpan},
               {3600000, Bytes({0xFB, 0xFB, 0xF9}), kLongestTimeSpan},
               {-1, Bytes({0x80, 0x80, 0xFA}), 0},
               {750, Bytes({0xC0, 0xC0, 0xFA}), 750},
               {9, Bytes({0x80, 0x80, 0xFB}), 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(CodificarTiempo(c.ms), c.bytes) << c.ms;
    EXPECT_EQ(DecodificarTiempo(c.bytes), c.back) << c.ms;
  }
  // Bytes no builder makes still read within 0..59 minutes and seconds.
  EXPECT_EQ(DecodificarTiempo(Bytes({0x00, 0x7F, 0x00})), 0);
  EXPECT_EQ(DecodificarTiempo(Bytes({0xFF, 0xFF, 0xF9})), 59 * 60000 + 59 * 1000 + 500 + 250 + 249);
}

// Points travel in hundreds and coordinates with an offset of 500, both rounded half to even: 150
// and 250 both give 200, 1.5 gives 2 and -2.5 gives -2. Coordinates clamp to -500..61999.
TEST(MessageFields, PointsAndCoordinatesRoundHalfToEven) {
  const struct {
    std::int64_t points;
    std::int64_t back;
  } points[] = {{150, 200}, {250, 200}, {251, 300}, {50, 0}, {349, 300}, {-900, 0}, {99999999, 6249900}};
  for (const auto& c : points) {
    const std::string bytes = EncodePoints(c.points);
    EXPECT_EQ(DecodePoints(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1])), c.back) << c.points;
  }
  const struct {
    double coordinate;
    double back;
  } coordinates[] = {{0.5, 0}, {1.5, 2}, {-2.5, -2}, {-500, -500}, {-600, -500}, {61999, 61999}, {70000, 61999},
                     {12.49, 12}};
  for (const auto& c : coordinates) {
    const std::string bytes = EncodeCoordinate(c.coordinate);
    EXPECT_EQ(DecodeCoordinate(static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1])), c.back)
        << c.coordinate;
  }
}

// Letters, digits, "_", "-" and "." pass. A leading ".", slashes, spaces, non-ASCII, empty input
// and 65 characters are refused.
TEST(MessageFields, StageIdentifiers) {
  for (const char* good : {"CAVERNAS", "stage_2", "A-1.5", "X"}) EXPECT_TRUE(IsStageIdentifier(good)) << good;
  for (const std::string& bad : {std::string(), std::string(".hidden"), std::string("a/b"), std::string("a\\b"),
                                std::string("ñ"), std::string("a b"), std::string(65, 'x')}) {
    EXPECT_FALSE(IsStageIdentifier(bad)) << bad;
  }
}

}  // namespace
}  // namespace vantrix::online

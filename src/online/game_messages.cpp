/*
 * Converts each GameMessage alternative to bytes and back. Small messages start with a kind byte
 * and a slot byte and lie back to back in one frame. Every other kind fills a frame alone, with
 * its body following the kind byte. ReadMessages walks a frame, using SmallLength to size each
 * small message and SmallFrom to decode it, while ParseMessage takes exactly one message. Builders
 * clamp or substitute values so every byte stays in the coded range, and parsers refuse what no
 * builder writes.
 */
#include "online/game_messages.h"

#include <algorithm>
#include <cstdio>

#include "online/frame_codec.h"
#include "online/message_fields.h"
#include "online/wire_text.h"
#include "platform/text.h"

namespace vantrix::online {

namespace {

constexpr int kLargestByte = 249;
// The largest value EncodePair carries, 249 * 250 + 249.
constexpr int kLargestPair = 62499;
// Coded clamps, so a value below -120 arrives as -120 and one above 129 arrives as 129.
constexpr int kSignedOffset = 120;  // speed and depth of a created enemy travel + 120
// The flags byte of a created enemy: bits 0 to 2 hold the followed player's index minus 1, bit 3
// the capsule and bit 4 the end of the stage. The parser refuses 32 or more.
constexpr int kFollowedMask = 7;
constexpr int kCapsuleFlag = 8;
constexpr int kEndsStageFlag = 16;
// The class byte is the class's index in kClasses times 8 plus the subtype letter's offset from
// 'A', so it stays below 24.
constexpr int kClassStride = 8;
constexpr char kClasses[] = {'N', 'B', 'M'};
constexpr char kNameEnd = '/';
constexpr char kEntryEnd = '$';
constexpr std::string_view kChatEnd = "$$";
constexpr std::size_t kCodeLength = 4;
constexpr std::size_t kVersionDigits = 3;

// Clamped rather than passed to CodificarByte as it is, so a negative value travels as 0 instead
// of as its magnitude.
char Coded(int value) { return static_cast<char>(CodificarByte(std::clamp(value, 0, kLargestByte))); }
int Field(std::string_view bytes, std::size_t index) { return DecodificarByte(static_cast<std::uint8_t>(bytes[index])); }
std::uint8_t Raw(std::string_view bytes, std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); }
std::string Pair(int value) { return EncodePair(std::clamp(value, 0, kLargestPair)); }
int PairAt(std::string_view bytes, std::size_t low, std::size_t high) { return DecodePair(Raw(bytes, low), Raw(bytes, high)); }

std::string Head(MessageKind kind) { return std::string(1, Coded(static_cast<int>(kind))); }
std::string Head(MessageKind kind, int slot) { return Head(kind) + Coded(slot); }

// A stage position: X low, Y low, X high, Y high.
std::string PositionBytes(double x, double y) {
  // Each coordinate comes as two bytes, low then high, and they are interleaved; XAt and YAt read
  // them back at offsets 0 and 2, and 1 and 3.
  const std::string px = EncodeCoordinate(x);
  const std::string py = EncodeCoordinate(y);
  return std::string{px[0], py[0], px[1], py[1]};
}
double XAt(std::string_view p) { return DecodeCoordinate(Raw(p, 0), Raw(p, 2)); }
double YAt(std::string_view p) { return DecodeCoordinate(Raw(p, 1), Raw(p, 3)); }

// Builders send 'N' for any other result letter, and parsers refuse it.
bool IsResult(char c) { return c == 'C' || c == 'F' || c == 'A' || c == 'N'; }
// Builders send '1' for any other reason, and parsers refuse it.
bool IsReason(char c) { return c >= '1' && c <= '4'; }
// The start of a stage digest: four letters or digits.
bool IsStageCode(std::string_view code) {
  return code.size() == kCodeLength && std::all_of(code.begin(), code.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

std::string IdentifierToWire(std::string_view identifier) {
  // An invalid identifier is sent as nothing, which the parser reads as empty.
  return IsStageIdentifier(identifier) ? std::string(identifier) : std::string();
}
// Empty stays empty; anything that is not a stage identifier refuses the message.
std::optional<std::string> IdentifierFromWire(std::string_view wire) {
  const std::string_view trimmed = platform::trim(wire);
  if (trimmed.empty()) return std::string();
  if (!IsStageIdentifier(trimmed)) return std::nullopt;
  return std::string(trimmed);
}

std::string CountryToWire(std::string_view pais) {
  std::string wire = FieldToWire(pais, 2);
  // Always exactly two characters: a shorter country is padded with 'x', so an empty one travels
  // as "xx".
  wire.resize(2, 'x');
  return wire;
}

// name '/' country(2) flame skin; kind 1 sends the name in lower case.
std::string DescriptionBytes(const PlayerDescription& p, bool lowerCase) {
  const std::string name = lowerCase ? platform::toLower(p.Nombre) : p.Nombre;
  return FieldToWire(name, kMaxNameLength) + kNameEnd + CountryToWire(p.Pais) + (p.VerLlama ? '1' : '0') +
         FieldToWire(p.Nave, kMaxFieldLength);
}
std::optional<PlayerDescription> DescriptionFrom(std::string_view bytes, bool lowerCase) {
  const std::size_t slash = bytes.find(kNameEnd);
  // At least three bytes must follow the slash, for the country and the flame; the skin may be
  // empty.
  if (slash == std::string_view::npos || bytes.size() - slash < 4) return std::nullopt;
  PlayerDescription p;
  p.Nombre = FieldFromWire(bytes.substr(0, slash), kMaxNameLength);
  if (lowerCase) p.Nombre = platform::toLower(p.Nombre);
  if (p.Nombre.empty()) return std::nullopt;
  // The country is padded to two characters again before being turned back into text.
  p.Pais = FromWireText(CountryToWire(FieldFromWire(bytes.substr(slash + 1, 2), 2)));
  p.VerLlama = bytes[slash + 3] == '1';
  p.Nave = FieldFromWire(bytes.substr(slash + 4), kMaxFieldLength);
  return p;
}

int ClassByte(char clase, char subTipo) {
  const auto found = std::find(std::begin(kClasses), std::end(kClasses), clase);
  const int cls = found == std::end(kClasses) ? 0 : static_cast<int>(found - std::begin(kClasses));
  // An unknown class counts as 'N', and the subtype is clamped to 'A'..'H'. Class 'B' with subtype
  // 'C' gives 1 * 8 + 2 = 10, which CreationFrom reads back as 'B' and 'C'.
  return cls * kClassStride + std::clamp(subTipo - 'A', 0, kClassStride - 1);
}

// ---- builders ----

std::string Build(const Announcement& m) { return Head(MessageKind::Announcement, m.slot) + DescriptionBytes(m.player, true); }

// Kind, slot, four position bytes and four coded bytes make ten bytes, the eight-byte payload
// FixedPayload expects.
std::string Build(const Position& m) {
  return Head(MessageKind::Position, m.slot) + PositionBytes(m.X, m.Y) + Coded(m.frameByte) + Coded(m.screenXByte) +
         Coded(m.screenYByte) + Coded(m.flameWidth);
}

// An empty text would end the reading of the batch it travels in: it builds nothing.
std::string Build(const Chat& m) {
  // The text is cleaned before it is put in wire form and given the "$$" terminator.
  const std::string text = ToWireText(CleanChat(m.text));
  if (text.empty()) return {};
  return Head(MessageKind::Chat, m.slot) + text + std::string(kChatEnd);
}

std::string Build(const StageResult& m) {
  return Head(MessageKind::StageResult, m.slot) + (IsResult(m.result) ? m.result : 'N');
}

std::string Build(const EnemyCreation& m) {
  const std::string x = EncodeCoordinate(m.XEnemigo);
  const std::string y = EncodeCoordinate(m.YEnemigo);
  const std::string id = Pair(m.IDEnemigo);
  // Followed player 3 with a capsule gives 2 + 8 = 10.
  const int flags = (std::clamp(m.IndiceJugadorSigo, 1, kMaxSlot) - 1) + (m.DaCapsula ? kCapsuleFlag : 0) +
                    (m.FinNivel ? kEndsStageFlag : 0);
  // Payload offsets: 0 type; 1 and 2 the low bytes of X and Y; 3 X's high byte; 4 speed; 5
  // ProbabilidadDisparo; 6 group; 7 the ID's low byte; 8 flags; 9 class; 10 and 11 Temporal1 and
  // Temporal2; 12 depth; 13 to 15 Parametro0 to Parametro2; 16 Y's high byte; 17 the ID's high
  // byte. These are the eighteen bytes CreationFrom reads at the same offsets.
  std::string bytes = Head(MessageKind::EnemyCreation, m.slot);
  bytes += Coded(m.TipoEnemigo);
  bytes += {x[0], y[0], x[1]};
  bytes += Coded(m.VelocidadEnemigo + kSignedOffset);
  bytes += Coded(m.ProbabilidadDisparo);
  bytes += Coded(m.Grupo);
  bytes += id[0];
  bytes += Coded(flags);
  bytes += Coded(ClassByte(m.ClaseEnemigo, m.SubTipoEnemigo));
  bytes += Coded(m.Temporal1);
  bytes += Coded(m.Temporal2);
  bytes += Coded(m.ZEnemigo + kSignedOffset);
  bytes += Coded(m.Parametro0);
  bytes += Coded(m.Parametro1);
  bytes += Coded(m.Parametro2);
  bytes += {y[1], id[1]};
  return bytes;
}

std::string Build(const Weapons& m) {
  std::string bytes = Head(MessageKind::Weapons, m.slot);
  // Seven levels and the shield byte, then two bytes of points, make the ten-byte payload
  // WeaponsFrom reads.
  for (const int level : {m.NumMissile, m.NumNormal, m.NumUpLaser, m.NumDiagonal, m.NumRipple, m.NumLaser, m.NumOption,
                          m.shieldByte}) {
    bytes += Coded(level);
  }
  return bytes + EncodePoints(m.PuntosFase);
}

std::string Build(const EnemyState& m) {
  // Four position bytes, the frame byte, Toques, the ID pair and two parameters make ten payload
  // bytes.
  return Head(MessageKind::EnemyState, m.slot) + PositionBytes(m.X, m.Y) + Coded(m.frameByte) + Coded(m.Toques) +
         Pair(m.IDEnemigo) + Coded(m.ParametroOnline1) + Coded(m.ParametroOnline2);
}

std::string Build(const Score& m) { return Head(MessageKind::Score, m.slot) + EncodePoints(m.Puntos); }

// No slot byte: this is a large message, and its body is only the time.
std::string Build(const Start& m) { return Head(MessageKind::Start) + CodificarTiempo(m.timeLeft); }

std::string Build(const PlayerLeave& m) {
  return Head(MessageKind::PlayerLeave, m.slot) + (IsReason(m.reason) ? m.reason : '1');
}

std::string Build(const StageSelection& m) {
  // An invalid code travels as "0000", which IsStageCode still accepts. The parser takes the level
  // and flag at body bytes 4 and 5 and the identifier from byte 9 on.
  return Head(MessageKind::StageSelection) + (IsStageCode(m.code) ? m.code : std::string(kCodeLength, '0')) + Coded(m.level) + Coded(m.inProgress ? 1 : 0) +
         CodificarTiempo(m.timeLeft) + IdentifierToWire(m.identifier);
}

std::string Build(const StageMissing& m) {
  // A large message that still carries a slot, which MissingFrom reads as the body's first byte.
  return Head(MessageKind::StageMissing, m.slot) + (m.differentCopy ? '1' : '0') + IdentifierToWire(m.identifier);
}

std::string Build(const StageEnd&) { return Head(MessageKind::StageEnd); }

std::string Build(const Version& m) {
  char digits[8];
  // Three zero-padded digits: 42 becomes "042", and anything above 999 becomes "999".
  std::snprintf(digits, sizeof digits, "%03d", std::clamp(m.version, 0, 999));
  return Head(MessageKind::Version) + digits + FieldToWire(m.address, kMaxFieldLength);
}

std::string Build(const EnemyRequest& m) { return Head(MessageKind::EnemyRequest) + Pair(m.IDEnemigo); }

std::string Build(const PlayersRequest&) { return Head(MessageKind::PlayersRequest); }

std::string Build(const NameInUse& m) { return Head(MessageKind::NameInUse) + FieldToWire(m.name, kMaxNameLength); }

std::string Build(const Master& m) { return Head(MessageKind::Master) + Coded(m.IDMaster); }

std::string Build(const PlayersList& m) {
  std::string bytes = Head(MessageKind::PlayersList);
  // Each entry is the coded ID, the description with its name as given, and '$'.
  for (const PlayerEntry& entry : m.entries) bytes += Coded(entry.id) + DescriptionBytes(entry.player, false) + kEntryEnd;
  return bytes;
}

// ---- parsers: `p` is the payload after the kind and slot (small) or the body after the kind (large) ----

std::optional<GameMessage> Announce(int slot, std::string_view p) {
  // SmallLength gives an announcement the rest of the frame, so its description is the whole
  // remaining payload.
  const auto player = DescriptionFrom(p, true);
  if (!player) return std::nullopt;
  return Announcement{slot, *player};
}

GameMessage PositionFrom(int slot, std::string_view p) {
  return Position{slot, XAt(p), YAt(p), Field(p, 4), Field(p, 5), Field(p, 6), Field(p, 7)};
}

std::optional<GameMessage> ChatFrom(int slot, std::string_view text) {
  // The text arrives without its "$$", and one that cleans to nothing is refused.
  std::string clean = CleanChat(FromWireText(text));
  if (clean.empty()) return std::nullopt;
  return Chat{slot, std::move(clean)};
}

std::optional<GameMessage> ResultFrom(int slot, std::string_view p) {
  if (!IsResult(p[0])) return std::nullopt;
  return StageResult{slot, p[0]};
}

std::optional<GameMessage> CreationFrom(int slot, std::string_view p) {
  const int flags = Field(p, 8);
  const int cls = Field(p, 9);
  // These bounds keep the flag bits within the three known fields and the class index within
  // kClasses.
  if (flags >= 2 * kEndsStageFlag || cls >= kClassStride * static_cast<int>(std::size(kClasses))) return std::nullopt;
  EnemyCreation m;
  m.slot = slot;
  m.TipoEnemigo = Field(p, 0);
  m.XEnemigo = DecodeCoordinate(Raw(p, 1), Raw(p, 3));
  // The high bytes of Y and of the ID sit at offsets 16 and 17, after all the other fields.
  m.YEnemigo = DecodeCoordinate(Raw(p, 2), Raw(p, 16));
  m.VelocidadEnemigo = Field(p, 4) - kSignedOffset;
  m.ProbabilidadDisparo = Field(p, 5);
  m.Grupo = Field(p, 6);
  m.IDEnemigo = PairAt(p, 7, 17);
  // Stored as the index minus 1, so 0..7 reads back as 1..8.
  m.IndiceJugadorSigo = (flags & kFollowedMask) + 1;
  m.DaCapsula = (flags & kCapsuleFlag) != 0;
  m.FinNivel = (flags & kEndsStageFlag) != 0;
  m.ClaseEnemigo = kClasses[cls / kClassStride];
  m.SubTipoEnemigo = static_cast<char>('A' + cls % kClassStride);
  m.Temporal1 = Field(p, 10);
  m.Temporal2 = Field(p, 11);
  m.ZEnemigo = Field(p, 12) - kSignedOffset;
  m.Parametro0 = Field(p, 13);
  m.Parametro1 = Field(p, 14);
  m.Parametro2 = Field(p, 15);
  return m;
}

GameMessage WeaponsFrom(int slot, std::string_view p) {
  return Weapons{slot,        Field(p, 0), Field(p, 1), Field(p, 2), Field(p, 3), Field(p, 4), Field(p, 5),
                 Field(p, 6), Field(p, 7), DecodePoints(Raw(p, 8), Raw(p, 9))};
}

GameMessage EnemyStateFrom(int slot, std::string_view p) {
  return EnemyState{slot, XAt(p), YAt(p), Field(p, 4), Field(p, 5), PairAt(p, 6, 7), Field(p, 8), Field(p, 9)};
}

std::optional<GameMessage> LeaveFrom(int slot, std::string_view p) {
  if (!IsReason(p[0])) return std::nullopt;
  return PlayerLeave{slot, p[0]};
}

std::optional<GameMessage> SelectionFrom(std::string_view body) {
  // At least nine bytes are needed, reaching the offset where the identifier starts.
  if (body.size() <= 8) return std::nullopt;
  StageSelection m;
  m.code = std::string(body.substr(0, kCodeLength));
  if (!IsStageCode(m.code)) return std::nullopt;
  m.level = Field(body, 4);
  // Only a value of exactly 1 means in progress.
  m.inProgress = Field(body, 5) == 1;
  m.timeLeft = DecodificarTiempo(body.substr(6, kTimeSpanBytes));
  // The identifier may be empty, but an invalid one refuses the whole message.
  const auto identifier = IdentifierFromWire(body.substr(9));
  if (!identifier) return std::nullopt;
  m.identifier = *identifier;
  return m;
}

std::optional<GameMessage> MissingFrom(std::string_view body) {
  // Byte 0 is the slot, and byte 1 must be the flag '0' or '1'.
  if (body.size() < 2 || (body[1] != '0' && body[1] != '1')) return std::nullopt;
  const auto identifier = IdentifierFromWire(body.substr(2));
  if (!identifier) return std::nullopt;
  return StageMissing{Field(body, 0), body[1] == '1', *identifier};
}

std::optional<GameMessage> VersionFrom(std::string_view body) {
  if (body.size() < kVersionDigits) return std::nullopt;
  int version = 0;
  for (std::size_t i = 0; i < kVersionDigits; ++i) {
    // Any non-digit among the three refuses the message; the rest of the body is the address.
    if (body[i] < '0' || body[i] > '9') return std::nullopt;
    version = version * 10 + (body[i] - '0');
  }
  return Version{version, FieldFromWire(body.substr(kVersionDigits), kMaxFieldLength)};
}

GameMessage ListFrom(std::string_view body, int maxSlot) {
  PlayersList list;
  // Reads at most maxSlot entries separated by '$'; the last one may lack its '$'.
  while (!body.empty() && static_cast<int>(list.entries.size()) < maxSlot) {
    const std::size_t end = std::min(body.find(kEntryEnd), body.size());
    const std::string_view entry = body.substr(0, end);
    body = end < body.size() ? body.substr(end + 1) : std::string_view{};
    // Empty pieces, as between two consecutive '$', are skipped.
    if (entry.empty()) continue;
    const int id = Field(entry, 0);
    const auto player = DescriptionFrom(entry.substr(1), false);
    // An entry with an unreadable description or an ID outside 1..maxSlot is dropped.
    if (!player || id < 1 || id > maxSlot) continue;
    // When an ID or a name (ignoring case) repeats, the first entry wins.
    const bool repeated = std::any_of(list.entries.begin(), list.entries.end(), [&](const PlayerEntry& e) {
      return e.id == id || platform::equalsIgnoreCase(e.player.Nombre, player->Nombre);
    });
    if (!repeated) list.entries.push_back({id, *player});
  }
  return list;
}

std::optional<GameMessage> LargeFrom(int kind, std::string_view body, int maxSlot) {
  // Bounds are checked per kind before any field is read. StageEnd and PlayersRequest ignore their
  // body, and NameInUse accepts any body, even an empty one.
  switch (static_cast<MessageKind>(kind)) {
    case MessageKind::Start:
      if (body.size() < kTimeSpanBytes) return std::nullopt;
      return Start{DecodificarTiempo(body)};
    case MessageKind::StageSelection: return SelectionFrom(body);
    case MessageKind::StageMissing: return MissingFrom(body);
    case MessageKind::StageEnd: return StageEnd{};
    case MessageKind::Version: return VersionFrom(body);
    case MessageKind::EnemyRequest:
      if (body.size() < 2) return std::nullopt;
      return EnemyRequest{PairAt(body, 0, 1)};
    case MessageKind::PlayersRequest: return PlayersRequest{};
    case MessageKind::NameInUse: return NameInUse{FieldFromWire(body, kMaxNameLength)};
    case MessageKind::Master:
      if (body.empty()) return std::nullopt;
      return Master{Field(body, 0)};
    case MessageKind::PlayersList: return ListFrom(body, maxSlot);
    default: return std::nullopt;
  }
}

// Payload sizes of the fixed small messages; -1 for the others.
int FixedPayload(int kind) {
  // Announcement and Chat have no fixed size, so SmallLength measures them separately.
  switch (static_cast<MessageKind>(kind)) {
    case MessageKind::Position: return 8;
    case MessageKind::StageResult: return 1;
    case MessageKind::EnemyCreation: return 18;
    case MessageKind::Weapons: return 10;
    case MessageKind::EnemyState: return 10;
    case MessageKind::Score: return 2;
    case MessageKind::PlayerLeave: return 1;
    default: return -1;
  }
}

// The length of a chat text up to its "$$": the terminator is the last two of the first run of "$"
// that holds two. Nothing without a terminator.
std::optional<std::size_t> ChatTextLength(std::string_view text) {
  // With the text "a$$$", the first "$$" starts at 1, the run of '$' ends at 4, and the length is
  // 4 - 2 = 2, which keeps "a$" as the text.
  const std::size_t first = text.find(kChatEnd);
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t runEnd = first;
  while (runEnd < text.size() && text[runEnd] == '$') ++runEnd;
  return runEnd - kChatEnd.size();
}

// The byte count of the small message at the start of `bytes` (kind and slot included); nothing when
// the reading must end there.
std::optional<std::size_t> SmallLength(std::string_view bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const int kind = Field(bytes, 0);
  // An announcement has no end marker, so it takes every remaining byte and is the last message
  // read from its frame.
  if (kind == static_cast<int>(MessageKind::Announcement)) return bytes.size();
  if (kind == static_cast<int>(MessageKind::Chat)) {
    const auto text = ChatTextLength(bytes.substr(2));
    // A chat whose text is empty ends the reading, since Build never sends one.
    if (!text || *text == 0) return std::nullopt;
    return 2 + *text + kChatEnd.size();
  }
  const int payload = FixedPayload(kind);
  // An unknown kind, or a fixed one cut short, ends the reading because there is no way to find
  // where the next message starts.
  if (payload < 0 || bytes.size() < 2 + static_cast<std::size_t>(payload)) return std::nullopt;
  return 2 + static_cast<std::size_t>(payload);
}

std::optional<GameMessage> SmallFrom(int kind, int slot, std::string_view p) {
  switch (static_cast<MessageKind>(kind)) {
    case MessageKind::Announcement: return Announce(slot, p);
    case MessageKind::Position: return PositionFrom(slot, p);
    // The payload still ends with "$$", which is cut off here.
    case MessageKind::Chat: return ChatFrom(slot, p.substr(0, p.size() - kChatEnd.size()));
    case MessageKind::StageResult: return ResultFrom(slot, p);
    case MessageKind::EnemyCreation: return CreationFrom(slot, p);
    case MessageKind::Weapons: return WeaponsFrom(slot, p);
    case MessageKind::EnemyState: return EnemyStateFrom(slot, p);
    case MessageKind::Score: return Score{slot, DecodePoints(Raw(p, 0), Raw(p, 1))};
    case MessageKind::PlayerLeave: return LeaveFrom(slot, p);
    default: return std::nullopt;
  }
}

// PlayerLeave is read as a small message too, so it carries a slot and can share a frame.
bool IsSmall(int kind) { return kind <= kLastSmallKind || kind == static_cast<int>(MessageKind::PlayerLeave); }

}  // namespace

MessageKind MessageKindOf(const GameMessage& message) {
  // The kinds must be listed in the order of GameMessage's alternatives, since index() picks the
  // entry; the assertion checks only the count.
  static constexpr MessageKind kKinds[] = {
      MessageKind::Announcement,   MessageKind::Position,     MessageKind::Chat,           MessageKind::StageResult,
      MessageKind::EnemyCreation,  MessageKind::Weapons,      MessageKind::EnemyState,     MessageKind::Score,
      MessageKind::Start,          MessageKind::PlayerLeave,  MessageKind::StageSelection, MessageKind::StageMissing,
      MessageKind::StageEnd,       MessageKind::Version,      MessageKind::EnemyRequest,   MessageKind::PlayersRequest,
      MessageKind::NameInUse,      MessageKind::Master,       MessageKind::PlayersList};
  static_assert(std::size(kKinds) == std::variant_size_v<GameMessage>);
  return kKinds[message.index()];
}

std::optional<int> SlotOf(const GameMessage& message) {
  return std::visit(
      [](const auto& m) -> std::optional<int> {
        if constexpr (requires { m.slot; }) {
          return m.slot;
        } else {
          return std::nullopt;
        }
      },
      message);
}

std::string BuildMessage(const GameMessage& message) {
  // A Chat whose text cleans to nothing gives an empty string.
  return std::visit([](const auto& m) { return Build(m); }, message);
}

std::optional<GameMessage> ParseMessage(std::string_view bytes, int maxSlot) {
  if (bytes.empty()) return std::nullopt;
  const int kind = Field(bytes, 0);
  // A large message takes the whole rest of the bytes as its body.
  if (!IsSmall(kind)) return LargeFrom(kind, bytes.substr(1), maxSlot);
  const auto length = SmallLength(bytes);
  // A small message must fill the bytes exactly, so a Position with one extra byte is refused.
  if (!length || *length != bytes.size()) return std::nullopt;
  return SmallFrom(kind, Field(bytes, 1), bytes.substr(2));
}

std::vector<GameMessage> ReadMessages(std::string_view frame, int maxSlot) {
  std::vector<GameMessage> messages;
  if (frame.empty()) return messages;
  // A frame led by a large kind holds only that message.
  if (!IsSmall(Field(frame, 0))) {
    if (auto message = ParseMessage(frame, maxSlot)) messages.push_back(std::move(*message));
    return messages;
  }
  // Reading stops at the first message whose length cannot be found, and the bytes from there on
  // are dropped.
  while (const auto length = SmallLength(frame)) {
    const std::string_view bytes = frame.substr(0, *length);
    // A message that fails to decode is skipped, but its known length lets reading go on with the
    // next one.
    if (auto message = SmallFrom(Field(bytes, 0), Field(bytes, 1), bytes.substr(2))) {
      messages.push_back(std::move(*message));
    }
    frame.remove_prefix(*length);
  }
  return messages;
}

}  // namespace vantrix::online

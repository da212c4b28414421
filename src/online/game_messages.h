#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The game messages (kinds 1 to 8 and 101 to 113) as typed records, with their builders and parsers:
// bytes <-> records, no game state. How the game side uses it:
//   sending:   online.AdjuntarTrama(true, BuildMessage(Weapons{...}), false), or EnviarTrama for the
//              large kinds (they always travel one per frame, at once);
//   receiving: in `OnMensaje`(peer, text, tuTrama), `ReadMessages(text)` gives every message the frame
//              or batch holds, in order; pass each through `AdmitMessage` (message_policy.h) with the
//              sender, then apply what it returns. Remote ships and enemies move with `DeadReckon`
//              (dead_reckoning.h).
// Texts are UTF-8 in the records and Windows-1252 on the wire; builders clean them (no control
// characters, no separators, bounded lengths) and parsers give them back cleaned the same way, so
// that parsing what a builder made gives the record back. Numbers outside a field's range are clamped
// by the builder. docs/ONLINE.md has every message's bytes.
namespace vantrix::online {

enum class MessageKind : int {
  Announcement = 1,
  Position = 2,
  Chat = 3,
  StageResult = 4,
  EnemyCreation = 5,
  Weapons = 6,
  EnemyState = 7,
  Score = 8,
  Start = 101,
  PlayerLeave = 102,
  StageSelection = 103,
  StageMissing = 104,
  StageEnd = 105,
  Version = 106,
  EnemyRequest = 107,
  PlayersRequest = 108,
  NameInUse = 109,
  Master = 110,
  PlayersList = 113,
};
// A first byte above this makes the whole frame one large message.
inline constexpr int kLastSmallKind = 99;
inline constexpr int kGameVersion = 63;

// A ship as kind 1 and the players list describe it.
struct PlayerDescription {
  std::string Nombre;       // at most 15 characters; kind 1 sends it in lower case
  std::string Pais = "xx";  // two characters
  bool VerLlama = true;     // the flame flag
  std::string Nave;         // ship skin, the rest of the field
  bool operator==(const PlayerDescription&) const = default;
};

// Small messages: kind, slot (the owning peer's ID), payload.
struct Announcement {  // 1, to the end of the frame
  int slot = 0;
  PlayerDescription player;
  bool operator==(const Announcement&) const = default;
};
struct Position {  // 2
  int slot = 0;
  double X = 0;        // stage position, -500..61999 once it travelled
  double Y = 0;
  int frameByte = 0;   // animation frame, + 16 entering, + 32 killed, + 64 fired
  int screenXByte = 0; // screen X / 2.65, truncated
  int screenYByte = 0; // screen Y / 1.73, truncated
  int flameWidth = 0;
  bool operator==(const Position&) const = default;
};
struct Chat {  // 3, the text ends with "$$"
  int slot = 0;
  std::string text;  // at most 200 characters, never a "$"
  bool operator==(const Chat&) const = default;
};
struct StageResult {  // 4
  int slot = 0;
  char result = 'N';  // 'C' completed, 'F' failed, 'A' aborted, 'N' none
  bool operator==(const StageResult&) const = default;
};
struct EnemyCreation {  // 5, the fields of the stage event it spawns
  int slot = 0;
  int TipoEnemigo = 0;
  double XEnemigo = 0;
  double YEnemigo = 0;
  int VelocidadEnemigo = 0;  // -120..129
  int ProbabilidadDisparo = 0;
  int Grupo = 0;
  int IDEnemigo = 0;          // 0..62499
  int IndiceJugadorSigo = 1;  // 1..8
  bool DaCapsula = false;
  bool FinNivel = false;
  char ClaseEnemigo = 'N';    // 'N', 'B' or 'M'
  char SubTipoEnemigo = 'A';  // 'A'..'H'
  int Temporal1 = 0;
  int Temporal2 = 0;
  int ZEnemigo = 0;  // -120..129
  int Parametro0 = 0;
  int Parametro1 = 0;
  int Parametro2 = 0;
  bool operator==(const EnemyCreation&) const = default;
};
struct Weapons {  // 6
  int slot = 0;
  int NumMissile = 0;
  int NumNormal = 1;
  int NumUpLaser = 0;
  int NumDiagonal = 0;
  int NumRipple = 0;
  int NumLaser = 0;
  int NumOption = 0;
  int shieldByte = 0;  // `EstadoShield`, + 10 for the force field, 0 without a shield
  std::int64_t PuntosFase = 0;
  bool operator==(const Weapons&) const = default;
};
struct EnemyState {  // 7
  int slot = 0;
  double X = 0;
  double Y = 0;
  int frameByte = 0;  // animation frame 0..31, + 32 dead, + 64 fired
  int Toques = 0;
  int IDEnemigo = 0;
  int ParametroOnline1 = 0;
  int ParametroOnline2 = 0;
  bool operator==(const EnemyState&) const = default;
};
struct Score {  // 8
  int slot = 0;
  std::int64_t Puntos = 0;
  bool operator==(const Score&) const = default;
};

// Large messages: kind, then a body to the end of the frame.
struct Start {  // 101
  std::int64_t timeLeft = 0;  // ms
  bool operator==(const Start&) const = default;
};
struct PlayerLeave {  // 102; also read as a small message inside a batch
  int slot = 0;
  char reason = '1';  // '1' left, '2' fell, '3' wrong version, '4' expelled
  bool operator==(const PlayerLeave&) const = default;
};
struct StageSelection {  // 103
  std::string code = "0000";  // the first 4 characters of the stage's digest
  int level = 0;              // 0 starts a new game
  bool inProgress = false;
  std::int64_t timeLeft = 0;  // ms; a negative time travels as 0
  std::string identifier;     // empty for no stage
  bool operator==(const StageSelection&) const = default;
};
struct StageMissing {  // 104
  int slot = 0;
  bool differentCopy = false;  // '1': another copy; '0': not installed
  std::string identifier;
  bool operator==(const StageMissing&) const = default;
};
struct StageEnd {  // 105
  bool operator==(const StageEnd&) const = default;
};
struct Version {  // 106
  int version = kGameVersion;  // three digits on the wire
  std::string address;
  bool operator==(const Version&) const = default;
};
struct EnemyRequest {  // 107
  int IDEnemigo = 0;
  bool operator==(const EnemyRequest&) const = default;
};
struct PlayersRequest {  // 108
  bool operator==(const PlayersRequest&) const = default;
};
struct NameInUse {  // 109
  std::string name;
  bool operator==(const NameInUse&) const = default;
};
struct Master {  // 110
  int IDMaster = 0;
  bool operator==(const Master&) const = default;
};
struct PlayerEntry {
  int id = 0;
  PlayerDescription player;
  bool operator==(const PlayerEntry&) const = default;
};
struct PlayersList {  // 113; a client sends it empty
  std::vector<PlayerEntry> entries;
  bool operator==(const PlayersList&) const = default;
};

using GameMessage = std::variant<Announcement, Position, Chat, StageResult, EnemyCreation, Weapons, EnemyState, Score,
                                 Start, PlayerLeave, StageSelection, StageMissing, StageEnd, Version, EnemyRequest,
                                 PlayersRequest, NameInUse, Master, PlayersList>;

MessageKind MessageKindOf(const GameMessage& message);
// The message's slot, for the kinds that carry one (small messages, 102 and 104).
std::optional<int> SlotOf(const GameMessage& message);

// The bytes of one message, kind first. A chat line whose text is empty once cleaned builds nothing
// (an empty text would end the reading of its batch).
std::string BuildMessage(const GameMessage& message);

// Players lists keep at most `maxSlot` entries, with IDs 1..maxSlot and no repeated ID or name
// (ignoring case).
inline constexpr int kMaxSlot = 8;

// One message whose bytes are exactly `bytes` (kind first); nothing when they are not a well-formed
// message. A large message's body runs to the end of the frame.
std::optional<GameMessage> ParseMessage(std::string_view bytes, int maxSlot = kMaxSlot);

// Every message of a frame or a batch, in order. A first byte above 99 makes the frame one large
// message, except 102 (player leaving), which is read as a small message of two bytes wherever it
// stands, so that one attached to a batch loses nothing. Small messages follow each other: fixed
// sizes for kinds 2, 4 to 8 and 102, kind 3 up to its "$$" (the last two of the first run of "$", so
// a text ending in "$" cannot break the batch), kind 1 to the end. An unknown kind, an empty chat
// text or a message cut short ends the reading; a message of the right size whose content is invalid
// (an unknown stage result or leave reason, an enemy class past "M") is skipped.
std::vector<GameMessage> ReadMessages(std::string_view frame, int maxSlot = kMaxSlot);

}  // namespace vantrix::online

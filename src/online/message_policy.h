#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/game_messages.h"

// Who may send which game message, decided before the game applies it. Pure: the caller says who sent
// the frame and what this machine knows; the answer is the message to apply (sometimes rewritten) or
// nothing, with the reason for the log.
namespace vantrix::online {

// The most a received weapons message may say; the game fills it from its power-up bar's tops and the
// `MaxOptionsTotal` setting.
struct WeaponLimits {
  int NumMissile = 249;
  int NumNormal = 249;
  int NumUpLaser = 249;
  int NumDiagonal = 249;
  int NumRipple = 249;
  int NumLaser = 249;
  int NumOption = 4;
  int shieldByte = 20;  // a front shield of strength 1..10, or a force field 11..20
};
Weapons ClampWeapons(Weapons weapons, const WeaponLimits& limits);

// The peer a frame came from.
struct Sender {
  int id = 0;
  bool isServer = false;  // it is the server's peer
};

// What this machine knows when it judges a message.
struct PolicyView {
  bool server = false;         // this machine hosts the game
  int localId = 0;             // this machine's peer ID (the local ship's slot)
  std::string localName;       // the local ship's name
  int masterId = 0;            // `IDMaster`, 0 for none
  bool masterSetting = false;  // the `Master` setting: a host without a player of its own
  int maxSlot = kMaxSlot;
  // On the server: which slots a live peer owns (index = slot, 0..kMaxSlot).
  std::array<bool, kMaxSlot + 1> livePeer{};
  WeaponLimits limits;
};

struct Admission {
  std::optional<GameMessage> message;  // what to apply; nothing when the message is dropped
  const char* reason = "";             // why it was dropped or rewritten, for the log
};

// The checks, on the server (about a client's message):
// - a small message's slot must be the sender's: positions, weapons, results, scores, announcements
//   and stage-missing notes about another player are dropped; an enemy state and a chat line are
//   rewritten to the sender's slot (so nobody chats as another player or, with slot 0, as the system);
// - start (101) and stage selection (103) only from the master, when the host has one;
// - enemy creation, version, name in use and master (5, 106, 109, 110) never from a client;
// - a players list from a client only asks for the list: its entries are dropped;
// - a player leaving (102) only for the sender's own slot or a slot no live peer owns, never slot 0.
// On a client: only what the server's peer sends; a players list loses the entries that would move
//   the local ship or put another ship in its slot.
// Both: slots outside 0..maxSlot are dropped; weapons are clamped to `limits`.
Admission AdmitMessage(GameMessage message, const Sender& sender, const PolicyView& view);

// A per-peer allowance of `perSecond` messages with bursts of `burst`; the times are the ms ticks of
// the caller's clock (they may wrap). A peer refused without a break of a second for `patience` ms is
// abusive: the server deactivates it.
class PeerRateLimit {
 public:
  struct Rate {
    double perSecond = 1;
    double burst = 1;
  };
  static constexpr Rate kChatLines{5, 5};
  static constexpr Rate kPlayersLists{1, 1};       // list broadcasts a client's 113 or 108 causes
  static constexpr Rate kRequests{4, 8};           // enemy requests (107)
  static constexpr Rate kEnemyStates{3000, 50};    // enemy states a client sends (about 50 a tick)
  static constexpr std::uint32_t kPatience = 5000;

  explicit PeerRateLimit(Rate rate, int maxPeer = kMaxSlot);
  // Counts one message from `peer`; false when it is over its allowance (a peer ID outside
  // 0..maxPeer is always refused).
  bool Allow(int peer, std::uint32_t now);
  bool Abusive(int peer, std::uint32_t now) const;
  // A peer that left: its successor starts afresh.
  void Forget(int peer);

 private:
  struct Account {
    double tokens = 0;
    std::uint32_t last = 0;
    bool started = false;
    bool refusing = false;
    std::uint32_t refusingSince = 0;
    std::uint32_t lastRefusal = 0;
  };
  Rate rate_;
  std::vector<Account> accounts_;
};

}  // namespace vantrix::online

/*
 * Decides what a received message may do before it is applied. AdmitMessage first drops any slot
 * outside the table and clamps weapon counts to the view's limits. A client then keeps only
 * messages from the server and filters its players list. A server accepts what a server-tagged
 * sender sends, and checks each client message by kind against the sender's slot and master role.
 * PeerRateLimit keeps a token bucket per peer ID and tracks runs of refusals, so that Abusive can
 * flag a peer refused for kPatience within one run.
 */
#include "online/message_policy.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace vantrix::online {

namespace {

constexpr std::uint32_t kBreak = 1000;  // a second without refusals ends a run of them

Admission Accept(GameMessage message, const char* reason = "") { return {std::move(message), reason}; }
Admission Drop(const char* reason) { return {std::nullopt, reason}; }

template <typename Message>
Admission WithSlot(Message message, int slot, const char* reason) {
  // A message that already names the sender's slot passes unchanged; otherwise the slot is
  // overwritten with the sender's and the reason records the rewrite.
  if (message.slot == slot) return Accept(std::move(message));
  message.slot = slot;
  return Accept(std::move(message), reason);
}

bool IsMaster(const Sender& sender, const PolicyView& view) {
  // A masterId of 0 never matches, even when sender.id is 0.
  return view.masterSetting && view.masterId != 0 && sender.id == view.masterId;
}

Admission AdmitLeave(const PlayerLeave& leave, const Sender& sender, const PolicyView& view) {
  // A client may announce its own leave, or the leave of a slot that is no longer live; slot 0 is
  // refused outright.
  if (leave.slot == 0) return Drop("a client's leave for any ship");
  if (leave.slot == sender.id || !view.livePeer[static_cast<std::size_t>(leave.slot)]) return Accept(leave);
  return Drop("a client's leave for another live player");
}

// On the server, a message from a client.
Admission AdmitFromClient(GameMessage message, const Sender& sender, const PolicyView& view) {
  // The slot rules below compare against sender.id, so a client outside 1..kMaxSlot may send
  // nothing.
  if (sender.id < 1 || sender.id > kMaxSlot) return Drop("a client without a slot");
  switch (MessageKindOf(message)) {
    case MessageKind::Announcement:
    case MessageKind::Position:
    case MessageKind::StageResult:
    case MessageKind::Weapons:
    case MessageKind::Score:
    case MessageKind::StageMissing:
      // Each of these kinds carries a slot, and it must be the sender's own.
      if (SlotOf(message) != sender.id) return Drop("a client's message about another slot");
      return Accept(std::move(message));
    case MessageKind::Chat:
      return WithSlot(std::get<Chat>(std::move(message)), sender.id, "chat relayed with the sender's slot");
    case MessageKind::EnemyState:
      return WithSlot(std::get<EnemyState>(std::move(message)), sender.id, "enemy state with the sender's slot");
    case MessageKind::Start:
    case MessageKind::StageSelection:
      if (!IsMaster(sender, view)) return Drop("start or stage selection from a client that is not the master");
      return Accept(std::move(message));
    case MessageKind::EnemyCreation:
    case MessageKind::Version:
    case MessageKind::NameInUse:
    case MessageKind::Master: return Drop("a host-only message from a client");
    case MessageKind::PlayerLeave: return AdmitLeave(std::get<PlayerLeave>(message), sender, view);
    case MessageKind::PlayersList:
      // A client's list is only a request, so a non-empty one is replaced by an empty list.
      if (std::get<PlayersList>(message).entries.empty()) return Accept(std::move(message));
      return Accept(PlayersList{}, "a client's players list only asks for the list");
    // The kinds left here are stage end, enemy request and players request, and they pass as sent.
    default: return Accept(std::move(message));
  }
}

// On a client, a message from the server: a players list never moves the local ship nor puts another
// ship in its slot.
Admission AdmitOnClient(GameMessage message, const Sender& sender, const PolicyView& view) {
  if (!sender.isServer) return Drop("not from the server");
  auto* list = std::get_if<PlayersList>(&message);
  if (list == nullptr) return Accept(std::move(message));
  const std::size_t before = list->entries.size();
  std::erase_if(list->entries, [&view](const PlayerEntry& entry) {
    const bool localName = platform::equalsIgnoreCase(entry.player.Nombre, view.localName);
    // An entry is removed when exactly one of "has the local name" and "has the local ID" holds.
    // With local ID 3 named "ann", {3,"Ann"} and {5,"bob"} stay, while {5,"ann"} and {3,"bob"} go.
    return localName != (entry.id == view.localId);
  });
  return Accept(std::move(message), list->entries.size() == before ? "" : "players list entries about the local ship");
}

}  // namespace

Weapons ClampWeapons(Weapons w, const WeaponLimits& limits) {
  // A negative limit clamps to 0 instead of giving std::clamp an inverted range.
  auto clamp = [](int& value, int top) { value = std::clamp(value, 0, std::max(top, 0)); };
  clamp(w.NumMissile, limits.NumMissile);
  clamp(w.NumNormal, limits.NumNormal);
  clamp(w.NumUpLaser, limits.NumUpLaser);
  clamp(w.NumDiagonal, limits.NumDiagonal);
  clamp(w.NumRipple, limits.NumRipple);
  clamp(w.NumLaser, limits.NumLaser);
  clamp(w.NumOption, limits.NumOption);
  clamp(w.shieldByte, limits.shieldByte);
  return w;
}

Admission AdmitMessage(GameMessage message, const Sender& sender, const PolicyView& view) {
  // Slots run 0..min(view.maxSlot, kMaxSlot); kinds without a slot skip this test.
  if (const auto slot = SlotOf(message); slot && (*slot < 0 || *slot > std::min(view.maxSlot, kMaxSlot))) {
    return Drop("a slot outside the table");
  }
  // The clamp comes before the role split, so both server and client get bounded counts, with no
  // reason recorded.
  if (auto* weapons = std::get_if<Weapons>(&message)) *weapons = ClampWeapons(*weapons, view.limits);
  if (!view.server) return AdmitOnClient(std::move(message), sender, view);
  if (sender.isServer) return Accept(std::move(message));
  return AdmitFromClient(std::move(message), sender, view);
}

PeerRateLimit::PeerRateLimit(Rate rate, int maxPeer)
    : rate_(rate), accounts_(static_cast<std::size_t>(std::max(maxPeer, 0)) + 1) {}

bool PeerRateLimit::Allow(int peer, std::uint32_t now) {
  if (peer < 0 || static_cast<std::size_t>(peer) >= accounts_.size()) return false;
  Account& a = accounts_[static_cast<std::size_t>(peer)];
  if (!a.started) {
    // A peer's first message starts its account with a full burst.
    a = Account{rate_.burst, now, true};
  } else {
    // The difference is unsigned, so a wrapped millisecond counter still gives the right elapsed
    // time.
    const std::uint32_t elapsed = now - a.last;
    // The bucket refills at perSecond tokens a second, capped at burst: with perSecond 20, 150 ms
    // adds 3 tokens.
    a.tokens = std::min(rate_.burst, a.tokens + elapsed * rate_.perSecond / 1000.0);
    a.last = now;
  }
  if (a.tokens >= 1) {
    a.tokens -= 1;
    // An accepted message ends a refusal run only once more than kBreak has passed since the last
    // refusal.
    if (a.refusing && now - a.lastRefusal > kBreak) a.refusing = false;
    return true;
  }
  // A refusal opens a new run when none is open or when the last refusal is more than kBreak old.
  if (!a.refusing || now - a.lastRefusal > kBreak) {
    a.refusing = true;
    a.refusingSince = now;
  }
  a.lastRefusal = now;
  return false;
}

bool PeerRateLimit::Abusive(int peer, std::uint32_t now) const {
  if (peer < 0 || static_cast<std::size_t>(peer) >= accounts_.size()) return false;
  const Account& a = accounts_[static_cast<std::size_t>(peer)];
  // A peer is abusive while its run is live, with the last refusal within kBreak, and that run has
  // lasted at least kPatience.
  return a.refusing && now - a.lastRefusal <= kBreak && a.lastRefusal - a.refusingSince >= kPatience;
}

void PeerRateLimit::Forget(int peer) {
  // Clearing the account means an ID later reused by a new peer does not inherit the old tokens or
  // refusal run.
  if (peer >= 0 && static_cast<std::size_t>(peer) < accounts_.size()) accounts_[static_cast<std::size_t>(peer)] = {};
}

}  // namespace vantrix::online

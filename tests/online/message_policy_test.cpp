/*
 * Tests the admission rules AdmitMessage applies to game messages, along with the weapon clamp and
 * the per-peer rate limit. Judge reduces each admission to dropped, accepted unchanged or
 * rewritten by comparing the admitted message with the one sent. The server-side table runs every
 * case against a fresh Host view. The client-side test uses a view with only a local ID and name
 * set. The rate test drives one limiter through a tick count that wraps.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/message_policy.h"

namespace vantrix::online {
namespace {

PlayerDescription Named(const char* name) {
  PlayerDescription player;
  player.Nombre = name;
  return player;
}

enum class Outcome { Accepted, Dropped, Rewritten };

// An empty admitted message means dropped; otherwise equality with the input tells accepted from
// rewritten, and out, when given, receives the admitted copy.
Outcome Judge(const GameMessage& message, const Sender& sender, const PolicyView& view, GameMessage* out = nullptr) {
  const Admission admission = AdmitMessage(message, sender, view);
  if (!admission.message) return Outcome::Dropped;
  if (out != nullptr) *out = *admission.message;
  return *admission.message == message ? Outcome::Accepted : Outcome::Rewritten;
}

// A host with a master (peer 2) and live peers 1, 2 and 3; the client in the cases is peer 3.
PolicyView Host() {
  PolicyView view;
  view.server = true;
  view.localId = 0;
  view.masterSetting = true;
  view.masterId = 2;
  // Four entries, slots 0 to 3, all live.
  view.livePeer = {true, true, true, true};
  return view;
}

TEST(MessagePolicy, TheServerChecksWhatAClientSays) {
  // The second field is true for the host's own messages and for the server as a client sees it.
  const Sender client{3, false};
  const Sender master{2, false};
  const Sender host{0, true};
  const struct {
    const char* name;
    Sender sender;
    GameMessage message;
    Outcome outcome;
  } cases[] = {
      {"own position", client, Position{3}, Outcome::Accepted},
      {"another's position", client, Position{1}, Outcome::Dropped},
      {"host's position", client, Position{0}, Outcome::Dropped},
      {"another's weapons", client, Weapons{1}, Outcome::Dropped},
      {"another's score", client, Score{2, 100}, Outcome::Dropped},
      {"another's stage result", client, StageResult{1, 'F'}, Outcome::Dropped},
      {"another's stage missing", client, StageMissing{1, false, "X"}, Outcome::Dropped},
      {"announcing in another slot", client, Announcement{4, Named("eve")}, Outcome::Dropped},
      {"own announcement", client, Announcement{3, Named("eve")}, Outcome::Accepted},
      {"chat as another", client, Chat{1, "hi"}, Outcome::Rewritten},
      {"chat as the system", client, Chat{0, "hi"}, Outcome::Rewritten},
      {"own chat", client, Chat{3, "hi"}, Outcome::Accepted},
      {"enemy state", client, EnemyState{1}, Outcome::Rewritten},
      {"start from a client", client, Start{1000}, Outcome::Dropped},
      {"start from the master", master, Start{1000}, Outcome::Accepted},
      {"stage from a client", client, StageSelection{}, Outcome::Dropped},
      {"stage from the master", master, StageSelection{}, Outcome::Accepted},
      {"enemy creation", client, EnemyCreation{3}, Outcome::Dropped},
      {"version", master, Version{62, ""}, Outcome::Dropped},
      {"name in use", master, NameInUse{"x"}, Outcome::Dropped},
      {"master", client, Master{3}, Outcome::Dropped},
      {"full players list", client, PlayersList{{{3, Named("eve")}}}, Outcome::Rewritten},
      {"empty players list", client, PlayersList{}, Outcome::Accepted},
      {"own leave", client, PlayerLeave{3, '3'}, Outcome::Accepted},
      {"leave of a live player", client, PlayerLeave{1, '1'}, Outcome::Dropped},
      {"leave of a gone player", client, PlayerLeave{5, '1'}, Outcome::Accepted},
      {"leave of any ship", client, PlayerLeave{0, '1'}, Outcome::Dropped},
      {"slot past the table", client, PlayerLeave{9, '1'}, Outcome::Dropped},
      {"stage end", client, StageEnd{}, Outcome::Accepted},
      {"enemy request", client, EnemyRequest{5}, Outcome::Accepted},
      {"the host's own", host, Position{1}, Outcome::Accepted},
      {"a client without an ID", Sender{0, false}, Chat{0, "hi"}, Outcome::Dropped},
  };
  // A client speaks only for its own slot: claims for other slots are dropped, chat and enemy
  // state are rewritten, and Start and StageSelection pass only from the master. A leave passes
  // for the client's own slot or slot 5, which is not live, but not for 0 or 9. A non-host sender
  // with ID 0 is always dropped.
  for (const auto& c : cases) EXPECT_EQ(Judge(c.message, c.sender, Host()), c.outcome) << c.name;

  GameMessage relayed;
  // A chat claiming system slot 0 from client 3 is relayed under slot 3.
  Judge(Chat{0, "hi"}, client, Host(), &relayed);
  EXPECT_EQ(std::get<Chat>(relayed).slot, 3);
  PolicyView noMaster = Host();
  // With the master setting off, peer 2 may no longer send Start; with masterId 0, a sender with
  // ID 0 is no master either.
  noMaster.masterSetting = false;
  EXPECT_EQ(Judge(Start{1000}, master, noMaster), Outcome::Dropped) << "a host with a player has no master";
  noMaster.masterSetting = true;
  noMaster.masterId = 0;
  EXPECT_EQ(Judge(StageSelection{}, Sender{0, false}, noMaster), Outcome::Dropped) << "peer 0 is not a master";
}

TEST(MessagePolicy, AClientHearsOnlyTheServerAndKeepsItsShip) {
  PolicyView view;
  // server is left unset, the same as the PolicyView{} used as the client case below, so this is a
  // client's view with local ID 3 and name Eve.
  view.localId = 3;
  view.localName = "Eve";
  const Sender server{1, true};
  // Only the sender flagged as server is heard, and even from it Position{12} is dropped.
  EXPECT_EQ(Judge(Position{1}, Sender{2, false}, view), Outcome::Dropped);
  EXPECT_EQ(Judge(Master{2}, server, view), Outcome::Accepted);
  EXPECT_EQ(Judge(Chat{0, "welcome"}, server, view), Outcome::Accepted);
  EXPECT_EQ(Judge(Position{12}, server, view), Outcome::Dropped);

  GameMessage out;
  // Entries that would take the client's ship are removed: slot 3 under another name, and "EVE" in
  // slot 2, which matches Eve regardless of case; ana and bo remain.
  const PlayersList list{{{1, Named("ana")}, {2, Named("EVE")}, {3, Named("mallory")}, {4, Named("bo")}}};
  EXPECT_EQ(Judge(list, server, view, &out), Outcome::Rewritten);
  std::vector<int> kept;
  for (const PlayerEntry& e : std::get<PlayersList>(out).entries) kept.push_back(e.id);
  EXPECT_EQ(kept, (std::vector<int>{1, 4}));
  // The client's own slot under its own name, in any letter case, passes unchanged.
  EXPECT_EQ(Judge(PlayersList{{{3, Named("eve")}, {1, Named("ana")}}}, server, view), Outcome::Accepted);
}

TEST(MessagePolicy, WeaponsAreClampedOnBothSides) {
  WeaponLimits limits;
  limits.NumMissile = 2;
  limits.NumLaser = 3;
  limits.NumOption = 4;
  // The fields sent as 249, 9, 249 and 200 come back as 2, 3, 4 and 20; the rest are unchanged.
  const Weapons sent{3, 249, 1, 0, 0, 0, 9, 249, 200, 0};
  const Weapons clamped{3, 2, 1, 0, 0, 0, 3, 4, 20, 0};
  EXPECT_EQ(ClampWeapons(sent, limits), clamped);
  // The same clamp applies on a server judging client 3 and on a client judging the server.
  for (const bool server : {true, false}) {
    PolicyView view = server ? Host() : PolicyView{};
    view.limits = limits;
    GameMessage out;
    EXPECT_EQ(Judge(sent, Sender{3, !server}, view, &out), Outcome::Rewritten) << server;
    EXPECT_EQ(std::get<Weapons>(out), clamped) << server;
  }
}

TEST(PeerRateLimit, AllowsBurstsThenTheRateAndFlagsAPeerThatKeepsPushing) {
  PeerRateLimit chat(PeerRateLimit::kChatLines);
  // 4294967000 is 296 below 2^32, so adding 1000 wraps the counter, and the refill must still
  // count a full second.
  std::uint32_t now = 4294967000u;  // the tick count wraps during the test
  int allowed = 0;
  // Twenty tries at one instant let five through for peer 1.
  for (int i = 0; i < 20; ++i) allowed += chat.Allow(1, now) ? 1 : 0;
  EXPECT_EQ(allowed, 5) << "the burst";
  EXPECT_TRUE(chat.Allow(2, now)) << "peers have their own allowance";
  // Peer 9 has no allowance, so it is refused.
  EXPECT_FALSE(chat.Allow(9, now)) << "no such peer";
  now += 1000;
  allowed = 0;
  for (int i = 0; i < 20; ++i) allowed += chat.Allow(1, now) ? 1 : 0;
  EXPECT_EQ(allowed, 5) << "a second refills five lines";
  EXPECT_FALSE(chat.Abusive(1, now));
  // Ten lines a second for six seconds: refused all along, abusive after five seconds.
  for (int tick = 0; tick < 60; ++tick) {
    // One try every 100 for 60 steps, six seconds in all.
    now += 100;
    chat.Allow(1, now);
  }
  EXPECT_TRUE(chat.Abusive(1, now));
  // 1500 later, with no tries in between, peer 1 is no longer abusive; peer 2 never was.
  EXPECT_FALSE(chat.Abusive(1, now + 1500)) << "it stopped";
  EXPECT_FALSE(chat.Abusive(2, now));
  // Forget clears both peer 1's allowance and its abuse record.
  chat.Forget(1);
  EXPECT_TRUE(chat.Allow(1, now)) << "a new peer in the slot starts afresh";
  EXPECT_FALSE(chat.Abusive(1, now));
}

}  // namespace
}  // namespace vantrix::online

// Feeds any bytes to the batch reader and passes what it reads through the sender checks, as a host
// hearing a client and as a client hearing its server (the first bytes choose the sender and the
// game's state). Checks that the reading is bounded, that the messages build back to a frame that reads
// the same, and that what the checks let through keeps to its slot and limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "online/dead_reckoning.h"
#include "online/game_messages.h"
#include "online/message_policy.h"
#include "platform/text.h"

namespace {

using namespace vantrix::online;

void check(bool condition) {
  if (!condition) std::abort();
}

PolicyView ViewFrom(std::uint8_t a, std::uint8_t b) {
  PolicyView view;
  view.server = (a & 1) != 0;
  view.masterSetting = (a & 2) != 0;
  view.masterId = (a >> 2) % 10;
  view.localId = b % 10;
  view.localName = "eve";
  for (int slot = 0; slot <= kMaxSlot; ++slot) view.livePeer[static_cast<std::size_t>(slot)] = ((b >> (slot % 8)) & 1) != 0;
  view.limits.NumMissile = 2;
  view.limits.NumOption = 4;
  return view;
}

void CheckAdmitted(const GameMessage& message, const Sender& sender, const PolicyView& view) {
  if (const auto slot = SlotOf(message)) {
    check(*slot >= 0 && *slot <= kMaxSlot);
    if (view.server && !sender.isServer && MessageKindOf(message) != MessageKind::PlayerLeave) check(*slot == sender.id && *slot >= 1);
  }
  if (const auto* weapons = std::get_if<Weapons>(&message)) {
    check(weapons->NumMissile <= 2 && weapons->NumOption <= 4 && weapons->shieldByte <= 20);
  }
  if (const auto* list = std::get_if<PlayersList>(&message)) {
    if (view.server && !sender.isServer) check(list->entries.empty());
    if (!view.server) {
      for (const PlayerEntry& e : list->entries) check((e.id == view.localId) == vantrix::platform::equalsIgnoreCase(e.player.Nombre, "eve"));
    }
  }
}

void Reckon(const std::vector<GameMessage>& messages, std::uint8_t age, bool prediction) {
  RemoteMotion motion;
  for (const GameMessage& message : messages) {
    const auto* position = std::get_if<Position>(&message);
    if (position == nullptr) continue;
    DeadReckon(motion, position->X, position->Y, static_cast<int>(age) - 1, position->frameByte, prediction);
    check(motion.IncX >= -2 && motion.IncX <= 2 && motion.IncY >= -2 && motion.IncY <= 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const PolicyView view = ViewFrom(data[0], data[1]);
  const Sender sender{data[2] % 10, (data[2] & 0x80) != 0};
  const std::string_view frame(reinterpret_cast<const char*>(data + 3), size - 3);

  const std::vector<GameMessage> messages = ReadMessages(frame);
  check(messages.size() <= frame.size() / 2 + 1);
  std::string rebuilt;
  for (const GameMessage& message : messages) rebuilt += BuildMessage(message);
  check(ReadMessages(rebuilt) == messages);

  PeerRateLimit chat(PeerRateLimit::kChatLines);
  std::uint32_t now = data[0] * 1000u;
  for (const GameMessage& message : messages) {
    const Admission admission = AdmitMessage(message, sender, view);
    if (admission.message) CheckAdmitted(*admission.message, sender, view);
    now += data[1];
    chat.Allow(sender.id, now);
  }
  Reckon(messages, data[1], (data[0] & 0x40) != 0);
  return 0;
}

// Feeds any bytes to every game-message parser: as a frame of its own and behind each kind byte in
// turn. Whatever parses must keep its fields in range and build back to bytes that parse to the same
// record; the time-span decoder stays within an hour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/game_messages.h"
#include "online/message_fields.h"

namespace {

using namespace vantrix::online;

// The kind bytes tried, one at a time, in front of the raw input. With the bare input included,
// each run makes 20 round trips.
constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 113};

// Aborts so the fuzzer records the input as a crash. Unlike assert, it stays active when NDEBUG is
// set.
void check(bool condition) {
  if (!condition) std::abort();
}

// Counts UTF-8 characters, not bytes: every byte that is not a continuation byte (10xxxxxx) starts
// a character. For example, "é" is C3 A9, so C3 counts and A9 does not, giving 1. Control bytes,
// DEL and '$' reject the text at once.
bool Clean(std::string_view text, std::size_t longest) {
  std::size_t characters = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '$') return false;
    if ((byte & 0xC0) != 0x80) ++characters;
  }
  return characters <= longest;
}

void CheckFields(const GameMessage& message) {
  // The slot check runs only for messages that carry a slot.
  if (const auto slot = SlotOf(message)) check(*slot >= 0 && *slot <= 249);
  if (const auto* chat = std::get_if<Chat>(&message)) check(!chat->text.empty() && Clean(chat->text, kMaxChatLength));
  if (const auto* list = std::get_if<PlayersList>(&message)) {
    check(list->entries.size() <= static_cast<std::size_t>(kMaxSlot));
    for (const PlayerEntry& entry : list->entries) {
      check(entry.id >= 1 && entry.id <= kMaxSlot && !entry.player.Nombre.empty());
      check(Clean(entry.player.Nombre, kMaxNameLength) && Clean(entry.player.Nave, kMaxFieldLength));
    }
  }
  if (const auto* selection = std::get_if<StageSelection>(&message)) {
    check(selection->identifier.empty() || IsStageIdentifier(selection->identifier));
    check(selection->timeLeft >= 0 && selection->timeLeft <= kLongestTimeSpan);
  }
  if (const auto* creation = std::get_if<EnemyCreation>(&message)) {
    check(creation->IndiceJugadorSigo >= 1 && creation->IndiceJugadorSigo <= 8);
    check(creation->VelocidadEnemigo >= -120 && creation->VelocidadEnemigo <= 129);
  }
}

// Input that does not parse is simply ignored. Anything that does parse must build to non-empty
// bytes that parse back to an equal message, compared with GameMessage's operator==.
void RoundTrip(std::string_view bytes) {
  const auto message = ParseMessage(bytes);
  if (!message) return;
  CheckFields(*message);
  const std::string built = BuildMessage(*message);
  check(!built.empty());
  const auto again = ParseMessage(built);
  check(again && *again == *message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip(bytes);
  // Each kind byte gets its own copy of the input with that byte in front. This reaches every
  // kind's parser whatever the fuzzer's first byte is.
  for (const int kind : kKinds) RoundTrip(std::string(1, static_cast<char>(kind)) + std::string(bytes));
  // The time-span decoder only runs when there are at least kTimeSpanBytes bytes. Its result must
  // be in range and must survive an encode-then-decode round unchanged.
  if (bytes.size() >= kTimeSpanBytes) {
    const std::int64_t span = DecodificarTiempo(bytes);
    check(span >= 0 && span <= kLongestTimeSpan);
    check(DecodificarTiempo(CodificarTiempo(span)) == span);
  }
  return 0;
}

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The send slots: messages the game attaches during a tick wait here, per slot, as one reliable and one
// discardable string, until the send step sends their slot. The peers are split into n groups by
// (ID - 1) mod n, so each peer gets one batch of each kind every `TiempoEntreTramas`.
namespace vantrix::online {

class SendSlots {
 public:
  static constexpr int kSlots = 24;
  // Room for the messages of one batch frame: the frame's kind and age bytes come first.
  static constexpr std::size_t kMaxBatchPayload = 62000;

  // n = tiempoEntreTramas / intervalo (0 counts as 1), clamped to 1..24.
  static int SlotCount(int tiempoEntreTramas, int intervalo);
  // Whether the reliable / discardable string of `slot` goes to peer `id` (ID 0 falls in no slot).
  static bool ReliableTo(int id, int slot, int n);
  static bool DiscardableTo(int id, int slot, int n);

  // Sets n. Strings of slots at or above the new n move into slot (i mod n), so nothing waits in a slot
  // that is never sent.
  void SetCount(int n);
  int Count() const { return count_; }
  int Current() const { return current_; }
  // `aTodos` appends to every slot that is sent (0..n-1), else to the current one only.
  void Attach(bool aTodos, std::string_view trama, bool desechable);

  struct Due {
    int slot = 0;
    int age = 1;  // ms since this slot was last sent, 1..249
    std::vector<std::string> reliable;     // payloads, split at message boundaries
    std::vector<std::string> discardable;
    std::vector<std::size_t> oversized;    // sizes of single messages too large for any batch
  };
  // Adds `elapsedMs` to every slot's age, takes the current slot's strings, and moves to the next slot.
  Due Take(std::uint64_t elapsedMs);
  void Clear();
  std::size_t PendingBytes() const;

 private:
  struct Pending {
    std::string bytes;
    std::vector<std::size_t> ends;  // where each message ends, so that a split never cuts one
  };
  static void Append(Pending& pending, std::string_view trama);
  static void MoveInto(Pending& from, Pending& to);
  static std::vector<std::string> Split(Pending& pending, std::vector<std::size_t>& oversized);

  std::array<Pending, kSlots> reliable_;
  std::array<Pending, kSlots> discardable_;
  std::array<std::uint64_t, kSlots> ages_{};
  int count_ = 1;
  int current_ = 0;
};

}  // namespace vantrix::online

#include "online/send_slots.h"

#include <algorithm>

namespace vantrix::online {

int SendSlots::SlotCount(int tiempoEntreTramas, int intervalo) {
  return std::clamp(tiempoEntreTramas / std::max(intervalo, 1), 1, kSlots);
}

bool SendSlots::ReliableTo(int id, int slot, int n) { return id >= 1 && (id - 1) % n == slot; }

bool SendSlots::DiscardableTo(int id, int slot, int n) { return id >= 1 && (id - 1) % n == (slot + n / 2) % n; }

void SendSlots::SetCount(int n) {
  n = std::clamp(n, 1, kSlots);
  if (n == count_) return;
  for (int i = n; i < kSlots; ++i) {
    MoveInto(reliable_[i], reliable_[i % n]);
    MoveInto(discardable_[i], discardable_[i % n]);
    ages_[i] = 0;
  }
  count_ = n;
  current_ %= n;
}

void SendSlots::Attach(bool aTodos, std::string_view trama, bool desechable) {
  if (trama.empty()) return;
  auto& set = desechable ? discardable_ : reliable_;
  if (!aTodos) {
    Append(set[current_], trama);
    return;
  }
  for (int i = 0; i < count_; ++i) Append(set[i], trama);
}

SendSlots::Due SendSlots::Take(std::uint64_t elapsedMs) {
  for (auto& age : ages_) age += elapsedMs;
  Due due;
  due.slot = current_;
  due.age = static_cast<int>(std::clamp<std::uint64_t>(ages_[current_], 1, 249));
  due.reliable = Split(reliable_[current_], due.oversized);
  due.discardable = Split(discardable_[current_], due.oversized);
  ages_[current_] = 0;
  current_ = (current_ + 1) % count_;
  return due;
}

void SendSlots::Clear() {
  for (int i = 0; i < kSlots; ++i) {
    reliable_[i] = {};
    discardable_[i] = {};
    ages_[i] = 0;
  }
  current_ = 0;
}

std::size_t SendSlots::PendingBytes() const {
  std::size_t total = 0;
  for (int i = 0; i < kSlots; ++i) total += reliable_[i].bytes.size() + discardable_[i].bytes.size();
  return total;
}

void SendSlots::Append(Pending& pending, std::string_view trama) {
  pending.bytes.append(trama);
  pending.ends.push_back(pending.bytes.size());
}

void SendSlots::MoveInto(Pending& from, Pending& to) {
  const std::size_t base = to.bytes.size();
  to.bytes += from.bytes;
  for (const std::size_t end : from.ends) to.ends.push_back(base + end);
  from = {};
}

std::vector<std::string> SendSlots::Split(Pending& pending, std::vector<std::size_t>& oversized) {
  std::vector<std::string> payloads;
  std::size_t start = 0;
  std::string current;
  for (const std::size_t end : pending.ends) {
    const std::size_t size = end - start;
    if (size > kMaxBatchPayload) {
      oversized.push_back(size);
    } else {
      if (current.size() + size > kMaxBatchPayload) {
        payloads.push_back(std::move(current));
        current.clear();
      }
      current.append(pending.bytes, start, size);
    }
    start = end;
  }
  if (!current.empty()) payloads.push_back(std::move(current));
  pending = {};
  return payloads;
}

}  // namespace vantrix::online

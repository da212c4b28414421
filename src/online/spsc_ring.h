#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

// A lock-free ring between one producer thread and one consumer thread. The producer stores an entry
// and then publishes it with a release store; the consumer reads the index with an acquire load, so it
// never sees an entry before it is complete. A full ring refuses the new entry instead of overwriting
// one the consumer may be reading.
namespace vantrix::online {

template <typename T, std::size_t N>
class SpscRing {
  static_assert(N >= 2);

 public:
  bool TryPush(T value) {
    const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    const std::uint32_t next = static_cast<std::uint32_t>((tail + 1) % N);
    if (next == head_.load(std::memory_order_acquire)) return false;
    slots_[tail] = std::move(value);
    tail_.store(next, std::memory_order_release);
    return true;
  }

  std::optional<T> TryPop() {
    const std::uint32_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return std::nullopt;
    T value = std::move(slots_[head]);
    slots_[head] = T{};
    head_.store(static_cast<std::uint32_t>((head + 1) % N), std::memory_order_release);
    return value;
  }

  // One place is always left free to tell full from empty.
  static constexpr std::size_t Capacity() { return N - 1; }

 private:
  std::array<T, N> slots_{};
  std::atomic<std::uint32_t> head_{0};  // written by the consumer only
  std::atomic<std::uint32_t> tail_{0};  // written by the producer only
};

}  // namespace vantrix::online

/*
 * Tests the SendSlots scheduling. The cases cover how many slots the send intervals give, which
 * peer IDs each slot sends reliable or discardable batches to, how attached messages spread over
 * the slots with their age, that pending bytes stay bounded, and how large slots are split.
 */
#include <gtest/gtest.h>

#include <vector>

#include "online/send_slots.h"

namespace vantrix::online {
namespace {

// Checks IDs 0 to 8. ID 0 is queried too, and it appears in none of the expected lists.
std::vector<int> Reliable(int slot, int n) {
  std::vector<int> ids;
  for (int id = 0; id <= 8; ++id) {
    if (SendSlots::ReliableTo(id, slot, n)) ids.push_back(id);
  }
  return ids;
}

std::vector<int> Discardable(int slot, int n) {
  std::vector<int> ids;
  for (int id = 0; id <= 8; ++id) {
    if (SendSlots::DiscardableTo(id, slot, n)) ids.push_back(id);
  }
  return ids;
}

TEST(SendSlots, SlotCountFromTheIntervals) {
  const struct {
    int between, interval, n;
  } cases[] = {{30, 15, 2}, {60, 15, 4}, {30, 0, 24}, {15, 30, 1}, {150, 1, 24}, {30, -5, 24}};
  for (const auto& c : cases) EXPECT_EQ(SendSlots::SlotCount(c.between, c.interval), c.n) << c.between << "/" << c.interval;
}

TEST(SendSlots, ScheduleSplitsThePeersIntoGroups) {
  const struct {
    int slot, n;
    std::vector<int> reliable, discardable;
  } cases[] = {{0, 2, {1, 3, 5, 7}, {2, 4, 6, 8}},
               {1, 2, {2, 4, 6, 8}, {1, 3, 5, 7}},
               {0, 4, {1, 5}, {3, 7}},
               {0, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}}};
  // With n slots, slot 0 sends reliable batches to IDs 1, 1+n and so on, and discardable ones to
  // IDs half a cycle later. With n = 1, both kinds go to every ID.
  for (const auto& c : cases) {
    EXPECT_EQ(Reliable(c.slot, c.n), c.reliable) << c.slot << "/" << c.n;
    EXPECT_EQ(Discardable(c.slot, c.n), c.discardable) << c.slot << "/" << c.n;
  }
}

TEST(SendSlots, AMessageForAllReachesEachSlotOnceAndTheAgeIsTheSlotsInterval) {
  SendSlots slots;
  slots.SetCount(2);
  slots.Attach(true, "A", false);
  // "A" goes to all slots, so it is sent in both takes. "c" goes only to slot 0.
  slots.Attach(false, "c", true);  // the current slot only
  const auto first = slots.Take(15);
  EXPECT_EQ(first.slot, 0);
  EXPECT_EQ(first.reliable, std::vector<std::string>{"A"});
  EXPECT_EQ(first.discardable, std::vector<std::string>{"c"});
  const auto second = slots.Take(15);
  EXPECT_EQ(second.slot, 1);
  EXPECT_EQ(second.reliable, std::vector<std::string>{"A"});
  EXPECT_TRUE(second.discardable.empty());
  // With two slots taken every 15 ms, a slot comes round every 30 ms.
  EXPECT_EQ(second.age, 30);
  EXPECT_EQ(slots.Take(15).age, 30);
  EXPECT_EQ(slots.Take(1000).age, 249);
  EXPECT_EQ(slots.PendingBytes(), 0u);
}

// Each tick adds 20 bytes and takes one slot, so at most 40 bytes may wait.
TEST(SendSlots, PendingBytesStayBoundedOverTenThousandTicks) {
  SendSlots slots;
  for (int tick = 0; tick < 10000; ++tick) {
    slots.SetCount(2);
    slots.Attach(true, "0123456789", false);
    slots.Attach(true, "abcdefghij", true);
    slots.Take(15);
    ASSERT_LE(slots.PendingBytes(), 40u) << tick;
  }
}

TEST(SendSlots, FewerSlotsKeepTheMessagesOfTheSlotsThatGo) {
  SendSlots slots;
  slots.SetCount(4);
  slots.Attach(true, "x", false);
  // The messages of dropped slots 2 and 3 fold into slots 0 and 1, so each remaining slot sends
  // "xx".
  slots.SetCount(2);
  EXPECT_EQ(slots.Take(15).reliable, std::vector<std::string>{"xx"});
  EXPECT_EQ(slots.Take(15).reliable, std::vector<std::string>{"xx"});
  EXPECT_EQ(slots.PendingBytes(), 0u);
}

// Seven 20000-byte messages split at message boundaries into 60000, 60000 and 20000. The message
// over kMaxBatchPayload is in no batch; only its size appears in oversized.
TEST(SendSlots, ALargeSlotIsSplitAtMessageBoundaries) {
  SendSlots slots;
  const std::string message(20000, 'm');
  for (int i = 0; i < 7; ++i) slots.Attach(false, message, false);
  slots.Attach(false, std::string(SendSlots::kMaxBatchPayload + 1, 'o'), false);
  const auto due = slots.Take(15);
  ASSERT_EQ(due.reliable.size(), 3u);
  EXPECT_EQ(due.reliable[0].size(), 60000u);
  EXPECT_EQ(due.reliable[1].size(), 60000u);
  EXPECT_EQ(due.reliable[2].size(), 20000u);
  EXPECT_EQ(due.oversized, std::vector<std::size_t>{SendSlots::kMaxBatchPayload + 1});
}

}  // namespace
}  // namespace vantrix::online

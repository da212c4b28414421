#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/refusal_log.h"

namespace vantrix::online {
namespace {

using Lines = std::vector<std::string>;

const std::string kOther = "a client's message about another slot";
const std::string kHostOnly = "a host-only message from a client";

std::string First(int peer, const std::string& reason) {
  return "[ONLINE] Mensaje descartado del equipo " + std::to_string(peer) + ": " + reason;
}
std::string Untold(int count, int peer, const std::string& reason) {
  return "[ONLINE] " + std::to_string(count) + " mensajes más descartados del equipo " + std::to_string(peer) +
         ": " + reason;
}

// The first refusal of each reason is told at once, the rest as counts at most once a second per peer
// and when the peer goes; peers are told apart, and the tick count may wrap.
TEST(RefusalLog, TellsTheFirstRefusalThenCountsAtMostOnceASecond) {
  RefusalLog log;
  const std::uint32_t t0 = 4294967000u;
  const struct {
    std::uint32_t at;  // ms after t0
    int peer;
    const std::string& reason;
    Lines expected;
  } steps[] = {
      {0, 3, kOther, {First(3, kOther)}},
      {10, 3, kOther, {}},
      {20, 3, kOther, {}},
      {30, 3, kHostOnly, {First(3, kHostOnly)}},
      {40, 4, kOther, {First(4, kOther)}},
      {999, 3, kHostOnly, {}},
      {1000, 3, kOther, {Untold(3, 3, kOther), Untold(1, 3, kHostOnly)}},
      {1030, 4, kOther, {}},
      {1500, 3, kOther, {}},
      {2100, 3, kOther, {Untold(2, 3, kOther)}},
      {2200, 3, kHostOnly, {}},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(log.Refused(step.peer, step.reason, t0 + step.at), step.expected) << step.at;
  }
  EXPECT_EQ(log.Forget(3), (Lines{Untold(1, 3, kHostOnly)})) << "what was not told yet, as the peer goes";
  EXPECT_EQ(log.Forget(3), Lines{});
  EXPECT_EQ(log.Refused(3, kOther, t0 + 2300), (Lines{First(3, kOther)})) << "a newcomer in the slot";
  EXPECT_EQ(log.Forget(4), (Lines{Untold(1, 4, kOther)}));
}

// A flood of refusals over ten seconds, with more reasons than are remembered, stays a few lines.
TEST(RefusalLog, AFloodStaysAFewLines) {
  RefusalLog log;
  std::size_t lines = 0;
  int refusals = 0;
  for (std::uint32_t now = 0; now < 10000; now += 5) {
    for (int i = 0; i < 10; ++i, ++refusals) {
      lines += log.Refused(2, "reason " + std::to_string(refusals % 50), now).size();
    }
  }
  lines += log.Forget(2).size();
  EXPECT_LE(lines, RefusalLog::kMaxReasons * 11 + 1) << "first lines and a summary a second";
  EXPECT_GE(lines, RefusalLog::kMaxReasons);
}

}  // namespace
}  // namespace vantrix::online

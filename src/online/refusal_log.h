#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The log lines for messages the server refuses, kept few: a hostile peer must not fill the log. The
// first refusal of each reason from a peer is told at once; later ones are counted and told as one
// summary line per peer, at most once a second (when the next refusal comes) and when the peer goes.
// Pure: the caller logs the lines it is given. The game's refusals and the engine's ignored frames
// are both told through it.
namespace vantrix::online {

class RefusalLog {
 public:
  static constexpr std::uint32_t kSummaryMs = 1000;
  // Reasons remembered per peer; a reason past them is counted under the last one.
  static constexpr std::size_t kMaxReasons = 32;

  // One refusal of `peer`'s message for `reason` at `now` (ms ticks of the caller's clock, which may
  // wrap); the lines to log now, often none.
  // The first line is "[ONLINE] Mensaje descartado del equipo <peer>: <reason>".
  std::vector<std::string> Refused(int peer, std::string_view reason, std::uint32_t now);
  // The same, where the first refusal of `reason` is told by `firstLine`, a line of its own that may
  // name what the reason leaves out (the frame's kind, the team it named); the counts name `reason`.
  std::vector<std::string> Refused(int peer, std::string_view reason, std::string_view firstLine, std::uint32_t now);
  // `peer` went: the summary of what was not told yet (if anything), and a newcomer in its slot
  // starts afresh.
  std::vector<std::string> Forget(int peer);

 private:
  struct Reason {
    std::string text;
    int untold = 0;
  };
  struct Account {
    int peer = 0;
    std::uint32_t lastSummary = 0;
    std::vector<Reason> reasons;
  };
  Account& AccountOf(int peer, std::uint32_t now);
  static std::vector<std::string> Summary(Account& account);

  std::vector<Account> accounts_;
};

}  // namespace vantrix::online

#include "online/refusal_log.h"

#include <algorithm>

namespace vantrix::online {

namespace {

std::string Prefix(int peer) { return "[ONLINE] Mensaje descartado del equipo " + std::to_string(peer) + ": "; }

}  // namespace

RefusalLog::Account& RefusalLog::AccountOf(int peer, std::uint32_t now) {
  const auto found = std::find_if(accounts_.begin(), accounts_.end(), [peer](const Account& a) { return a.peer == peer; });
  if (found != accounts_.end()) return *found;
  accounts_.push_back({peer, now, {}});
  return accounts_.back();
}

std::vector<std::string> RefusalLog::Refused(int peer, std::string_view reason, std::uint32_t now) {
  return Refused(peer, reason, Prefix(peer) + std::string(reason), now);
}

std::vector<std::string> RefusalLog::Refused(int peer, std::string_view reason, std::string_view firstLine,
                                             std::uint32_t now) {
  Account& account = AccountOf(peer, now);
  auto known = std::find_if(account.reasons.begin(), account.reasons.end(),
                            [reason](const Reason& r) { return r.text == reason; });
  std::vector<std::string> lines;
  if (known == account.reasons.end() && account.reasons.size() < kMaxReasons) {
    account.reasons.push_back({std::string(reason), 0});
    lines.emplace_back(firstLine);
  } else {
    ++(known != account.reasons.end() ? *known : account.reasons.back()).untold;
  }
  if (now - account.lastSummary >= kSummaryMs) {
    for (std::string& line : Summary(account)) lines.push_back(std::move(line));
    account.lastSummary = now;
  }
  return lines;
}

std::vector<std::string> RefusalLog::Summary(Account& account) {
  std::vector<std::string> lines;
  for (Reason& reason : account.reasons) {
    if (reason.untold == 0) continue;
    lines.push_back("[ONLINE] " + std::to_string(reason.untold) + " mensajes más descartados del equipo " +
                    std::to_string(account.peer) + ": " + reason.text);
    reason.untold = 0;
  }
  return lines;
}

std::vector<std::string> RefusalLog::Forget(int peer) {
  const auto found = std::find_if(accounts_.begin(), accounts_.end(), [peer](const Account& a) { return a.peer == peer; });
  if (found == accounts_.end()) return {};
  std::vector<std::string> lines = Summary(*found);
  accounts_.erase(found);
  return lines;
}

}  // namespace vantrix::online

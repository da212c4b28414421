#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

// A netpeer program running the online engine in a process of its own, its output read line by line.
namespace vantrix::online::testing {

class PeerProcess {
 public:
  // Starts netpeer with `arguments`; its log goes to a scratch folder of the test.
  explicit PeerProcess(const std::vector<std::string>& arguments);
  // A process still running is killed and waited for.
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Ends the process without a word (SIGKILL: no socket is closed by the program itself) and waits.
  void Kill();
  // Reads what the process printed so far, without blocking; true when a line holds `text`.
  bool Printed(std::string_view text);
  const std::vector<std::string>& Lines();

 private:
  vantrix::testing::TempDir logs_;
  pid_t pid_ = -1;
  int output_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
};

}  // namespace vantrix::online::testing

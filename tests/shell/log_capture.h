#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vantrix::testing {

// Sends the process-wide log to a scratch folder for one test and reads back the lines written.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines logged since the capture started, without their time stamps.
  std::vector<std::string> lines();

 private:
  TempDir folder_;
  std::filesystem::path previousFolder_;
};

}  // namespace vantrix::testing

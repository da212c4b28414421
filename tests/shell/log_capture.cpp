/*
 * Points the shared log at a fresh temporary folder for one test and restores the previous folder
 * when the capture is destroyed. Reading flushes pending lines first, then gathers the lines of
 * every file in that folder.
 */
#include "log_capture.h"

#include <sstream>

#include "shell/log/log.h"

namespace vantrix::testing {

namespace fs = std::filesystem;

LogCapture::LogCapture() : previousFolder_(shell::CarpetaLog()) {
  shell::EstablecerCarpetaLog(folder_.path());
  shell::GrabarLog();  // lines of earlier tests land here and are dropped
  // Emptied so that lines() returns only what was logged while this capture is alive.
  for (const auto& entry : fs::directory_iterator(folder_.path())) fs::remove(entry.path());
}

LogCapture::~LogCapture() {
  shell::GrabarLog();
  shell::EstablecerCarpetaLog(previousFolder_);
}

std::vector<std::string> LogCapture::lines() {
  shell::GrabarLog();
  std::vector<std::string> result;
  for (const auto& entry : fs::directory_iterator(folder_.path())) {
    std::istringstream text(TempDir::read(entry.path()));
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The stamp ends at the first " - ", so "25/12/2025 18:30:05 - hola" yields "hola". A line
      // without it is kept whole.
      const std::size_t stamp = line.find(" - ");
      result.push_back(stamp == std::string::npos ? line : line.substr(stamp + 3));
    }
  }
  return result;
}

}  // namespace vantrix::testing

#pragma once

#include <filesystem>
#include <memory>

namespace vantrix::shell {

// Keeps a second copy of the program off the same data folder: both would delete each other's
// unpacked stages and overwrite each other's settings. The lock is an flock on ".lock" in the data
// folder, so the system releases it when the process ends, however it ends.
class InstanceLock {
 public:
  // Null when another process holds the lock (or the file cannot be opened).
  static std::unique_ptr<InstanceLock> Tomar(const std::filesystem::path& carpetaDatos);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace vantrix::shell

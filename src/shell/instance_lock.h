#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vantrix::shell {

// Keeps a second copy of the program off the same data folder: both would delete each other's
// unpacked stages and overwrite each other's settings. The lock is an flock on ".lock" in the data
// folder, so the system releases it when the process ends, however it ends.
class InstanceLock {
 public:
  struct Intento;
  // Takes the lock. Only a lock another process holds means a second copy; a lock file that cannot be
  // made says why, for the caller to fall back or to tell the player.
  static Intento Tomar(const std::filesystem::path& carpetaDatos);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

struct InstanceLock::Intento {
  std::unique_ptr<InstanceLock> bloqueo;  // null when not taken
  bool otraInstancia = false;             // another process holds it
  std::string error;                      // otherwise, why the lock file could not be used
};

}  // namespace vantrix::shell

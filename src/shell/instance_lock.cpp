#include "shell/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantrix::shell {

std::unique_ptr<InstanceLock> InstanceLock::Tomar(const std::filesystem::path& carpetaDatos) {
  const std::filesystem::path fichero = carpetaDatos / ".lock";
  const int descriptor = ::open(fichero.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) return nullptr;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
}

InstanceLock::~InstanceLock() { ::close(descriptor_); }

}  // namespace vantrix::shell

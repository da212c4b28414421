#include "platform/process_priority.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vantrix::platform {

namespace {

constexpr int kHighSteps = 5;
constexpr int kHighestNice = -20;

// Read once, before the first change.
int startNice() {
  static const int nice = [] {
    errno = 0;
    const int value = getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? value : 0;
  }();
  return nice;
}

}  // namespace

// On Linux the call sets the calling thread's nice value, which the threads it starts later inherit:
// the game calls it from the main thread.
bool setProcessPriority(PriorityLevel level, std::string& error) {
  const int normal = startNice();
  const int target = level == PriorityLevel::High ? std::max(normal - kHighSteps, kHighestNice) : normal;
  if (setpriority(PRIO_PROCESS, 0, target) == 0) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace vantrix::platform

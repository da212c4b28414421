#pragma once

#include <string>

// The scheduling priority of the whole process.
namespace vantrix::platform {

enum class PriorityLevel { Normal, High };

// Normal is the nice value the process started with (a run started with `nice` keeps it); high is a
// few steps above it. Raising needs privileges on Linux: false with the reason in `error` when the
// system refuses. Lowering back to normal is always allowed.
bool setProcessPriority(PriorityLevel level, std::string& error);

}  // namespace vantrix::platform

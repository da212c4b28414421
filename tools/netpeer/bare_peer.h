#pragma once

#include <string>

namespace vantrix::netpeer {

// Joins host:port as a bare peer (hello, ping answers, keep-alive) and prints every frame it receives
// for `seconds`. Returns the program's exit code.
int RunBarePeer(const std::string& host, int port, const std::string& name, int seconds);

}  // namespace vantrix::netpeer

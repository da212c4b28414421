#pragma once

namespace vantrix::testing {

// A TCP port on 127.0.0.1 that nobody listens on now (also free for UDP when the test takes it at once).
int FreePort();

}  // namespace vantrix::testing

#include "online/peer.h"

#include "online/io_threads.h"

namespace vantrix::online {

TBRMEquipo::TBRMEquipo() = default;

// Threads go first: they are joined before the connection they read and write is let go.
TBRMEquipo::~TBRMEquipo() {
  receiveThread.reset();
  sendThread.reset();
}

}  // namespace vantrix::online

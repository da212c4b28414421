#include "online/peer.h"

#include "online/io_threads.h"

namespace vantrix::online {

TBRMEquipo::TBRMEquipo() = default;

// Threads go first: they are joined before the connection they read and write is let go.
TBRMEquipo::~TBRMEquipo() {
  receiveThread.reset();
  sendThread.reset();
}

bool CanTakeOver(const TBRMEquipo& old, const TBRMEquipo& newcomer, const TBRMEquipo* local,
                 const TBRMEquipo* server) {
  return &old != &newcomer && &old != local && &old != server && !old.removed && old.Nombre == newcomer.Nombre &&
         (!old.FConexionActiva || old.FIP == newcomer.FIP);
}

}  // namespace vantrix::online

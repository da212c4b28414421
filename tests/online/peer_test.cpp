#include <gtest/gtest.h>

#include "online/peer.h"

namespace vantrix::online {
namespace {

// A reconnection may take back an ID only from a quiet peer or one at its own address, and never the
// local peer's, the server's or its own.
TEST(TakeOver, OnlyAQuietOrSameAddressPeerOfTheSameNameIsTakenOver) {
  const struct {
    const char* label;
    const char* oldName;
    bool oldActive;
    const char* oldIp;
    bool oldIsLocal, oldIsServer;
    bool allowed;
  } cases[] = {
      {"quiet, same name", "Ana", false, "10.0.0.9", false, false, true},
      {"active, same address", "Ana", true, "10.0.0.2", false, false, true},
      {"active elsewhere", "Ana", true, "10.0.0.9", false, false, false},
      {"other name", "Bea", false, "10.0.0.2", false, false, false},
      {"the local peer", "Ana", false, "10.0.0.2", true, false, false},
      {"the server", "Ana", false, "10.0.0.2", false, true, false},
  };
  for (const auto& c : cases) {
    TBRMEquipo local, server, old, newcomer;
    old.Nombre = c.oldName;
    old.FConexionActiva = c.oldActive;
    old.FIP = c.oldIp;
    newcomer.Nombre = "Ana";
    newcomer.FIP = "10.0.0.2";
    const TBRMEquipo* localPeer = c.oldIsLocal ? &old : &local;
    const TBRMEquipo* serverPeer = c.oldIsServer ? &old : &server;
    EXPECT_EQ(CanTakeOver(old, newcomer, localPeer, serverPeer), c.allowed) << c.label;
  }
  TBRMEquipo self;
  self.Nombre = "Ana";
  EXPECT_FALSE(CanTakeOver(self, self, nullptr, nullptr));
}

}  // namespace
}  // namespace vantrix::online

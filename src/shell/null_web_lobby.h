#pragma once

#include "shell/web_lobby.h"

// `NullWebLobby`: publishes nothing, and says once in the log that it stands in for the web engine.
namespace vantrix::shell {

class NullWebLobby final : public WebLobby {
 public:
  NullWebLobby();
  void RefrescarPublicacion() override {}
  void RetirarPublicacion() override {}
};

}  // namespace vantrix::shell

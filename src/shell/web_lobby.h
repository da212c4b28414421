#pragma once

// `WebLobby`: the hosted game's entry on the web game lobby. The web engine implements it;
// `NullWebLobby` stands in until then.
namespace vantrix::shell {

class WebLobby {
 public:
  virtual ~WebLobby() = default;
  // Publishes the hosted game again (the loop does it every five minutes while hosting).
  virtual void RefrescarPublicacion() = 0;
  // Takes the hosted game off the lobby.
  virtual void RetirarPublicacion() = 0;
};

}  // namespace vantrix::shell

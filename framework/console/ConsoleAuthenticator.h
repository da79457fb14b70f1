// Holds the console's developer access. The boot sequence calls Initialize once with
// the name of the player signed in to the platform's game services ("NULL_PLAYER"
// when none); access is granted when the name is on the player list, and nothing
// takes it back during the run.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/console/AuthenticatedPlayerList.h"

namespace taConsole {

class ConsoleAuthenticator : public engine::Component {
 public:
  std::shared_ptr<const AuthenticatedPlayerList> PlayerList;

  // Grants access when playerName is on the list (exact, case-sensitive).
  void Initialize(const std::string& playerName);
  bool IsAuthenticated() const { return _isAuthenticated; }

 private:
  bool _isAuthenticated = false;
};

}  // namespace taConsole

/*
 * Grants developer access by looking the player's name up in the list; without a list, or without
 * a match, the flag stays as it was.
 */
#include "framework/console/ConsoleAuthenticator.h"

#include <algorithm>

namespace taConsole {

void ConsoleAuthenticator::Initialize(const std::string& playerName) {
  if (!PlayerList) return;
  const auto& names = PlayerList->Names;
  if (std::find(names.begin(), names.end(), playerName) != names.end()) _isAuthenticated = true;
}

}  // namespace taConsole

// Deep links ("ridecity://..."): the link the game was started with, and links that
// arrive while it runs (from a second start of the game, see DeepLinkChannel).
// Activated is raised on the main thread.
#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine::online {

class DeepLinks {
 public:
  // The link given at start; empty when none.
  static const std::string& AbsoluteURL();
  static void SetStartLink(std::string link);
  // Raises Activated with link (a link that arrived while running).
  static void Activate(const std::string& link);
  static Event<const std::string&>& Activated();
  // True when text is one of the game's links ("ridecity://", scheme case ignored).
  static bool IsGameLink(const std::string& text);
  static void Reset();
};

// Passes links from a second start of the game to the running one, through a local
// socket of this user (in $XDG_RUNTIME_DIR, else a private folder under /tmp).
class DeepLinkChannel {
 public:
  // The running game listens; false when another instance already does.
  static bool Listen();
  // Activates every link that arrived since the last call (the main loop polls).
  static void Poll();
  // Hands link to a running instance; false when none listens or the link is longer
  // than the running game takes (4096 bytes), which is never cut.
  static bool SendToRunning(const std::string& link);
  static void Close();
  static std::string SocketPath();
};

}  // namespace engine::online

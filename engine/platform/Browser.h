// Opening a page in the desktop's browser. Only http and https addresses are opened
// (anything else is refused and logged); the address goes to the desktop's URL
// opener (xdg-open) as one argument, never through a shell. Without a display the
// address is only logged. Tests put their own opener in.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Browser {
 public:
  using Opener = std::function<bool(const std::string& url)>;
  // False when refused or the opener failed to start; the desktop's opener is not
  // waited for (a failure it reports later is logged).
  static bool OpenURL(const std::string& url);
  static bool IsWebAddress(const std::string& url);
  static void SetOpener(Opener opener);  // empty: the desktop's
};

}  // namespace engine

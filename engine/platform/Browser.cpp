/*
 * Checks an address and hands it to an opener: one installed at run time if there is one, else
 * xdg-open started as a child process. The web-address check comes first, so an installed opener
 * never sees a refused address either. A detached thread collects the child's exit status and
 * reports a failure through the main thread.
 */
#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

extern char** environ;

namespace engine {

namespace {

Browser::Opener& Custom() {
  static Browser::Opener opener;
  return opener;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool DesktopOpen(const std::string& url) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset. Having no display is reported as success, so OpenURL
  // returns true.
  if ((!display || !*display) && (!wayland || !*wayland)) {
    Log::Info("[Browser] No display: not opening " + url);
    return true;
  }
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  // posix_spawnp returns an error number; 0 says that the child started, not that a page opened.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Error("[Browser] Could not start xdg-open for " + url);
    return false;
  }
  // xdg-open may stay until the browser it started is closed (desktops without their
  // own opener): the game never waits for it. It is reaped aside, so no zombie stays.
  std::thread([pid, url] {
    // The thread works on its own copies of pid and url, since DesktopOpen returns before the
    // child ends.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      MainThread::Post([url] { Log::Error("[Browser] xdg-open could not open " + url); });
  }).detach();
  return true;
}

}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
  if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://")) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Browser::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Error("[Browser] Refused to open an address that is not a web page");
    return false;
  }
  if (Custom()) return Custom()(url);
  return DesktopOpen(url);
}

void Browser::SetOpener(Opener opener) { Custom() = std::move(opener); }

}  // namespace engine

#include "engine/online/DeepLinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::online {

namespace {
constexpr size_t kMaxLink = 4096;

struct State {
  std::string start;
  Event<const std::string&> activated;
  int listenFd = -1;
};
State& S() {
  static State s;
  return s;
}

bool FillAddress(sockaddr_un& addr) {
  std::string path = DeepLinkChannel::SocketPath();
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) return false;
  std::memset(&addr, 0, sizeof(addr));
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  return true;
}
}  // namespace

const std::string& DeepLinks::AbsoluteURL() { return S().start; }
void DeepLinks::SetStartLink(std::string link) { S().start = std::move(link); }
void DeepLinks::Activate(const std::string& link) { S().activated.Invoke(link); }
Event<const std::string&>& DeepLinks::Activated() { return S().activated; }

bool DeepLinks::IsGameLink(const std::string& text) {
  static const std::string scheme = "ridecity://";
  if (text.size() < scheme.size()) return false;
  return std::equal(scheme.begin(), scheme.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void DeepLinks::Reset() {
  S().start.clear();
  S().activated.Clear();
}

// The user's runtime folder; without one, a private folder of this user under /tmp
// (made 0700, refused when someone else owns it or others may enter it).
std::string DeepLinkChannel::SocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/ridecity-links.sock";
  std::string dir = "/tmp/ridecity-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir + "/ridecity-links.sock";
}

bool DeepLinkChannel::Listen() {
  if (S().listenFd >= 0) return true;
  sockaddr_un addr;
  if (!FillAddress(addr)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    // A socket left by a game that stopped: nobody answers on it, so it is taken over.
    int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool alive = probe >= 0 && connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    if (probe >= 0) close(probe);
    if (alive || unlink(addr.sun_path) != 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
      close(fd);
      return false;
    }
  }
  fchmod(fd, 0600);
  if (listen(fd, 4) != 0) {
    close(fd);
    return false;
  }
  S().listenFd = fd;
  return true;
}

void DeepLinkChannel::Poll() {
  int fd = S().listenFd;
  if (fd < 0) return;
  for (;;) {
    int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // Only this user's processes may hand links over.
    ucred cred{};
    socklen_t len = sizeof(cred);
    bool sameUser = getsockopt(client, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
    std::string link;
    char buf[512];
    timeval tv{0, 200000};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    ssize_t n;
    while (sameUser && link.size() <= kMaxLink && (n = read(client, buf, sizeof(buf))) > 0)
      link.append(buf, static_cast<size_t>(n));
    close(client);
    if (!sameUser) continue;
    if (link.size() > kMaxLink)  // a cut link would be a different one
      Log::Warning("[Deep Link Catcher] Ignored a handed-over link longer than " + std::to_string(kMaxLink) + " bytes");
    else if (DeepLinks::IsGameLink(link))
      DeepLinks::Activate(link);
    else
      Log::Warning("[Deep Link Catcher] Ignored a handed-over text that is not a game link");
  }
}

bool DeepLinkChannel::SendToRunning(const std::string& link) {
  sockaddr_un addr;
  if (link.size() > kMaxLink || !FillAddress(addr)) return false;  // the running game would refuse it
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  if (ok) ok = write(fd, link.data(), link.size()) == static_cast<ssize_t>(link.size());
  close(fd);
  return ok;
}

void DeepLinkChannel::Close() {
  if (S().listenFd < 0) return;
  sockaddr_un addr;
  close(S().listenFd);
  S().listenFd = -1;
  if (FillAddress(addr)) unlink(addr.sun_path);
}

}  // namespace engine::online

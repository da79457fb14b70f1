#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/DataPaths.h"

namespace engine {

namespace {

// The process id the holder wrote into the lock file, or "" when unreadable.
std::string HolderOf(int fd) {
  char buf[32] = {};
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return {};
  std::string text(buf, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return text;
}

}  // namespace

bool DataFolderLock::Acquire(const std::string& folder, std::string& why) {
  Release();
  if (!DataPaths::EnsureDirectory(folder)) {
    why = "cannot create the data folder '" + folder + "'";
    return false;
  }
  const std::string path = folder + "/" + kFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    why = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      std::string holder = HolderOf(fd);
      why = "the data folder '" + folder + "' is in use by another ridecity" +
            (holder.empty() ? std::string() : " (process " + holder + ")") + "; close it first";
    } else {
      why = "cannot lock '" + path + "': " + std::strerror(errno);
    }
    ::close(fd);
    return false;
  }
  // The holder's id, for the message a second game shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // The lock holds without the id; the message then names no process.
  }
  _fd = fd;
  return true;
}

void DataFolderLock::Release() {
  if (_fd < 0) return;
  ::close(_fd);  // drops the lock
  _fd = -1;
}

}  // namespace engine

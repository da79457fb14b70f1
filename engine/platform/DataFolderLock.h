// One game per data folder: an advisory lock (flock) on "<folder>/ridecity.lock", held
// for the life of the process. A second game on the same folder is refused before it
// touches any file there, with the first one's process id in the message. The lock
// goes with the process however it ends (the kernel drops it), so a crash never
// leaves the folder locked.
#pragma once
#include <string>

namespace engine {

class DataFolderLock {
 public:
  // Takes the lock on folder (created when missing). False with why when another
  // process holds it or the lock file cannot be made.
  bool Acquire(const std::string& folder, std::string& why);
  bool Held() const { return _fd >= 0; }
  void Release();

  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock() { Release(); }

  static constexpr const char* kFileName = "ridecity.lock";

 private:
  int _fd = -1;
};

}  // namespace engine

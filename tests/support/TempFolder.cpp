#include "tests/support/TempFolder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/core/Async.h"
#include "engine/platform/SettingsStore.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "ridecity-";

// The pid in a name ridecity-<tag>-<pid>-XXXXXX, or 0 when the name is not one of ours.
pid_t OwnerOf(const std::string& name) {
  if (name.rfind(kPrefix, 0) != 0) return 0;
  size_t last = name.rfind('-');
  if (last == std::string::npos || name.size() - last != 7) return 0;
  size_t before = name.rfind('-', last - 1);
  if (before == std::string::npos || before < kPrefix.size()) return 0;
  std::string digits = name.substr(before + 1, last - before - 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(digits));
}

}  // namespace

TempFolder::TempFolder(std::string_view tag) {
  SweepAbandoned();
  std::string pattern =
      (fs::temp_directory_path() / (std::string(kPrefix) + std::string(tag) + "-" + std::to_string(::getpid()) + "-XXXXXX"))
          .string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  _path = pattern;
}

TempFolder::~TempFolder() {
  // A file appearing while the folder is emptied (a child or a worker thread still
  // finishing) makes one pass fail with ENOTEMPTY: try again for a moment.
  std::error_code ec;
  for (int attempt = 0; attempt < 20; ++attempt) {
    fs::remove_all(_path, ec);
    if (!fs::exists(_path, ec)) return;
    ::usleep(50'000);
  }
  std::fprintf(stderr, "TempFolder: could not remove %s: %s\n", _path.c_str(), ec.message().c_str());
}

void TempFolder::SweepAbandoned() {
  std::error_code ec;
  for (fs::directory_iterator it(fs::temp_directory_path(ec), ec), end; !ec && it != end; it.increment(ec)) {
    pid_t owner = OwnerOf(it->path().filename().string());
    if (owner <= 0 || owner == ::getpid()) continue;
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to ask
    std::error_code ignored;
    if (it->is_directory(ignored)) fs::remove_all(it->path(), ignored);
  }
}

TempDataDir::TempDataDir(std::string_view tag) : TempFolder(tag) {
  engine::SettingsStore::SetDataDirectory(String());
  engine::SettingsStore::Reload();
}

TempDataDir::~TempDataDir() {
  // A backend write still queued on the worker would make the folder again after it is
  // removed: let it land first.
  engine::WaitForWorkerIdle();
  engine::SettingsStore::SetDataDirectory("");
}

}  // namespace testing_support

/*
 * Gives the fuzz harnesses their engine start-up and file handling. The engine and the temporary
 * folder are each made once per process, on first call, through function-local statics, so
 * repeated calls cost nothing and share the same state.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "framework/injection/Container.h"

namespace fuzz_support {

void StartEngine() {
  static const bool started = [] {
    engine::MainThread::Adopt();
    engine::Log::SetStderrEnabled(false);
    auto& app = engine::Application::Get();
    app.Reset();
    app.SetHeadless(true);
    app.SetFrameTime(1.f / 60.f);
    taJect::Container::Initialize();
    return true;
  }();
  (void)started;
}

namespace {
struct TempFolder {
  std::string path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ridecity-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor during
    // exit.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

const std::string& Folder() {
  static TempFolder folder;
  return folder.path;
}

void WriteFile(const std::string& path, std::string_view text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // An error from create_directories is not looked at above; a missing folder makes the open fail
  // and is caught here.
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

void EmptyFolder(const std::string& folder) {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzz_support

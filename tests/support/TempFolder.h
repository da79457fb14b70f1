// A private folder for one test under the system's temporary folder.
//
// Its name is unique (ridecity-<tag>-<pid>-XXXXXX, made by mkdtemp), so parallel runs
// never meet. It goes with everything in it when the TempFolder goes, including what a
// child process wrote there, killed or not. A folder left by a test process that was
// itself killed (its pid no longer runs) is swept by the next TempFolder made.
//
// TempDataDir is a TempFolder that is also the device's data folder (settings store,
// saves, backend files) while it lives; the settings store is read from it anew.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class TempFolder {
 public:
  // tag: a short word naming the user (letters, digits, '-'), shown in the folder's name.
  explicit TempFolder(std::string_view tag = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::string String() const { return _path.string(); }
  // The path of name inside the folder (not created).
  std::string File(std::string_view name) const { return (_path / name).string(); }
  operator const std::filesystem::path&() const { return _path; }

  // Removes the folders of test processes that no longer run. Done by every constructor.
  static void SweepAbandoned();

 private:
  std::filesystem::path _path;
};

class TempDataDir : public TempFolder {
 public:
  explicit TempDataDir(std::string_view tag = "data");
  // Writes what the settings store holds, then points the device back at its default folder.
  ~TempDataDir();
};

}  // namespace testing_support

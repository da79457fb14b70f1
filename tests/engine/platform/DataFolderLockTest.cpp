/*
 * Takes and releases locks on data folders under a temporary root, checking who is refused and
 * what the message says.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ridecity-lock-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and root can be set only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedWithTheFirstOnesProcessUntilItLetsGo) {
  const std::string folder = (root / "data").string();  // made on the way
  engine::DataFolderLock first, second;
  std::string why;
  ASSERT_TRUE(first.Acquire(folder, why)) << why;
  EXPECT_TRUE(first.Held());
  struct stat st {};
  ASSERT_EQ(::stat((folder + "/ridecity.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Both holders are in this process, so the lock has to tell objects apart, not just processes.
  // That is also why the reported id is our own getpid().
  EXPECT_FALSE(second.Acquire(folder, why));
  EXPECT_FALSE(second.Held());
  EXPECT_NE(why.find("is in use by another ridecity (process " + std::to_string(::getpid()) + ")"), std::string::npos)
      << why;
  EXPECT_NE(why.find(folder), std::string::npos) << why;

  first.Release();
  EXPECT_TRUE(second.Acquire(folder, why)) << why;
  // Another folder is another lock.
  engine::DataFolderLock elsewhere;
  EXPECT_TRUE(elsewhere.Acquire((root / "other").string(), why)) << why;
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsReported) {
  std::ofstream((root / "file").string()) << "x";
  engine::DataFolderLock lock;
  std::string why;
  // A regular file stands where the parent folder would be, so no directory can be made below it.
  EXPECT_FALSE(lock.Acquire((root / "file" / "data").string(), why));
  EXPECT_NE(why.find("cannot create the data folder"), std::string::npos) << why;
}

}  // namespace

// A save must survive the game being killed at any moment: a child process saves in
// a tight loop and is killed with SIGKILL at random moments; each time, the stored
// record must be readable and be the last one the child finished or the one it was
// writing, and the history must stay within its limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/boot/SaveTestSupport.h"
#include "tests/support/ChildTest.h"

extern char** environ;

using namespace save_test;
using engine::SettingsStore;

namespace {

constexpr int kKills = 50;
const char* kDirVar = "RIDECITY_SAVE_CRASH_DIR";
const char* kFdVar = "RIDECITY_SAVE_CRASH_FD";
const char* kBaseVar = "RIDECITY_SAVE_CRASH_BASE";

// The record the child saves as number n: a few customized bikes, n as its XP.
LocalData RecordNumber(int64_t n) {
  LocalData d = Played(static_cast<int>(n), static_cast<int>(n % 100000), MinutesAgo(0));
  d.OwnedBikes->resize(6);
  for (size_t i = 0; i < d.OwnedBikes->size(); ++i) {
    auto& bike = (*d.OwnedBikes)[i];
    bike.BikeId = "bike_" + std::to_string(i);
    bike.LocalBikeId = static_cast<int32_t>(i);
    bike.SerializedData = std::string(1200, static_cast<char>('a' + i)) + std::to_string(n);
    bike.BikeTotalXp = static_cast<int32_t>(n);
  }
  return d;
}

class SaveCrashTest : public SaveTest {};

// Reads every whole number the child has reported so far.
void DrainReports(int fd, int64_t& last) {
  int64_t n = 0;
  while (read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
}

TEST_F(SaveCrashTest, TheStoredRecordSurvivesSigkillAtAnyMoment) {
  const std::string dir = folder.File("crash device");
  std::mt19937 random(20260501);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=SaveCrashChild.SavesInATightLoop";

  // A killed child cannot clean up after itself: its temporary folders go under ours.
  const std::string childTemp = folder.File("child temp");
  std::filesystem::create_directories(childTemp);
  const char* parentTemp = std::getenv("TMPDIR");
  const std::string keptTemp = parentTemp ? parentTemp : "";

  int64_t stored = -1;  // the record number stored before this child started; -1: none yet
  for (int kill = 0; kill < kKills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int64_t base = int64_t{kill + 1} * 1000000;
    setenv(kDirVar, dir.c_str(), 1);
    setenv(kFdVar, std::to_string(fds[1]).c_str(), 1);
    setenv(kBaseVar, std::to_string(base).c_str(), 1);
    setenv("TMPDIR", childTemp.c_str(), 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    {
      test_support::ShardsHidden unsharded;
      ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ), 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    unsetenv(kDirVar);
    unsetenv(kFdVar);
    unsetenv(kBaseVar);
    if (parentTemp) setenv("TMPDIR", keptTemp.c_str(), 1);
    else unsetenv("TMPDIR");
    close(fds[1]);

    // Wait until the child has finished its first save, then kill it a moment later.
    int64_t last = -1;
    ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last)) << "the child did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    DrainReports(fds[0], last);
    close(fds[0]);

    SettingsStore::SetDataDirectory(dir);
    SettingsStore::Reload();
    auto record = DeviceRecord();
    ASSERT_TRUE(record) << "kill " << kill << ": \"LocalSave\" is missing or unreadable";
    const int64_t n = record->CurrentXpAmount;
    EXPECT_TRUE(n == last || n == last + 1) << "kill " << kill << ": stored " << n << ", last finished " << last;
    EXPECT_EQ(*record, RecordNumber(n)) << "kill " << kill;
    auto history = History();
    EXPECT_LE(history.size(), Game::Systems::Boot::kSaveHistoryLimit) << "kill " << kill;
    for (auto& entry : history) EXPECT_TRUE(Code::MainMenu::ParseLocalData(entry)) << "kill " << kill;
    stored = n;
  }
  EXPECT_EQ(History().size(), Game::Systems::Boot::kSaveHistoryLimit);
  EXPECT_GT(stored, 0);

  // Writes cut short leave no temporary files behind once the store has been read again.
  for (auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

class SaveCrashChild : public SaveTest {};

// Runs only as the child of TheStoredRecordSurvivesSigkillAtAnyMoment.
TEST_F(SaveCrashChild, SavesInATightLoop) {
  const char* dir = std::getenv(kDirVar);
  const char* fd = std::getenv(kFdVar);
  const char* base = std::getenv(kBaseVar);
  if (!dir || !fd || !base) GTEST_SKIP() << "the saving child of TheStoredRecordSurvivesSigkillAtAnyMoment";
  SettingsStore::SetDataDirectory(dir);
  GameServicesController::IsGuestMode = true;
  const int out = std::atoi(fd);
  for (int64_t n = std::atoll(base);; ++n) {
    saves->Data = RecordNumber(n);
    saves->Save();
    saves->AddSaveToSavesList();
    if (write(out, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return;
  }
}

}  // namespace

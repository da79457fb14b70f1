/*
 * Exercises a static key-value store that keeps its values in memory and writes them to
 * settings.json on Save. Tests set values, call Save and then Reload, which drops the memory, so
 * what is read next comes from disk. Other tests plant broken, foreign or half-finished files and
 * check what is kept, moved aside, deleted or logged. Texts of 4 KiB or more go into files of
 * their own, and the later tests cover how those and the main file stay in step. The last test
 * checks how the data directory is chosen.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/platform/DataPaths.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::DataPaths;
using engine::SettingsStore;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

class SettingsStoreTest : public testing_support::EngineTest {
 protected:
  testing_support::TempFolder folder{"settings"};
  // Reads folder, so it has to be declared after it: members are initialised in the order of
  // declaration.
  fs::path dir = folder.Path();
  void SetUp() override {
    EngineTest::SetUp();
    // Drops what an earlier test left unsaved. Changing the directory writes pending changes to
    // the old one, so the Reload has to come first.
    SettingsStore::Reload();
    SettingsStore::SetDataDirectory(dir.string());
  }
  void TearDown() override {
    // Same order as in SetUp: unsaved values go before the directory changes, so that the move
    // writes nothing.
    SettingsStore::Reload();
    DataPaths::SetDataDirectory("");
    EngineTest::TearDown();
  }
  fs::path File() const { return dir / "settings.json"; }
  // Sorted because directory_iterator gives no fixed order. Comparing the whole list also exposes
  // stray temporary files.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

TEST_F(SettingsStoreTest, DefaultsAndTypedValues) {
  EXPECT_EQ(SettingsStore::GetInt("missionId", -1), -1);
  EXPECT_EQ(SettingsStore::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(SettingsStore::GetString("name", "Convidado"), "Convidado");
  EXPECT_FALSE(SettingsStore::HasKey("missionId"));

  SettingsStore::SetInt("manualGear", 1);
  SettingsStore::SetFloat("volume", 0.25f);
  SettingsStore::SetString("level", "7");
  EXPECT_EQ(SettingsStore::GetInt("manualGear"), 1);
  EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.25f);
  EXPECT_EQ(SettingsStore::GetString("level"), "7");
  // A key holds one type.
  EXPECT_EQ(SettingsStore::GetInt("level", 42), 42);
  EXPECT_EQ(SettingsStore::GetFloat("manualGear", 9.f), 9.f);
  EXPECT_EQ(SettingsStore::GetString("volume", "x"), "x");
  SettingsStore::SetString("manualGear", "now text");
  // Setting a text replaced the integer, so the old 1 must not show through.
  EXPECT_EQ(SettingsStore::GetInt("manualGear", -3), -3);

  SettingsStore::DeleteKey("volume");
  EXPECT_FALSE(SettingsStore::HasKey("volume"));
  SettingsStore::DeleteKey("never-there");
  SettingsStore::DeleteAll();
  EXPECT_FALSE(SettingsStore::HasKey("level"));
}

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReload) {
  SettingsStore::SetInt("min", INT_MIN);
  SettingsStore::SetInt("max", INT_MAX);
  SettingsStore::SetFloat("tenth", 0.1f);
  // JSON has no number for NaN or infinity, so these two show that the store has its own way of
  // writing them.
  SettingsStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  SettingsStore::SetFloat("inf", -std::numeric_limits<float>::infinity());
  SettingsStore::SetString("accents", "Entregue at\u00e9 \"j\u00e1\"\n\ttab");
  SettingsStore::SetString("", "empty key");
  SettingsStore::SetString("deleted", "x");
  SettingsStore::DeleteKey("deleted");
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(SettingsStore::FilePath(), File().string());

  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetInt("min"), INT_MIN);
  EXPECT_EQ(SettingsStore::GetInt("max"), INT_MAX);
  // Compared exactly: the written text needs enough digits to give back the same float.
  EXPECT_EQ(SettingsStore::GetFloat("tenth"), 0.1f);
  // NaN is not equal to itself, so EXPECT_EQ could not be used here.
  EXPECT_TRUE(std::isnan(SettingsStore::GetFloat("nan")));
  EXPECT_EQ(SettingsStore::GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(SettingsStore::GetString("accents"), "Entregue at\u00e9 \"j\u00e1\"\n\ttab");
  EXPECT_EQ(SettingsStore::GetString(""), "empty key");
  EXPECT_FALSE(SettingsStore::HasKey("deleted"));
  EXPECT_EQ(CountLogged(engine::LogType::Error), 0);
}

TEST_F(SettingsStoreTest, UnsavedChangesStayInMemory) {
  SettingsStore::SetInt("a", 1);
  ASSERT_TRUE(SettingsStore::Save());
  SettingsStore::SetInt("a", 2);
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, InvalidUtf8DoesNotBreakSaving) {
  SettingsStore::SetString("bad", std::string("ok\xff\xfe", 4));
  SettingsStore::SetInt("other", 5);
  ASSERT_TRUE(SettingsStore::Save());
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetInt("other"), 5);
  // Checks the valid start only. What becomes of the two bad bytes is left open, as long as the
  // save succeeds and the other key survives.
  EXPECT_EQ(SettingsStore::GetString("bad").substr(0, 2), "ok");
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Includes cut-off JSON, valid JSON of the wrong shape, and a complete object followed by extra
  // text, which must not be accepted in part. The binary entry passes its length because it begins
  // with a zero byte, which would otherwise end the string.
  const std::string corrupt[] = {"{\"int\": {\"a\": 1", "", "[1, 2, 3]", "{\"int\": 5}", std::string("\0\x01\x02garbage", 10),
                                 "{\"string\": {\"a\": \"b\"}} trailing"};
  // The clock is held still so that the time stamp in the backup's name is known and all the
  // backups fall in the same second.
  engine::Clock::SetFixedUtc(engine::DateTime(2025, 3, 7, 14, 5, 9, 0, engine::DateTimeKind::Utc));
  int n = 0;
  for (auto& text : corrupt) {
    SCOPED_TRACE(n);
    ClearLog();
    WriteAll(File(), text);
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("a"));
    EXPECT_EQ(SettingsStore::GetInt("a", 77), 77);
    EXPECT_TRUE(LogContains(File().string())) << "the error names the file";
    EXPECT_FALSE(fs::exists(File()));
    ++n;
    // Each bad file is kept, even several in the same second.
    int kept = 0;
    // Counts by prefix, since later backups need something added to the name to stay apart.
    for (auto& name : Listing()) kept += name.rfind("settings.json.corrupt-20250307-140509", 0) == 0;
    EXPECT_EQ(kept, n);
  }
  // The first backup has the plain name and its original bytes, so later ones did not overwrite
  // it.
  EXPECT_EQ(ReadAll(dir / "settings.json.corrupt-20250307-140509"), corrupt[0]);
  // The store works again afterwards.
  SettingsStore::SetInt("a", 3);
  ASSERT_TRUE(SettingsStore::Save());
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetInt("a"), 3);
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAside) {
  fs::create_directory(File());  // opens, but every read fails
  WriteAll(File() / "inside", "x");
  // SetUp chose the directory before this file existed, so the failure appears here because the
  // store reads its file at first use.
  EXPECT_EQ(SettingsStore::GetInt("a", 4), 4);
  EXPECT_TRUE(LogContains("cannot read"));
  EXPECT_FALSE(fs::exists(File()));
  SettingsStore::SetInt("a", 1);
  EXPECT_TRUE(SettingsStore::Save());
}

TEST_F(SettingsStoreTest, MalformedEntriesAreSkippedNotTheWholeFile) {
  WriteAll(File(), R"({"int": {"ok": 3, "text": "x", "big": 10000000000, "real": 1.5},
                       "float": {"f": 2.5, "bad": "abc"}, "string": {"s": "v", "n": 4}})");
  EXPECT_EQ(SettingsStore::GetInt("ok"), 3);
  EXPECT_EQ(SettingsStore::GetFloat("f"), 2.5f);
  EXPECT_EQ(SettingsStore::GetString("s"), "v");
  // One fault for each key: a text, 10000000000 (above the int limit of 2147483647) and a fraction
  // among the ints, a text among the floats, and a number among the strings. These are the five
  // that the log counts.
  for (auto* k : {"text", "big", "real", "bad", "n"}) EXPECT_FALSE(SettingsStore::HasKey(k)) << k;
  EXPECT_TRUE(LogContains("skipped 5"));
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(SettingsStoreTest, AtomicWritesLeaveNoTemporaryFiles) {
  for (int i = 0; i < 5; ++i) {
    SettingsStore::SetInt("i", i);
    ASSERT_TRUE(SettingsStore::Save());
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json"}));
  struct stat st {};
  ASSERT_EQ(::stat(File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A failed rename keeps the previous file and removes the temporary one.
  fs::remove(File());
  fs::create_directory(File());
  // Something inside the directory makes sure that the rename fails, as a file cannot replace a
  // directory.
  WriteAll(File() / "blocker", "x");
  SettingsStore::SetInt("i", 99);
  EXPECT_FALSE(SettingsStore::Save());
  EXPECT_TRUE(LogContains("cannot rename"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json"}));
  fs::remove_all(File());
  // No value was set since the failed save, so a failure must not mark the changes as written.
  EXPECT_TRUE(SettingsStore::Save()) << "still pending, written on the next try";
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetInt("i"), 99);
}

TEST_F(SettingsStoreTest, OnlyUnfinishedWritesOfThisOrOfEndedProcessesAreRemoved) {
  // A process that is running: a child that waits for its pipe to close.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t running = ::fork();
  ASSERT_GE(running, 0);
  // The child closes its copy of the write end, or its own read would never see the end of the
  // pipe. It leaves through _exit so that it does not run the parent's test cleanup.
  if (running == 0) {
    ::close(fds[1]);
    char c;
    while (::read(fds[0], &c, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(fds[0]);
  // A process that has ended.
  pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  // Waiting also reaps the child. Until then its id would still belong to a process and the file
  // named after it could look live.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

  // The id in the name tells whose write it is. Of the four files planted here only this one may
  // stay, because its process still runs. Deleting it would break another process's save.
  const std::string others = "settings.json.tmp-" + std::to_string(running) + "-aB3dE9";
  WriteAll(dir / others, "another game's write in progress");
  WriteAll(dir / ("settings.json.tmp-" + std::to_string(ended) + "-xY7zQ1"), "cut short");
  WriteAll(dir / ("settings.json.tmp-" + std::to_string(::getpid()) + "-mN4pR2"), "cut short");
  WriteAll(dir / "settings.json.tmp-Qw8eRt", "from a build that named no process");
  SettingsStore::Reload();
  SettingsStore::SetInt("i", 1);
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json", others}));
  // This process's own writes carry its id.
  SettingsStore::SetInt("i", 2);
  ASSERT_TRUE(SettingsStore::Save());
  ::close(fds[1]);
  // Closing the write end above ended the child's read loop, so this wait returns.
  ASSERT_EQ(::waitpid(running, nullptr, 0), running);
}

TEST_F(SettingsStoreTest, SaveCreatesTheDirectoryAndReportsFailure) {
  fs::path nested = dir / "a" / "b";
  SettingsStore::SetDataDirectory(nested.string());
  SettingsStore::SetInt("x", 1);
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_TRUE(fs::exists(nested / "settings.json"));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a").c_str(), &st), 0);
  // Looks at the parent folder, not the last one, so folders made along the way have to be private
  // too.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  WriteAll(dir / "plainfile", "");
  SettingsStore::SetDataDirectory((dir / "plainfile" / "sub").string());
  SettingsStore::SetInt("x", 2);
  EXPECT_FALSE(SettingsStore::Save());
  EXPECT_TRUE(LogContains("not a directory"));
}

TEST_F(SettingsStoreTest, MovingTheDirectoryKeepsPendingChanges) {
  SettingsStore::SetInt("coins", 50);  // not saved yet
  fs::path other = dir / "other";
  DataPaths::SetDataDirectory(other.string());  // as the app's --data-dir would
  // The first access after the move notices the new directory: it saves the pending value to the
  // old file and then reads from the new place.
  EXPECT_FALSE(SettingsStore::HasKey("coins"));
  EXPECT_TRUE(fs::exists(File())) << "the pending change went to the old file";
  SettingsStore::SetDataDirectory(dir.string());
  EXPECT_EQ(SettingsStore::GetInt("coins"), 50);
}

// A text of 4 KiB or more in its own file, so saving one key does not rewrite the others.
TEST_F(SettingsStoreTest, LargeTextsLiveInFilesOfTheirOwn) {
  // Both are over the limit of 4096 bytes, so each gets its own file and only the integer is left
  // for settings.json.
  const std::string record(5000, 'r'), history(20000, 'h');
  const std::string recordFile = "settings-4c6f63616c53617665.value";  // "LocalSave" in hex
  // A save writes a temporary file and renames it into place, which gives the name a new inode. An
  // unchanged inode therefore means that the file was not rewritten. A missing file gives 0.
  auto inode = [&](const std::string& name) {
    struct stat st {};
    return ::stat((dir / name).c_str(), &st) == 0 ? st.st_ino : 0;
  };
  SettingsStore::SetString("LocalSave", record);
  SettingsStore::SetString("localDataSets", history);
  SettingsStore::SetInt("SoundSFX", 1);
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(Listing().size(), 3u);
  EXPECT_EQ(ReadAll(File()).find("rrrr"), std::string::npos);
  const auto historyInode = inode("settings-6c6f63616c4461746153657473.value");
  const auto mainInode = inode("settings.json");
  ASSERT_NE(historyInode, 0u);

  // Saving the record again touches only the record's file.
  SettingsStore::SetString("LocalSave", record + "2");
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(inode("settings-6c6f63616c4461746153657473.value"), historyInode);
  EXPECT_EQ(inode("settings.json"), mainInode);
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetString("LocalSave"), record + "2");
  EXPECT_EQ(SettingsStore::GetString("localDataSets"), history);
  EXPECT_EQ(SettingsStore::GetInt("SoundSFX"), 1);

  // Shrinking a text moves it into the main file; deleting it removes its file.
  SettingsStore::SetString("LocalSave", "small");
  SettingsStore::DeleteKey("localDataSets");
  // One save has to do both: write the small text to the main file and remove the two value files.
  // A leftover file would bring the old text back at the next load.
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json"}));
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetString("LocalSave"), "small");
  EXPECT_FALSE(SettingsStore::HasKey("localDataSets"));

  // And growing it again takes it out of the main file.
  SettingsStore::SetString("LocalSave", record);
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(ReadAll(File()).find("small"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / recordFile));
  SettingsStore::DeleteAll();
  ASSERT_TRUE(SettingsStore::Save());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json"}));
}

TEST_F(SettingsStoreTest, ADamagedValueFileIsMovedAsideAndTheRestStays) {
  SettingsStore::SetString("LocalSave", std::string(6000, 'a'));
  SettingsStore::SetInt("riderId", 3);
  ASSERT_TRUE(SettingsStore::Save());
  const fs::path file = dir / "settings-4c6f63616c53617665.value";
  std::string text = ReadAll(file);
  // The damages are one byte missing, the last byte changed, unrelated text, and the first line
  // cut off. The second keeps the length, so checking the size alone would miss it. Each starts
  // from the good copy in text, as the file itself is moved aside in every round.
  for (auto damaged : {text.substr(0, text.size() - 1), text.substr(0, text.size() - 1) + "b",
                       std::string("garbage"), text.substr(text.find('\n') + 1)}) {
    WriteAll(file, damaged);
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::HasKey("LocalSave"));
    EXPECT_EQ(SettingsStore::GetInt("riderId"), 3);
    EXPECT_TRUE(LogContains(file.string() + "' is corrupt"));
    EXPECT_FALSE(fs::exists(file));
    // The message says what is lost: that one setting, not the whole store.
    EXPECT_TRUE(LogContains("the setting 'LocalSave' is dropped, the others are kept"));
    EXPECT_FALSE(LogContains("starting with empty settings"));
  }
  // A damaged main file does not take the value files with it.
  SettingsStore::SetString("LocalSave", std::string(6000, 'z'));
  ASSERT_TRUE(SettingsStore::Save());
  WriteAll(File(), "{broken");
  SettingsStore::Reload();
  // The broken main file cannot list its value files, so the store has to find them by their
  // names, which carry the key.
  EXPECT_EQ(SettingsStore::GetString("LocalSave"), std::string(6000, 'z'));
}

TEST_F(SettingsStoreTest, ASaveStoppedBetweenTheTwoFilesReadsAsFinished) {
  // A text that grew past the limit: its new file was written, the main file still has the old value.
  WriteAll(File(), R"({"version":1,"int":{},"float":{},"string":{"LocalSave":"old"}})");
  SettingsStore::Reload();
  SettingsStore::SetString("LocalSave", std::string(5000, 'n'));
  ASSERT_TRUE(SettingsStore::Save());
  // Puts the old main file back beside the new value file, as if the save had stopped between the
  // two writes. Both now hold the key, and the value file has to win.
  WriteAll(File(), R"({"version":1,"int":{},"float":{},"string":{"LocalSave":"old"}})");
  SettingsStore::Reload();
  EXPECT_EQ(SettingsStore::GetString("LocalSave"), std::string(5000, 'n'));
  // Nothing was set since the load, so the load itself has to mark the main file as out of date
  // for this save to rewrite it.
  ASSERT_TRUE(SettingsStore::Save());  // and the next save tidies the main file
  EXPECT_EQ(ReadAll(File()).find("old"), std::string::npos);
}

TEST(DataPaths, ResolutionOrder) {
  // Keeps a copy and whether the variable was set at all, so that restore can tell an unset
  // variable from one set to nothing. The copy matters because setenv may invalidate the pointer
  // from getenv.
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return std::pair<std::string, bool>(v ? v : "", v != nullptr);
  };
  auto restore = [](const char* name, const std::pair<std::string, bool>& v) {
    if (v.second) ::setenv(name, v.first.c_str(), 1);
    else ::unsetenv(name);
  };
  auto env = keep("RIDECITY_DATA_DIR"), xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  DataPaths::SetDataDirectory("");
  ::unsetenv("RIDECITY_DATA_DIR");
  ::setenv("HOME", "/home/rider", 1);
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataPaths::DataDirectory(), "/home/rider/.local/share/ridecity");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME is skipped and the path under HOME is used as before.
  EXPECT_EQ(DataPaths::DataDirectory(), "/home/rider/.local/share/ridecity");
  ::setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(DataPaths::DataDirectory(), "/xdg/ridecity");
  ::setenv("RIDECITY_DATA_DIR", "/env/dir", 1);
  // The app's own variable beats XDG_DATA_HOME and is taken as it stands, without a subfolder
  // added. The directory set in code below beats both.
  EXPECT_EQ(DataPaths::DataDirectory(), "/env/dir");
  DataPaths::SetDataDirectory("/flag/dir");
  EXPECT_EQ(DataPaths::DataDirectory(), "/flag/dir");
  EXPECT_EQ(DataPaths::File("x.db"), "/flag/dir/x.db");
  DataPaths::SetDataDirectory("");
  EXPECT_EQ(DataPaths::DataDirectory(), "/env/dir");
  // The environment belongs to the whole process. The checks above are EXPECTs, so a failed one
  // does not leave the test before these lines.
  restore("RIDECITY_DATA_DIR", env);
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

// Two devices sharing one cloud: two backends, in one process or in two, on one file.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/ChildTest.h"
#include "tests/support/EngineTest.h"

// POSIX leaves this declaration to the program. posix_spawn gets it below, so the child inherits
// the variable that names the shared file.
extern char** environ;

using namespace engine;
using namespace engine::online;
using online_test::Await;

namespace {
constexpr int kWritesPerProcess = 150;
// The variable carries the file path and also acts as a switch: without it the child half skips
// itself.
const char* kChildFileVar = "RIDECITY_TEST_SHARED_BACKEND";

// The backends are locals of the test bodies, so they are destroyed before the fixture removes
// this folder and the file in it.
class SharedFileTest : public testing_support::EngineTest {
 protected:
  online_test::TempFolder folder;
};

// Each process merges its own fields into one document, so a lost update shows as a missing field.
void MergeFields(EmbeddedBackend& b, const std::string& prefix) {
  for (int i = 0; i < kWritesPerProcess; ++i) {
    // Both processes merge into this one document, which is the contended case. The Set below
    // gives each index a document of its own.
    auto r = Await(b.Documents().Merge("test-saves", "shared", Document{{prefix + std::to_string(i), i}}));
    // A failed ASSERT leaves only this helper, so the calling test carries on to its own checks.
    ASSERT_TRUE(r.IsCompletedSuccessfully()) << prefix << i << ": " << r.ErrorMessage();
    auto w = Await(b.Documents().Set("saves", prefix + std::to_string(i), Document{{"i", i}}));
    ASSERT_TRUE(w.IsCompletedSuccessfully()) << prefix << i << ": " << w.ErrorMessage();
  }
}
}  // namespace

// Writes go back and forth: the phone stores 600, the tablet reads it and merges 700, and the
// phone then reads 700 through its own backend.
TEST_F(SharedFileTest, TwoDevicesSeeOneCloud) {
  auto file = folder.File("cloud.sqlite");
  EmbeddedBackend phone(online_test::TestOptions(file)), tablet(online_test::TestOptions(file));

  ASSERT_TRUE(Await(phone.Accounts().CreateAccount("rafa@example.com", "segredo1")).IsCompletedSuccessfully());
  ASSERT_TRUE(Await(phone.Documents().Set("saves", "rafa@example.com", Document{{"data", "600"}})).IsCompletedSuccessfully());

  auto in = Await(tablet.Accounts().SignIn("rafa@example.com", "segredo1"));
  ASSERT_TRUE(in.IsCompletedSuccessfully()) << in.ErrorMessage();
  auto doc = Await(tablet.Documents().Get("saves", "rafa@example.com"));
  ASSERT_TRUE(doc.IsCompletedSuccessfully());
  EXPECT_EQ((*doc.Value())["data"], "600");

  ASSERT_TRUE(Await(tablet.Documents().Merge("saves", "rafa@example.com", Document{{"data", "700"}})).IsCompletedSuccessfully());
  EXPECT_EQ((*Await(phone.Documents().Get("saves", "rafa@example.com")).Value())["data"], "700");

  // Registering the same address on the other device is refused.
  EXPECT_EQ(AuthErrorOf(Await(tablet.Accounts().CreateAccount("rafa@example.com", "outra123")).Error()),
            AuthError::EmailAlreadyInUse);
  // Signed-in state is each device's own.
  EXPECT_TRUE(phone.Accounts().CurrentUser());
  phone.Accounts().SignOut();
  EXPECT_TRUE(tablet.Accounts().CurrentUser());
}

TEST_F(SharedFileTest, TwoProcessesWriteAtOnceWithoutLosingAnything) {
  auto file = folder.File("cloud.sqlite");
  EmbeddedBackend parent(online_test::TestOptions(file));
  // This is awaited before the spawn, so the parent's backend has answered once before the second
  // process starts.
  ASSERT_TRUE(Await(parent.CheckAvailability()).Value());

  // The child is this test binary running only the child half below.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=SharedFileChild.MergesFromASecondProcess";
  // argv points into the buffers of self and filter, so both strings must stay alive and unchanged
  // until posix_spawn returns. The null pointer ends the list.
  std::vector<char*> argv = {self.data(), filter.data(), nullptr};
  // The child gets its copy of the environment at the spawn, so removing the variable afterwards
  // affects only the parent.
  setenv(kChildFileVar, file.c_str(), 1);
  pid_t pid = 0;
  {
    // With gtest's sharding variables inherited, a child with a single filtered test could run
    // nothing and still exit with 0.
    test_support::ShardsHidden unsharded;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  }
  unsetenv(kChildFileVar);

  // The parent writes before it waits for the child; waiting first would leave no overlap between
  // the two writers.
  MergeFields(parent, "parent_");
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A skipped test also exits with 0, so the child_ checks below are what prove that the child
  // really wrote.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed, status " << status;

  auto doc = Await(parent.Documents().Get("test-saves", "shared"));
  ASSERT_TRUE(doc.IsCompletedSuccessfully()) << doc.ErrorMessage();
  ASSERT_TRUE(doc.Value());
  // 150 fields from each process make 300. A merge that overwrote the other side's fields would
  // leave fewer.
  EXPECT_EQ(doc.Value()->size(), 2u * kWritesPerProcess);
  for (int i = 0; i < kWritesPerProcess; ++i) {
    EXPECT_TRUE(doc.Value()->contains("parent_" + std::to_string(i))) << i;
    EXPECT_TRUE(doc.Value()->contains("child_" + std::to_string(i))) << i;
    EXPECT_TRUE(Await(parent.Documents().Exists("saves", "child_" + std::to_string(i))).Value()) << i;
  }
}

class SharedFileChild : public testing_support::EngineTest {};

// Runs only when started by TwoProcessesWriteAtOnceWithoutLosingAnything.
TEST_F(SharedFileChild, MergesFromASecondProcess) {
  const char* file = std::getenv(kChildFileVar);
  if (!file) GTEST_SKIP() << "the second process of TwoProcessesWriteAtOnceWithoutLosingAnything";
  EmbeddedBackend child(online_test::TestOptions(file));
  MergeFields(child, "child_");
}

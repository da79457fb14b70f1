/*
 * Injects network, timeout, write and latency faults into an embedded backend and checks which
 * error each call then reports. SetFaults changes a live backend, and one pass of Try makes seven
 * account and document calls, so that a table row can describe the whole outcome. The other tests
 * cover the order of validation and faults, the parsing of fault text, and files that cannot be
 * opened, which give the same codes as having no network.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace engine::online;
using online_test::Await;

namespace {
class FaultsTest : public testing_support::EngineTest {
 protected:
  online_test::TempFolder folder;
  EmbeddedBackend backend{online_test::TestOptions(folder.File("backend.sqlite"))};

  // The account and the document are created while no fault is active, so later errors come from
  // the fault and not from missing data. Registration signs in, hence the sign-out at the end.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Await(backend.Accounts().CreateAccount("rafa@example.com", "segredo1")).IsCompletedSuccessfully());
    ASSERT_TRUE(Await(backend.Documents().Set("saves", "rafa@example.com", Document{{"v", 1}})).IsCompletedSuccessfully());
    backend.Accounts().SignOut();
  }

  // The expected rows fill these fields by position, so changing the order here would silently
  // shift their meaning.
  struct Outcome {
    AuthError signIn, registration;
    DocumentError get, set, merge, exists, remove;
  };
  // Makes the calls one after another and keeps only their error codes; a call that succeeds gives
  // None. Signing out after each account call lets the next one start with nobody signed in.
  Outcome Try() {
    auto& d = backend.Documents();
    auto& a = backend.Accounts();
    Outcome o;
    o.signIn = AuthErrorOf(Await(a.SignIn("rafa@example.com", "segredo1")).Error());
    a.SignOut();
    // The counter gives each pass a new address. Without it the second pass that succeeds would
    // report EmailAlreadyInUse instead of None.
    o.registration = AuthErrorOf(Await(a.CreateAccount("nova" + std::to_string(++_n) + "@example.com", "segredo1")).Error());
    a.SignOut();
    o.get = DocumentErrorOf(Await(d.Get("saves", "rafa@example.com")).Error());
    o.set = DocumentErrorOf(Await(d.Set("saves", "rafa@example.com", Document{{"v", 2}})).Error());
    o.merge = DocumentErrorOf(Await(d.Merge("saves", "rafa@example.com", Document{{"w", 3}})).Error());
    o.exists = DocumentErrorOf(Await(d.Exists("saves", "rafa@example.com")).Error());
    // Another id is deleted so that the seeded document is still there for the next case. Even
    // though nothing is stored under it, the delete counts as a write and fails under write
    // errors.
    o.remove = DocumentErrorOf(Await(d.Delete("saves", "other")).Error());
    return o;
  }
  int _n = 0;
};
}  // namespace

TEST_F(FaultsTest, EachFaultFailsTheCallsItShould) {
  using A = AuthError;
  using D = DocumentError;
  struct Case {
    const char* name;
    BackendFaults faults;
    Outcome expected;
  };
  // Write errors hit only the calls that store something, so sign-in, get and exists still succeed
  // in that row. Latency alone delays calls without failing any.
  const std::vector<Case> cases = {
      {"offline", {.NoNetwork = true},
       {A::NetworkRequestFailed, A::NetworkRequestFailed, D::Unavailable, D::Unavailable, D::Unavailable,
        D::Unavailable, D::Unavailable}},
      {"timeout", {.Timeout = true},
       {A::NetworkRequestFailed, A::NetworkRequestFailed, D::DeadlineExceeded, D::DeadlineExceeded,
        D::DeadlineExceeded, D::DeadlineExceeded, D::DeadlineExceeded}},
      {"write errors", {.WriteErrors = true},
       {A::None, A::Failure, D::None, D::WriteFailed, D::WriteFailed, D::None, D::WriteFailed}},
      {"latency only", {.LatencyMs = 5}, {A::None, A::None, D::None, D::None, D::None, D::None, D::None}},
      {"none", {}, {A::None, A::None, D::None, D::None, D::None, D::None, D::None}},
  };
  for (auto& c : cases) {
    backend.SetFaults(c.faults);
    auto o = Try();
    EXPECT_EQ(o.signIn, c.expected.signIn) << c.name;
    EXPECT_EQ(o.registration, c.expected.registration) << c.name;
    EXPECT_EQ(o.get, c.expected.get) << c.name;
    EXPECT_EQ(o.set, c.expected.set) << c.name;
    EXPECT_EQ(o.merge, c.expected.merge) << c.name;
    EXPECT_EQ(o.exists, c.expected.exists) << c.name;
    EXPECT_EQ(o.remove, c.expected.remove) << c.name;
    EXPECT_EQ(backend.Accounts().CurrentUser(), std::nullopt) << c.name;
  }
}

TEST_F(FaultsTest, FailedWritesLeaveTheStoredDocument) {
  backend.SetFaults({.WriteErrors = true});
  // The results of these three calls are ignored on purpose; only what remains in the store
  // matters here.
  Await(backend.Documents().Set("saves", "rafa@example.com", Document{{"v", 99}}));
  Await(backend.Documents().Merge("saves", "rafa@example.com", Document{{"extra", 1}}));
  Await(backend.Documents().Delete("saves", "rafa@example.com"));
  backend.SetFaults({});
  auto d = Await(backend.Documents().Get("saves", "rafa@example.com"));
  ASSERT_TRUE(d.IsCompletedSuccessfully());
  // This is the body from SetUp: the 99 was not stored, no extra field was added and the delete
  // did not happen.
  EXPECT_EQ(d.Value()->dump(), R"({"v":1})");
}

TEST_F(FaultsTest, ValidationComesBeforeTheNetwork) {
  backend.SetFaults({.NoNetwork = true});
  // If the fault were looked at first, this would be NetworkRequestFailed, so bad input must be
  // rejected before the network is considered.
  EXPECT_EQ(AuthErrorOf(Await(backend.Accounts().SignIn("", "x")).Error()), AuthError::MissingEmail);
  EXPECT_EQ(AuthErrorOf(Await(backend.Accounts().SignIn("a@b.com", "")).Error()), AuthError::MissingPassword);
  EXPECT_EQ(DocumentErrorOf(Await(backend.Documents().Get("saves", "")).Error()), DocumentError::InvalidArgument);
}

TEST_F(FaultsTest, TimeoutTakesItsTimeThenFails) {
  backend.SetFaults({.Timeout = true});
  // A steady clock is not affected by changes to the system time, and it is read before the call
  // starts so that the whole wait is counted.
  auto start = std::chrono::steady_clock::now();
  auto call = Await(backend.Documents().Get("saves", "rafa@example.com"));
  // Only a lower bound is checked, so a slow machine cannot make this fail.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  EXPECT_EQ(DocumentErrorOf(call.Error()), DocumentError::DeadlineExceeded);
}

TEST(BackendFaultsText, ParsesTheSettingsWords) {
  struct Case {
    const char* text;
    BackendFaults expected;
  };
  // Words are separated by commas and the spaces around them are dropped. An unknown word is
  // skipped without losing the rest, as in the typo row, and a negative latency leaves the default
  // value.
  for (auto& c : std::vector<Case>{
           {"", {}},
           {"offline", {.NoNetwork = true}},
           {"timeout", {.Timeout = true}},
           {"write-error", {.WriteErrors = true}},
           {"latency=250", {.LatencyMs = 250}},
           {" offline , write-error,latency=-5", {.NoNetwork = true, .WriteErrors = true}},
           {"typo,timeout", {.Timeout = true}},
       })
    EXPECT_EQ(BackendFaults::Parse(c.text), c.expected) << c.text;
}

class UnreachableBackendTest : public testing_support::EngineTest {};

TEST_F(UnreachableBackendTest, UnopenableFileActsLikeNoNetwork) {
  online_test::TempFolder folder;
  // A regular file stands where the path needs a folder, so the database cannot be created there.
  // The second file has no SQLite header, which SQLite notices only when it first reads the
  // content and not when it opens the file.
  std::ofstream(folder.File("not-a-folder")) << "x";
  std::ofstream(folder.File("garbage.sqlite")) << std::string(8192, 'g');
  for (auto path : {folder.File("not-a-folder/backend.sqlite"), folder.File("garbage.sqlite")}) {
    EmbeddedBackend b(online_test::TestOptions(path));
    // The check completes with false, while the calls below fail with their own network codes.
    EXPECT_FALSE(Await(b.CheckAvailability()).Value()) << path;
    EXPECT_EQ(AuthErrorOf(Await(b.Accounts().SignIn("rafa@example.com", "segredo1")).Error()),
              AuthError::NetworkRequestFailed)
        << path;
    EXPECT_EQ(DocumentErrorOf(Await(b.Documents().Get("saves", "x")).Error()), DocumentError::Unavailable) << path;
  }
  // Missing parent folders are no obstacle: both levels are created on the way to the file.
  EmbeddedBackend fine(online_test::TestOptions(folder.File("deeper/still/backend.sqlite")));
  EXPECT_TRUE(Await(fine.CheckAvailability()).Value());
}

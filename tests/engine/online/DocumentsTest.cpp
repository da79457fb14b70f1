/*
 * Exercises a document store that keeps JSON bodies in an SQLite file, addressed by collection and
 * id. A missing document is an empty optional, while a failed call carries a DocumentError, and
 * the tests keep the two apart. Some tests open the same file through sqlite3 to inspect or damage
 * what was stored. Completions are delivered on the main thread during a frame, so the test about
 * timing steps the frames by hand.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace engine::online;
using online_test::Await;

namespace {
class DocumentsTest : public testing_support::EngineTest {
 protected:
  // The folder must be declared before the backend that stores its file there, so that it is built
  // first and destroyed last.
  online_test::TempFolder folder;
  EmbeddedBackend backend{online_test::TestOptions(folder.File("backend.sqlite"))};
  DocumentStore& docs = backend.Documents();

  // An empty result can mean a missing document or a failed read; only the failed read also
  // records a test failure.
  std::optional<Document> Read(const std::string& c, const std::string& id) {
    auto r = Await(docs.Get(c, id));
    EXPECT_TRUE(r.IsCompletedSuccessfully()) << r.ErrorMessage();
    return r.IsCompletedSuccessfully() ? r.Value() : std::nullopt;
  }
  void Write(const std::string& c, const std::string& id, const Document& d) {
    auto r = Await(docs.Set(c, id, d));
    EXPECT_TRUE(r.IsCompletedSuccessfully()) << r.ErrorMessage();
  }
};
}  // namespace

TEST_F(DocumentsTest, SetGetExistsDelete) {
  EXPECT_EQ(Read("saves", "rafa@example.com"), std::nullopt);
  EXPECT_FALSE(Await(docs.Exists("saves", "rafa@example.com")).Value());

  Document d = {{"accountName", "Rafa"}, {"data", "{}"}, {"softCurrencySpent", 7}};
  Write("saves", "rafa@example.com", d);
  auto back = Read("saves", "rafa@example.com");
  ASSERT_TRUE(back);
  // The text is compared instead of the object because it also reveals the order of the fields.
  EXPECT_EQ(back->dump(), R"({"accountName":"Rafa","data":"{}","softCurrencySpent":7})");  // field order kept
  EXPECT_TRUE(Await(docs.Exists("saves", "rafa@example.com")).Value());
  EXPECT_FALSE(Await(docs.Exists("test-saves", "rafa@example.com")).Value());  // collections are apart

  // A set replaces the whole document.
  Write("saves", "rafa@example.com", Document{{"only", true}});
  // None of the three earlier fields survives.
  EXPECT_EQ(Read("saves", "rafa@example.com")->dump(), R"({"only":true})");

  EXPECT_TRUE(Await(docs.Delete("saves", "rafa@example.com")).IsCompletedSuccessfully());
  EXPECT_EQ(Read("saves", "rafa@example.com"), std::nullopt);
  // Deleting is repeatable: a document that is already gone counts as success.
  EXPECT_TRUE(Await(docs.Delete("saves", "rafa@example.com")).IsCompletedSuccessfully());  // already gone
}

TEST_F(DocumentsTest, MergeReplacesGivenFieldsAndKeepsTheRest) {
  EXPECT_TRUE(Await(docs.Merge("test-saves", "a", Document{{"currentLevel", 1}, {"data", "x"}})).IsCompletedSuccessfully());
  EXPECT_EQ(Read("test-saves", "a")->dump(), R"({"currentLevel":1,"data":"x"})");  // created by the merge
  EXPECT_TRUE(
      Await(docs.Merge("test-saves", "a", Document{{"data", "y"}, {"accountName", "Rafa"}})).IsCompletedSuccessfully());
  // The replaced field keeps its place in the order and the new one is added at the end.
  EXPECT_EQ(Read("test-saves", "a")->dump(), R"({"currentLevel":1,"data":"y","accountName":"Rafa"})");
  // Merging an empty object succeeds and changes nothing, unlike a set, which would empty the
  // document.
  EXPECT_TRUE(Await(docs.Merge("test-saves", "a", Document::object())).IsCompletedSuccessfully());
  EXPECT_EQ(Read("test-saves", "a")->dump(), R"({"currentLevel":1,"data":"y","accountName":"Rafa"})");
}

TEST_F(DocumentsTest, IdsAreOpaqueText) {
  // Quotes, SQL fragments, path pieces, pattern characters, accents, a very long id and a lone
  // space must all be stored as they are. The id with a NUL passes its length of 10 explicitly,
  // since a plain C string would end after three characters.
  const std::vector<std::string> ids = {"x' OR '1'='1",
                                        "a\"; DROP TABLE documents; --",
                                        "../../etc/passwd",
                                        "saves/other@example.com",
                                        "%",
                                        "_",
                                        "José da Silva",
                                        std::string(5000, 'k'),
                                        std::string("nul\0inside", 10),
                                        " "};
  // All ids are written before any is read, so two ids that collapsed into one would show the
  // wrong number.
  for (size_t i = 0; i < ids.size(); ++i) Write("saves", ids[i], Document{{"n", i}});
  for (size_t i = 0; i < ids.size(); ++i) {
    auto d = Read("saves", ids[i]);
    ASSERT_TRUE(d) << i;
    EXPECT_EQ((*d)["n"], i) << i;
  }
  // Look-alike ids are different documents; the wildcard characters match only themselves.
  EXPECT_EQ(Read("saves", "x"), std::nullopt);
  // A lookup that cut the stored id at its NUL byte would find a document here.
  EXPECT_EQ(Read("saves", std::string("nul")), std::nullopt);
  // This would match if the stored underscore or percent sign were treated as a pattern.
  EXPECT_EQ(Read("saves", "a"), std::nullopt);
  // And the table is still there.
  Write("saves", "after", Document{{"ok", true}});
  EXPECT_TRUE(Read("saves", "after"));
}

TEST_F(DocumentsTest, BadAddressesAndBodiesAreInvalidArguments) {
  struct Case {
    // Set, Merge and Delete share this result type, so they fit in one list; Get returns a
    // document and is checked separately below.
    Async<Unit> call;
    const char* what;
  };
  std::vector<Case> cases;
  cases.push_back({docs.Set("", "id", Document::object()), "empty collection"});
  cases.push_back({docs.Set("saves", "", Document::object()), "empty id"});
  cases.push_back({docs.Set("saves", "id", Document::array()), "array body"});
  cases.push_back({docs.Set("saves", "id", Document("text")), "string body"});
  // These bytes are never valid UTF-8, so the body cannot be written as JSON text. The error has
  // to arrive through the returned call, because an exception here would end the test.
  cases.push_back({docs.Set("saves", "id", Document{{"bad", "\xff\xfe"}}), "invalid UTF-8"});
  cases.push_back({docs.Merge("saves", "", Document::object()), "merge with empty id"});
  cases.push_back({docs.Merge("saves", "id", Document(5)), "merge with a number"});
  cases.push_back({docs.Delete("", "id"), "delete with empty collection"});
  for (auto& c : cases) {
    // The call is inspected after the wait, since its state is settled only once the result has
    // been delivered.
    Await(c.call);
    EXPECT_TRUE(c.call.IsFaulted()) << c.what;
    EXPECT_EQ(DocumentErrorOf(c.call.Error()), DocumentError::InvalidArgument) << c.what;
  }
  auto get = docs.Get("saves", "");
  EXPECT_EQ(DocumentErrorOf(Await(get).Error()), DocumentError::InvalidArgument);
  EXPECT_EQ(Read("saves", "id"), std::nullopt);  // nothing was written
}

TEST_F(DocumentsTest, UnreadableStoredDocumentIsDataLoss) {
  Write("saves", "broken", Document{{"a", 1}});
  {
    // The row stays in place but its body is cut off in the middle of a field. The inner scope
    // closes this connection before the backend reads again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(backend.FilePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE documents SET body = '{\"a\":' WHERE id = 'broken'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  auto get = Await(docs.Get("saves", "broken"));
  EXPECT_EQ(DocumentErrorOf(get.Error()), DocumentError::DataLoss);
  // A merge has to read the old body before it can combine the fields, so it meets the same
  // damage; a full set does not need the old text.
  auto merge = Await(docs.Merge("saves", "broken", Document{{"b", 2}}));
  EXPECT_EQ(DocumentErrorOf(merge.Error()), DocumentError::DataLoss);
  // A whole-document write repairs it.
  Write("saves", "broken", Document{{"a", 2}});
  EXPECT_EQ((*Read("saves", "broken"))["a"], 2);
}

TEST_F(DocumentsTest, CompletionsArriveInAFrameOnTheMainThread) {
  auto call = docs.Set("saves", "k", Document{{"v", 1}});
  bool onMain = false, ran = false;
  // The callback captures locals by reference, so it must run before the test returns; the single
  // frame below sees to that.
  call.Then([&](const Async<Unit>&) {
    ran = true;
    onMain = MainThread::IsMainThread();
  });
  // This waits for the background work without running a frame, which separates finished from
  // delivered. Running a frame earlier would hide the state checked next.
  WaitForWorkerIdle();
  EXPECT_FALSE(call.IsDone());  // finished on the worker, not yet delivered
  EXPECT_FALSE(ran);
  Frames(1);
  EXPECT_TRUE(call.IsCompletedSuccessfully());
  EXPECT_TRUE(ran);
  EXPECT_TRUE(onMain);
}

TEST_F(DocumentsTest, FileUsesWalAndOwnerOnlyPermissions) {
  // A completed write ensures that the file exists and has been set up before it is inspected.
  Write("saves", "k", Document{{"v", 1}});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(backend.FilePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // WAL mode is recorded in the database file itself, so a new connection reports it too.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
  auto perms = std::filesystem::status(backend.FilePath()).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

// Has no shared backend, because its test opens and closes the same file twice.
class BackendFileTest : public testing_support::EngineTest {};

TEST_F(BackendFileTest, FilesThatAlreadyExistWithLoosePermissionsBecomeOwnerOnly) {
  online_test::TempFolder folder;
  const std::string file = folder.File("backend.sqlite");
  {
    // An earlier run left the database and its journal readable by everyone.
    EmbeddedBackend first{online_test::TestOptions(file)};
    // The backend lives only in this inner scope, so the file is closed before its permissions are
    // changed.
    auto r = Await(first.Documents().Set("saves", "k", Document{{"v", 1}}));
    ASSERT_TRUE(r.IsCompletedSuccessfully()) << r.ErrorMessage();
  }
  // SQLite usually removes the -wal and -shm files when the last connection closes, so each is
  // changed only if it is there. Mode 0644 lets everyone read.
  for (const char* suffix : {"", "-wal", "-shm"})
    if (std::filesystem::exists(file + suffix)) std::filesystem::permissions(file + suffix, std::filesystem::perms(0644));
  // Confirms that the loosening took effect; otherwise the final check could pass without the
  // backend having done anything.
  ASSERT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0644));

  EmbeddedBackend again{online_test::TestOptions(file)};
  // The read makes the backend open the existing file, and its result shows that the stored
  // document is still readable.
  auto r = Await(again.Documents().Get("saves", "k"));
  ASSERT_TRUE(r.IsCompletedSuccessfully()) << r.ErrorMessage();
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (!std::filesystem::exists(file + suffix)) continue;
    // 0600 leaves read and write for the owner only, and the side files have to match the database
    // because they hold its data too.
    EXPECT_EQ(std::filesystem::status(file + suffix).permissions(), std::filesystem::perms(0600)) << suffix;
  }
}

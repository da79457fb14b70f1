/*
 * Drives the save system against a device store and a cloud document store and reads both back. A
 * save writes the device text at once and then, for a signed-in account, sends the record to
 * "saves" and "test-saves"; a load compares the device and cloud records, publishes the winner and
 * keeps a differing loser in the history. The account state must be set before either call, since
 * it decides which stores take part. Cloud work finishes later, so tests await a load, or settle
 * after a save, before looking at cloud results. The test clock stands at noon on 1 May 2026,
 * which makes dates and backup key names exact.
 */
#include "framework/boot/SaveSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/boot/AccountData.h"
#include "tests/framework/boot/SaveTestSupport.h"

using namespace save_test;
using engine::SettingsStore;
using engine::online::BackendFaults;
using Game::Systems::Boot::kLocalSaveKey;

namespace {

// The e-mail is the document id in "saves" and "test-saves", while the older "save-games"
// collection is keyed by the account name. The tests need both to tell which lookup found a
// record.
constexpr const char* kEmail = "rafa@example.com";
constexpr const char* kName = "Rafa";

class SaveSystemTest : public SaveTest {};

// ---- saving ----

TEST_F(SaveSystemTest, GuestsAndOfflinePlayersSaveOnTheDeviceOnly) {
  struct Case {
    const char* who;
    std::function<void()> become;
  };
  // Where an account is involved, SignIn runs first and the mode flag is set after it, so the flag
  // is in force when the save starts. The last two cases show that a signed-in account does not
  // send anything to the cloud while either mode is on.
  const std::vector<Case> cases = {
      {"guest", [] { GameServicesController::IsGuestMode = true; }},
      {"guest with an account signed in", [] { SignIn(kEmail, kName), GameServicesController::IsGuestMode = true; }},
      {"offline with the stored account", [] { SignIn(kEmail, kName), GameServicesController::IsOfflineMode = true; }},
  };
  for (auto& c : cases) {
    GameServicesController::ResetAccountState();
    c.become();
    saves->Data = Played(250, 1234);
    // Emptied before each save, since the cases store the same 250 XP and a record left by the
    // previous case would otherwise pass for this one's.
    SettingsStore::DeleteAll();
    saves->Save();
    Settle();
    ASSERT_TRUE(DeviceRecord()) << c.who;
    EXPECT_EQ(DeviceRecord()->CurrentXpAmount, 250) << c.who;
    EXPECT_EQ(DeviceRecord()->DateTime, MinutesAgo(0)) << c.who;  // Save stamps the time
    EXPECT_FALSE(LogContains("[Save System] Saving Online...")) << c.who;
    for (const char* collection : {"saves", "test-saves"}) EXPECT_FALSE(CloudDocument(collection, kEmail)) << c.who;
  }
  EXPECT_TRUE(LogContains("[Save System] Saving Offline..."));
}

TEST_F(SaveSystemTest, AnAccountHolderSavesBothCloudDocuments) {
  SignIn(kEmail, kName);
  saves->Data = Played(640, 5000);
  saves->Data.SoftCurrencySpent = (1ull << 32) + 7;  // the mirror keeps the low 32 bits
  saves->Save();
  // The cloud writes are still pending when Save returns, so the flag reads false here and turns
  // true after Settle. Code that waits for the cloud copy has to watch the flag, not the return of
  // Save.
  EXPECT_FALSE(System().FinishedSaving());
  Settle();
  EXPECT_TRUE(System().FinishedSaving());
  EXPECT_TRUE(LogContains("[Save System] Saving Online..."));
  EXPECT_TRUE(LogContains("[Save System] Rafa | rafa@example.com"));
  EXPECT_TRUE(LogContains("[Save System] Saved!"));
  EXPECT_TRUE(LogContains("[Save System] Additional Bank Saved!"));

  auto main = CloudDocument("saves", kEmail);
  ASSERT_TRUE(main);
  // The expected document is built from saves->Data after the save, so it includes the date that
  // Save stamped into the live record.
  EXPECT_EQ(*main, Game::Systems::Boot::AccountData::From(kName, kEmail, saves->Data).ToDocument());

  auto mirror = CloudDocument("test-saves", kEmail);
  ASSERT_TRUE(mirror);
  std::vector<std::string> keys;
  for (auto& [k, v] : mirror->items()) keys.push_back(k);
  // Comparing lists fixes the order of the keys as well as their names, including the lower-case c
  // in softcurrencySpent, which differs from its neighbours. A renamed or reordered key fails
  // here.
  EXPECT_EQ(keys, (std::vector<std::string>{"accountName", "accountEmail", "currentLevel", "softCurrency",
                                            "hardCurrency", "softcurrencySpent", "hardCurrencySpent", "data"}));
  EXPECT_EQ((*mirror)["currentLevel"], 7);
  EXPECT_EQ((*mirror)["softCurrency"], 5000);  // a number here, text in the main document
  // 2^32 + 7 = 4294967303 leaves 7 once the upper bits are cut. The full value is still in the
  // mirror, inside the record text under "data".
  EXPECT_EQ((*mirror)["softcurrencySpent"], 7);
  EXPECT_EQ((*mirror)["data"], Code::MainMenu::ToJson(saves->Data));
}

TEST_F(SaveSystemTest, ForcedOnlineSaveWritesTheCloudEvenForAGuest) {
  // Registration: the new account is signed in while the player is still a guest.
  GameServicesController::IsGuestMode = true;
  SignIn(kEmail, kName);
  GameServicesController::IsGuestMode = true;
  saves->Data = Played(30);
  // The argument forces the online path past the guest flag. It does not replace the account: the
  // next test forces a save with nobody signed in and gets no cloud write.
  System().SaveGame(true);
  Settle();
  EXPECT_TRUE(DeviceRecord());
  EXPECT_TRUE(CloudDocument("saves", kEmail));
  EXPECT_TRUE(CloudDocument("test-saves", kEmail));
  EXPECT_EQ((*CloudDocument("saves", kEmail))["accountName"], kName);
}

// An account and its e-mail are both needed for a cloud write, forced or not. When one is missing,
// the device copy is still written, the reason is logged and FinishedSaving stays false, because
// it reports on the cloud write and not on the device one.
TEST_F(SaveSystemTest, NoCloudWriteWithoutASignedInAccountOrAnEmail) {
  struct Case {
    const char* what;
    std::function<void()> become;
    bool force;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"nobody signed in", [] {}, false, "[Save System] Nobody is signed in: the save stays on this device"},
      {"forced, nobody signed in", [] { GameServicesController::IsGuestMode = true; }, true,
       "[Save System] Nobody is signed in: the save stays on this device"},
      {"account without an e-mail", [] { SignIn("", kName); }, false,
       "[Save System] The account has no e-mail: the save stays on this device"},
  };
  for (auto& c : cases) {
    GameServicesController::ResetAccountState();
    c.become();
    // The first two cases expect the same message, so the log is emptied to make each prove its
    // own.
    ClearLog();
    saves->Data = Played(10);
    System().SaveGame(c.force);
    Settle();
    EXPECT_TRUE(LogContains(c.logged)) << c.what;
    EXPECT_TRUE(DeviceRecord()) << c.what;
    EXPECT_FALSE(System().FinishedSaving()) << c.what;
  }
  // Nothing under an empty key nor under the name.
  for (const char* collection : {"saves", "test-saves"}) {
    // The name is tried as well as the e-mail, because a record filed under the wrong id would not
    // show up in a lookup by e-mail alone.
    EXPECT_FALSE(Await(current->Backend->Documents().Exists(collection, kName)).Value());
    EXPECT_FALSE(Await(current->Backend->Documents().Exists(collection, kEmail)).Value());
  }
}

TEST_F(SaveSystemTest, AFailedCloudWriteKeepsTheDeviceCopyAndSaysSo) {
  SignIn(kEmail, kName);
  for (BackendFaults faults : {BackendFaults{.NoNetwork = true}, BackendFaults{.WriteErrors = true},
                               BackendFaults{.Timeout = true}}) {
    current->Backend->SetFaults(faults);
    ClearLog();
    saves->Data = Played(77);
    saves->Save();
    Settle(20);
    // The device copy is written whatever the cloud answers, so each of the three faults leaves 77
    // XP on the device while the save counts as unfinished.
    EXPECT_EQ(DeviceRecord()->CurrentXpAmount, 77);
    EXPECT_FALSE(System().FinishedSaving());
    EXPECT_TRUE(LogContains("[Save System] Cloud save failed: "));
    EXPECT_FALSE(LogContains("[Save System] Saved!"));
  }
  // The faults are lifted before the cloud is read, so that an empty answer means there is no
  // document and not that the read itself failed.
  current->Backend->SetFaults({});
  EXPECT_FALSE(CloudDocument("saves", kEmail));
}

// A document store whose calls finish only when the test says so.
class GatedDocuments : public engine::online::DocumentStore {
 public:
  // One recorded write. Result is a handle on shared state: the copy given to the caller and the
  // one kept here complete together, which is how Finish can later end a write the system is
  // waiting on.
  struct Call {
    std::string Kind, Collection, Id;
    engine::online::Document Document;
    engine::Async<engine::Unit> Result;
  };
  std::vector<Call> Calls;

  engine::Async<std::optional<engine::online::Document>> Get(const std::string&, const std::string&) override {
    return engine::Async<std::optional<engine::online::Document>>::FromValue(std::nullopt);
  }
  engine::Async<engine::Unit> Set(const std::string& c, const std::string& id, const engine::online::Document& d) override {
    Calls.push_back({"set", c, id, d, {}});
    return Calls.back().Result;
  }
  engine::Async<engine::Unit> Merge(const std::string& c, const std::string& id,
                                    const engine::online::Document& d) override {
    Calls.push_back({"merge", c, id, d, {}});
    return Calls.back().Result;
  }
  engine::Async<bool> Exists(const std::string&, const std::string&) override {
    return engine::Async<bool>::FromValue(false);
  }
  engine::Async<engine::Unit> Delete(const std::string&, const std::string&) override {
    return engine::Async<engine::Unit>::FromValue({});
  }

  // Lists the XP of the records sent to one collection, in sending order and whether finished or
  // not. It parses the record text under "data", which both collections carry, and expects that
  // text to be readable.
  std::vector<int> XpSentTo(const std::string& collection) const {
    std::vector<int> xp;
    for (auto& c : Calls)
      if (c.Collection == collection)
        xp.push_back(Code::MainMenu::ParseLocalData(c.Document["data"].get<std::string>()).Value->CurrentXpAmount);
    return xp;
  }
  size_t InFlight() const {
    size_t n = 0;
    for (auto& c : Calls) n += !c.Result.IsDone();
    return n;
  }
  // Completes the oldest unfinished call of the collection.
  void Finish(const std::string& collection, bool ok = true) {
    for (auto& c : Calls)
      if (c.Collection == collection && !c.Result.IsDone()) {
        if (ok)
          c.Result.SetValue({});
        else
          c.Result.SetError(std::make_exception_ptr(
              engine::online::DocumentException(engine::online::DocumentError::WriteFailed, "refused")));
        // Completing a call runs the system's follow-up at once, and that may append the next
        // write to Calls. Leaving here keeps the loop from going on over a vector that has just
        // grown, and limits each Finish to one call.
        return;
      }
  }
};

TEST_F(SaveSystemTest, CloudWritesNeverOvertakeEachOther) {
  auto gated = std::make_shared<GatedDocuments>();
  // A second system on the gated store, sharing the fixture's services, so it saves the same live
  // record while the test decides when each write ends.
  SaveSystem system(services, gated);
  SignIn(kEmail, kName);
  for (int xp : {100, 200, 300, 400}) {
    saves->Data = Played(xp);
    system.SaveGame(false);
  }
  // One write in flight per collection; the device already holds the newest record.
  EXPECT_EQ(gated->InFlight(), 2u);
  EXPECT_EQ(gated->XpSentTo("saves"), (std::vector<int>{100}));
  EXPECT_EQ(DeviceRecord()->CurrentXpAmount, 400);

  // When the first completes only the newest waiting record goes out (200 and 300 never do).
  gated->Finish("saves");
  // Finishing 100 sends 400 inside the same call, so the save is not finished yet. The mirror
  // still waits on its own 100, since the queues advance independently.
  EXPECT_FALSE(system.FinishedSaving());
  EXPECT_EQ(gated->XpSentTo("saves"), (std::vector<int>{100, 400}));
  EXPECT_EQ(gated->XpSentTo("test-saves"), (std::vector<int>{100}));
  gated->Finish("test-saves");
  EXPECT_EQ(gated->XpSentTo("test-saves"), (std::vector<int>{100, 400}));

  // A save while the newest is in flight waits too; a failed write still lets it go.
  saves->Data = Played(500);
  system.SaveGame(false);
  // The refused write is the 400. It is not sent again, as the waiting 500 is newer and takes its
  // place; keeping the queue blocked after an error would hold back later saves.
  gated->Finish("saves", false);
  EXPECT_EQ(gated->XpSentTo("saves"), (std::vector<int>{100, 400, 500}));
  EXPECT_FALSE(system.FinishedSaving());
  gated->Finish("saves");
  // FinishedSaving follows the main collection alone: it is true here although the mirror still
  // has a write in flight.
  EXPECT_TRUE(system.FinishedSaving());
  EXPECT_EQ(gated->InFlight(), 1u);  // the mirror's 400, with 500 waiting
}

TEST_F(SaveSystemTest, AnUnreadableDeviceSaveIsCopiedAsideBeforeItIsOverwritten) {
  // The text lacks its closing brace and has words where a number belongs, so it cannot be parsed
  // as a record, yet it may hold progress worth keeping.
  const std::string broken = R"({"SoftCurrency":"lots","CurrentXpAmount":9000)";
  StoreDeviceText(broken);
  GameServicesController::IsGuestMode = true;
  saves->Data = Played(5);
  saves->Save();
  EXPECT_EQ(DeviceRecord()->CurrentXpAmount, 5);
  EXPECT_TRUE(LogContains("[Save System] The stored 'LocalSave' could not be read"));
  // The backup key is the save key plus the test clock's date and time, and its value is the old
  // text byte for byte. As the clock stands still, a second backup would need the -2 ending that
  // is looked for below.
  EXPECT_EQ(SettingsStore::GetString("LocalSave.unreadable-20260501-120000"), broken);
  // Only once: the next save writes over a text this system wrote itself.
  saves->Save();
  EXPECT_FALSE(SettingsStore::HasKey("LocalSave.unreadable-20260501-120000-2"));
}

// ---- loading ----

TEST_F(SaveSystemTest, GuestLoadsTheDeviceRecordOrTheNewPlayerOne) {
  GameServicesController::IsGuestMode = true;
  auto first = Await(System().LoadGameAsync());
  ASSERT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_TRUE(LogContains("[Save System] Guest or Offline Mode, loading only Locally!"));
  EXPECT_TRUE(LogContains("[Save System] No local save found! Getting Virgin instead!"));
  // A missing device record is a normal start and yields the new-player record. A record that is
  // present but unreadable is treated differently, as the next test shows.
  EXPECT_EQ(first.Value(), Code::MainMenu::GetVirginSaveData());

  StoreDeviceRecord(Played(420, 99, MinutesAgo(3)));
  ClearLog();
  auto second = Await(System().LoadGameAsync());
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_TRUE(LogContains("[Save System] Got Save Result!"));
  EXPECT_EQ(second.Value().SoftCurrency, 99);
  EXPECT_EQ(services->LoadedData, second.Value());
  // A load also refreshes the player figures derived from XP: 420 = 4 * 100 + 20, which gives the
  // 5 (counted from 1) and the 20.
  EXPECT_EQ(gameData->PlayerData, (Code::GlobalControllers::PlayerData{5, 420, 20, 100}));
}

TEST_F(SaveSystemTest, AGuestWithAnUnreadableDeviceSaveGetsAFailureAndKeepsTheText) {
  GameServicesController::IsGuestMode = true;
  // BikeId is a number where the record has text, so this is well-formed JSON that still does not
  // parse as a record.
  StoreDeviceText("{\"OwnedBikes\":[{\"BikeId\":7}]}");
  saves->Data = Played(1);
  auto loaded = Await(System().LoadGameAsync());
  // A guest has no cloud copy to fall back on, so the load fails instead of handing out the
  // new-player record, which a later save would write over the player's progress.
  EXPECT_TRUE(loaded.IsFaulted());
  EXPECT_NE(loaded.ErrorMessage().find("could not be read"), std::string::npos);
  EXPECT_EQ(SettingsStore::GetString("LocalSave.unreadable-20260501-120000"), "{\"OwnedBikes\":[{\"BikeId\":7}]}");
  EXPECT_EQ(saves->Data, Played(1));  // the live record is left alone
}

// One pairing of a device and a cloud record. The dates are texts so that odd ones can be stored
// as they are, and deviceWins also tells whether an upload should be flagged.
struct MergeCase {
  const char* name;
  int deviceXp;
  std::optional<std::string> deviceDate;  // nullopt: the key is null
  int cloudXp;
  std::optional<std::string> cloudDate;
  bool deviceWins;
};

TEST_F(SaveSystemTest, MergeByXpThenByAge) {
  // More XP wins whatever the dates say. On equal XP the later date wins, to the second: 11:50:30
  // beats 11:50:00. A full tie goes to the cloud. A missing or unreadable date counts as noon, the
  // current time, so it beats 11:50, while two missing dates tie and the cloud wins.
  const std::vector<MergeCase> cases = {
      {"device 600 XP, cloud 500", 600, MinutesAgo(10), 500, MinutesAgo(20), true},
      {"device 600 XP and older", 600, MinutesAgo(30), 500, MinutesAgo(1), true},
      {"cloud more XP, device newer", 500, MinutesAgo(1), 600, MinutesAgo(300), false},
      {"equal XP, device younger", 500, MinutesAgo(10), 500, MinutesAgo(20), true},
      {"equal XP, equal age", 500, MinutesAgo(10), 500, MinutesAgo(10), false},
      {"equal XP, cloud younger", 500, MinutesAgo(20), 500, MinutesAgo(10), false},
      {"equal XP, younger by seconds", 500, "05/01/2026 11:50:30", 500, MinutesAgo(10), true},
      {"device date missing counts as now", 500, std::nullopt, 500, MinutesAgo(10), true},
      {"device date empty counts as now", 500, "", 500, MinutesAgo(10), true},
      {"device date unreadable counts as now", 500, "yesterday", 500, MinutesAgo(10), true},
      {"cloud date missing counts as now", 500, MinutesAgo(10), 500, std::nullopt, false},
      {"both dates missing", 500, std::nullopt, 500, std::nullopt, false},
      {"date in the future", 500, MinutesAgo(-60), 500, MinutesAgo(10), true},
      // Past the clock's range: the far future and the far past, not a wrapped date.
      {"device date after 2262 is the far future", 500, "1/1/2263 0:0:0", 500, MinutesAgo(10), true},
      {"cloud date after 2262 is the far future", 500, MinutesAgo(10), 500, "12/31/9999 23:59:59", false},
      {"device date before 1678 is the far past", 500, "1/1/1600 0:0:0", 500, MinutesAgo(10), false},
      {"cloud date before 1678 is the far past", 500, MinutesAgo(10), 500, "1/1/0001 0:0:0", true},
  };
  for (auto& c : cases) {
    // This clears the history along with the device record, as both live in the settings store;
    // the check for exactly one history entry depends on it.
    SettingsStore::DeleteAll();
    SignIn(kEmail, kName);
    StoreDeviceRecord(Played(c.deviceXp, 111, c.deviceDate));
    PutCloudRecord("saves", kEmail, Played(c.cloudXp, 222, c.cloudDate), kName, kEmail);
    // A case won by the device leaves this flag true, so it is lowered by hand to keep that from
    // passing for the next case's result.
    System().ShouldUpdateOnlineSave = false;

    auto loaded = Await(System().LoadGameAsync());
    ASSERT_TRUE(loaded.IsCompletedSuccessfully()) << c.name << ": " << loaded.ErrorMessage();
    // The soft currency marks the origin, 111 for the device and 222 for the cloud, because XP and
    // date can be equal on both sides.
    EXPECT_EQ(loaded.Value().SoftCurrency, c.deviceWins ? 111 : 222) << c.name;
    EXPECT_EQ(System().ShouldUpdateOnlineSave, c.deviceWins) << c.name;
    EXPECT_EQ(services->LoadedData, loaded.Value()) << c.name;
    EXPECT_EQ(gameData->PlayerData.CurrentTotalXp, loaded.Value().CurrentXpAmount) << c.name;
    // The losing copy is in the history.
    auto history = History();
    ASSERT_EQ(history.size(), 1u) << c.name;
    EXPECT_EQ(Code::MainMenu::ParseLocalData(history[0]).Value->SoftCurrency, c.deviceWins ? 222 : 111) << c.name;
  }
}

TEST_F(SaveSystemTest, TheDeviceRecordThatWinsGoesToTheCloudRightAfterTheLoad) {
  SignIn(kEmail, kName);
  StoreDeviceRecord(Played(600, 111, MinutesAgo(10)));
  PutCloudRecord("saves", kEmail, Played(500, 222, MinutesAgo(20)), kName, kEmail);
  // LoginLoad carries on after the load and uploads a winning device record, then the flag drops.
  // LoadGameAsync alone just raises the flag, as the merge cases show. Only "saves" was filled
  // beforehand, so the record in "test-saves" can come from nowhere but this upload.
  auto loaded = LoginLoad();
  ASSERT_TRUE(loaded.IsCompletedSuccessfully());
  EXPECT_EQ(CloudRecord("saves", kEmail)->CurrentXpAmount, 600);
  EXPECT_EQ(CloudRecord("test-saves", kEmail)->CurrentXpAmount, 600);
  EXPECT_FALSE(System().ShouldUpdateOnlineSave);
}

TEST_F(SaveSystemTest, SameProgressSavedAtDifferentTimesAddsNothingToTheHistory) {
  SignIn(kEmail, kName);
  StoreDeviceRecord(Played(300, 50, MinutesAgo(2)));
  PutCloudRecord("saves", kEmail, Played(300, 50, MinutesAgo(9)), kName, kEmail);
  ASSERT_TRUE(Await(System().LoadGameAsync()).IsCompletedSuccessfully());
  // The device wins this tie by seven minutes, but the two records differ in nothing except the
  // date, and that difference does not make the loser worth an entry.
  EXPECT_TRUE(History().empty());
}

TEST_F(SaveSystemTest, AnAccountWithOnlyAnOlderDocumentLoadsIt) {
  SignIn(kEmail, kName);
  // Stored under the name, not the e-mail, and dated 60 * 24 * 200 minutes back, which is 200
  // days. The load tries "saves" first and turns to this collection when it finds no account
  // there.
  PutCloudRecord("save-games", kName, Played(1500, 4321, MinutesAgo(60 * 24 * 200)), kName, kEmail);
  auto loaded = Await(System().LoadGameAsync());
  ASSERT_TRUE(loaded.IsCompletedSuccessfully()) << loaded.ErrorMessage();
  EXPECT_TRUE(LogContains("[Save System] Loading..."));
  EXPECT_TRUE(LogContains("[Save System] Got Save Result!"));
  EXPECT_EQ(loaded.Value().SoftCurrency, 4321);
  // The received text is kept exactly as it came from the older document, so it can be logged for
  // inspection after the load.
  EXPECT_EQ(saves->LastReceivedJson(), Code::MainMenu::ToJson(Played(1500, 4321, MinutesAgo(60 * 24 * 200))));
  saves->PrintLastJson();
  EXPECT_TRUE(LogContains(saves->LastReceivedJson()));
}

TEST_F(SaveSystemTest, ASavesDocumentThatIsNotAnAccountFallsBackToTheOlderOne) {
  SignIn(kEmail, kName);
  PutCloudRecord("save-games", kName, Played(800, 808), kName, kEmail);
  // A document whose data is absent or not text is not taken for an account, so the older
  // collection is asked. A proper account whose record text cannot be parsed does not fall back:
  // the load fails, as a later test checks.
  for (auto doc : {engine::online::Document{{"data", 42}}, engine::online::Document{{"accountName", kName}},
                   engine::online::Document{{"data", ""}}}) {
    ASSERT_TRUE(Await(current->Backend->Documents().Set("saves", kEmail, doc)).IsCompletedSuccessfully());
    auto loaded = Await(System().LoadGameAsync());
    ASSERT_TRUE(loaded.IsCompletedSuccessfully()) << doc.dump() << ": " << loaded.ErrorMessage();
    EXPECT_EQ(loaded.Value().SoftCurrency, 808) << doc.dump();
  }
}

// An answer that there is no document is a valid result and leads to the new-player record. A
// network error or a time-out is not such an answer and makes the load fail instead, so an
// unreachable cloud is never taken for a new account.
TEST_F(SaveSystemTest, NoDocumentInEitherCollectionIsNoOnlineSave) {
  SignIn(kEmail, kName);
  auto fresh = Await(System().LoadGameAsync());
  ASSERT_TRUE(fresh.IsCompletedSuccessfully()) << fresh.ErrorMessage();
  EXPECT_TRUE(LogContains("[Save System] No online save found! Getting Virgin instead!"));
  EXPECT_EQ(fresh.Value(), Code::MainMenu::GetVirginSaveData());

  // With progress on the device, the device's record wins over the new-player one.
  StoreDeviceRecord(Played(90, 1, MinutesAgo(5)));
  auto withDevice = Await(System().LoadGameAsync());
  ASSERT_TRUE(withDevice.IsCompletedSuccessfully());
  EXPECT_EQ(withDevice.Value().CurrentXpAmount, 90);
  EXPECT_TRUE(System().ShouldUpdateOnlineSave);
}

TEST_F(SaveSystemTest, OtherLoadFailuresAreReportedAndLeaveTheDeviceRecord) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"no network", [this] { current->Backend->SetFaults({.NoNetwork = true}); }},
      {"time-out", [this] { current->Backend->SetFaults({.Timeout = true}); }},
      {"unreadable cloud record",
       [this] {
         auto doc = Game::Systems::Boot::AccountData::From(kName, kEmail, Played(1)).ToDocument();
         // Well-formed JSON, but 1e99 is far beyond what the XP field can hold, so the record is
         // refused rather than cut to fit.
         doc["data"] = "{\"CurrentXpAmount\":1e99}";
         Await(current->Backend->Documents().Set("saves", kEmail, doc));
       }},
      {"unreadable older record",
       [this] {
         auto doc = Game::Systems::Boot::AccountData::From(kName, kEmail, Played(1)).ToDocument();
         doc["data"] = "not json";
         Await(current->Backend->Documents().Set("save-games", kName, doc));
       }},
      {"nobody signed in", [] { GameServicesController::User.reset(); }},
  };
  const LocalData device = Played(700, 70, MinutesAgo(1));
  for (auto& c : cases) {
    SettingsStore::DeleteAll();
    // Faults go first, because the two deletes below use the same backend and would otherwise run
    // into the fault of the previous case.
    current->Backend->SetFaults({});
    Await(current->Backend->Documents().Delete("saves", kEmail));
    Await(current->Backend->Documents().Delete("save-games", kName));
    SignIn(kEmail, kName);
    StoreDeviceRecord(device);
    saves->Data = device;
    // Runs after SignIn and the device setup, since the last case takes the signed-in user away
    // again and would be undone by a later SignIn.
    c.arrange();
    ClearLog();
    auto loaded = Await(System().LoadGameAsync());
    EXPECT_TRUE(loaded.IsFaulted()) << c.what;
    EXPECT_TRUE(LogContains("[Save System] Load failed: ")) << c.what;
    EXPECT_EQ(DeviceRecord(), device) << c.what;
    EXPECT_EQ(saves->Data, device) << c.what;
    // The flag must stay down after a failure: raised, it would lead to an upload over a cloud
    // record that was never compared with the device's.
    EXPECT_FALSE(System().ShouldUpdateOnlineSave) << c.what;
  }
}

TEST_F(SaveSystemTest, AnAccountHolderWithAnUnreadableDeviceSaveGetsTheCloudRecord) {
  SignIn(kEmail, kName);
  StoreDeviceText("[1,2,3]");
  PutCloudRecord("saves", kEmail, Played(321, 5), kName, kEmail);
  auto loaded = Await(System().LoadGameAsync());
  ASSERT_TRUE(loaded.IsCompletedSuccessfully()) << loaded.ErrorMessage();
  // The unreadable device text takes no part in the comparison, so the cloud record is used as it
  // is and no upload is flagged. The same device state makes a guest's load fail, as a guest has
  // no second source.
  EXPECT_EQ(loaded.Value().CurrentXpAmount, 321);
  EXPECT_FALSE(System().ShouldUpdateOnlineSave);
  EXPECT_EQ(SettingsStore::GetString("LocalSave.unreadable-20260501-120000"), "[1,2,3]");
}

TEST_F(SaveSystemTest, TwoDevicesSharingOneCloudConvergeOnTheRecordWithMoreXp) {
  Device tablet = MakeDevice("tablet");

  // The phone plays to 600 XP online.
  SignIn(kEmail, kName);
  ASSERT_TRUE(LoginLoad().IsCompletedSuccessfully());
  saves->Data.CurrentXpAmount = 600;
  saves->Save();
  Settle();

  // The tablet had 500 XP from offline play; at login the cloud's 600 wins.
  StartDevice(tablet);
  StoreDeviceRecord(Played(500, 1, MinutesAgo(1)));
  SignIn(kEmail, kName);
  ASSERT_TRUE(LoginLoad().IsCompletedSuccessfully());
  EXPECT_EQ(saves->Data.CurrentXpAmount, 600);
  ASSERT_EQ(History().size(), 1u);  // its own 500 is kept

  // It plays on to 700 while the cloud cannot be reached.
  tablet.Backend->SetFaults({.NoNetwork = true});
  saves->Data.CurrentXpAmount = 700;
  saves->Save();
  Settle();
  // Restoring the network does not resend the failed write. The 700 stays on the tablet until its
  // next login, which is why the phone loads 600 in between.
  tablet.Backend->SetFaults({});

  // The phone still sees 600.
  StartDevice(phone);
  SignIn(kEmail, kName);
  ASSERT_TRUE(LoginLoad().IsCompletedSuccessfully());
  EXPECT_EQ(saves->Data.CurrentXpAmount, 600);

  // The tablet starts again online: its 700 beats the cloud and is uploaded.
  StartDevice(tablet);
  SignIn(kEmail, kName);
  // The tablet's 700 against the cloud's 600 is decided by XP alone, and LoginLoad then uploads
  // the winner.
  ASSERT_TRUE(LoginLoad().IsCompletedSuccessfully());
  EXPECT_EQ(saves->Data.CurrentXpAmount, 700);
  EXPECT_EQ(CloudRecord("saves", kEmail)->CurrentXpAmount, 700);

  // And the phone follows.
  StartDevice(phone);
  SignIn(kEmail, kName);
  ASSERT_TRUE(LoginLoad().IsCompletedSuccessfully());
  EXPECT_EQ(saves->Data.CurrentXpAmount, 700);
  saves->Save();
  // No Settle is needed before this check, because the device copy is written before Save returns.
  EXPECT_EQ(DeviceRecord()->CurrentXpAmount, 700);
}

}  // namespace

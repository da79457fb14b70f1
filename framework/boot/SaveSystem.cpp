/*
 * Saves the live record to the device and then, for an account, queues two cloud writes; an
 * account load goes the other way, from the cloud to a comparison with the device's copy. Cloud
 * writes pass through one channel per collection, kept in a State shared with the completion
 * callbacks. A load answers through an Async, and LoadedData is filled before its value is set, so
 * a continuation may read either. Failures arrive there as SaveLoadError.
 */
#include "framework/boot/SaveSystem.h"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "engine/platform/SettingsStore.h"
#include "framework/boot/AccountData.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/boot/LocalSaveStore.h"
#include "framework/console/ConsoleLog.h"
#include "framework/injection/Container.h"
#include "framework/state/GameData.h"

namespace Game::Systems::Boot {

using Code::MainMenu::LocalData;
using engine::Async;
using engine::SettingsStore;
using engine::Unit;
using engine::online::Document;
using Game::Services::CloudSavingService;
using Game::Services::GameServicesController;
using taConsole::ConsoleLog;

namespace {

// One cloud write: how to start it and what to do when it completes (newest: no
// later write was waiting for it).
struct CloudWrite {
  // Runs when the write is sent, not when it is queued, so a waiting write looks up the database
  // at that later moment.
  std::function<Async<Unit>()> Start;
  std::function<void(const Async<Unit>& result, bool newest)> Done;
};

// The writes of one collection: at most one in flight, at most one waiting.
struct CloudChannel {
  bool InFlight = false;
  // Outside the completion callback this is filled only while InFlight is true.
  std::optional<CloudWrite> Waiting;
};

void Log(const std::string& line, ConsoleLog::LogType type = ConsoleLog::LogType::Normal) { ConsoleLog::Log(line, type); }

// Logs why a load failed and ends it with that error.
void Fail(Async<LocalData> result, const std::string& why) {
  Log("[Save System] Load failed: " + why, ConsoleLog::LogType::Error);
  result.SetError(std::make_exception_ptr(SaveLoadError(why)));
}
Async<LocalData> Failed(const std::string& why) {
  Async<LocalData> result;
  // Fail gets its own copy of the handle; copies share one result, so the error set there shows in
  // the one returned here.
  Fail(result, why);
  return result;
}

// The record of an account document, or why there is none.
struct DocumentRecord {
  std::optional<AccountData> Account;  // empty: not an account document
  std::string Why;
};
DocumentRecord AccountOf(const Document& document) {
  DocumentRecord r;
  r.Account = AccountData::FromDocument(document, &r.Why);
  // An account document with empty data counts as no account document, which lets LoadGameAsync
  // turn to the older collection instead of failing on an empty text.
  if (r.Account && r.Account->data.empty()) {
    r.Account.reset();
    r.Why = "it holds no save record";
  }
  return r;
}

// The database a waiting write goes to; throws (failing the write) once it is gone.
std::shared_ptr<engine::online::DocumentStore> Database(const std::weak_ptr<engine::online::DocumentStore>& db) {
  // Send catches this throw and passes it to Done as a faulted result, so the channel is freed as
  // after any other failed write.
  auto alive = db.lock();
  if (!alive)
    throw engine::online::DocumentException(engine::online::DocumentError::Unavailable, "the cloud database is gone");
  return alive;
}

// The two records with the same content when only their save times differ.
bool SameProgress(LocalData a, LocalData b) {
  // The parameters are copies, so clearing the stamps leaves the caller's records alone. The same
  // content saved at 10:00 and at 10:05 compares equal.
  a.DateTime.reset();
  b.DateTime.reset();
  return a == b;
}

}  // namespace

// Held by shared_ptr apart from the SaveSystem: the callbacks of running writes share it, so they
// can complete and send what waits after the system is destroyed.
struct SaveSystem::State {
  CloudChannel Saves;
  CloudChannel Mirror;
  bool FinishedSaving = false;

  // Starts the write now, or keeps it as the next one when the collection is busy
  // (a write kept earlier and not yet sent is dropped: this one is newer).
  static void Enqueue(const std::shared_ptr<State>& s, CloudChannel State::*channel, CloudWrite write) {
    CloudChannel& c = (*s).*channel;
    if (c.InFlight) {
      // With A in flight, queueing B and then C leaves only C waiting. B is never sent and its
      // Done never runs.
      c.Waiting = std::move(write);
      return;
    }
    Send(s, channel, std::move(write));
  }

  static void Send(const std::shared_ptr<State>& s, CloudChannel State::*channel, CloudWrite write) {
    ((*s).*channel).InFlight = true;
    Async<Unit> call;
    // A Start that throws becomes a faulted call, so the completion below still runs. An escaping
    // exception would leave InFlight true and block the channel for good.
    try {
      call = write.Start();
    } catch (...) {
      call = Async<Unit>::FromError(std::current_exception());
    }
    call.Then([s, channel, done = std::move(write.Done)](const Async<Unit>& result) {
      CloudChannel& c = (*s).*channel;
      c.InFlight = false;
      // Newest is worked out while the slot is still untouched: if B waits when A completes, A
      // gets false and does not report the saving as finished.
      done(result, !c.Waiting);
      if (c.Waiting) {
        // The slot is emptied before sending because the next call may complete at once and run
        // this callback again inside Send; a filled slot would then be sent twice.
        CloudWrite next = std::move(*c.Waiting);
        c.Waiting.reset();
        Send(s, channel, std::move(next));
      }
    });
  }
};

SaveSystem::SaveSystem(GameServicesController* servicesController,
                       std::shared_ptr<engine::online::DocumentStore> database)
    : _servicesController(servicesController), _database(std::move(database)), _state(std::make_shared<State>()) {}

SaveSystem::~SaveSystem() = default;

bool SaveSystem::FinishedSaving() const { return _state->FinishedSaving; }

LocalData* SaveSystem::LoadedData() {
  // Callers must check for null: without a controller a load skips LoadedData but still returns
  // its record.
  if (auto* controller = _servicesController.Get()) return &controller->LoadedData;
  return nullptr;
}

void SaveSystem::CheckStoredSaveBeforeWriting() {
  // A load that reads the device sets the same flag, so this extra read happens just for a save
  // that comes before one.
  if (_storedSaveChecked) return;
  _storedSaveChecked = true;
  LocalSaveStore::ReadDeviceRecord();  // an unreadable text is kept aside before it is overwritten
}

void SaveSystem::SaveGame(bool forceOnlineSave) {
  // Only a successful write to the main collection sets this again, so it stays false after a
  // device-only save.
  _state->FinishedSaving = false;
  CloudSavingService* holder = nullptr;
  if (!taJect::Container::TryResolvePermanent(holder)) {
    Log("[Save System] Nothing to save: the save holder is missing", ConsoleLog::LogType::Error);
    return;
  }
  const LocalData& record = holder->Data;

  // forceOnlineSave outranks both flags: with IsGuestMode still set and User filled, the save
  // carries the account's name and e-mail, not the guest's.
  const bool deviceOnly =
      !forceOnlineSave && (GameServicesController::IsOfflineMode || GameServicesController::IsGuestMode);
  std::string name, email;
  if (!deviceOnly && GameServicesController::User) {
    name = GameServicesController::User->DisplayName;
    email = GameServicesController::User->Email;
  } else if (deviceOnly) {
    name = GameServicesController::GuestUser.DisplayName;
  }

  const std::string json = Code::MainMenu::ToJson(record);
  Log("[Save System] Saving Offline...");
  // The device comes before the cloud conditions, so a missing account, e-mail or database costs
  // only the online copy. The check must precede the write, while the old text is still there to
  // copy.
  CheckStoredSaveBeforeWriting();
  LocalSaveStore::StoreDurably(kLocalSaveKey, json);
  if (deviceOnly) return;

  if (!GameServicesController::User) {
    Log("[Save System] Nobody is signed in: the save stays on this device", ConsoleLog::LogType::Warning);
    return;
  }
  if (email.empty()) {
    Log("[Save System] The account has no e-mail: the save stays on this device", ConsoleLog::LogType::Warning);
    return;
  }
  if (!_database) {
    Log("[Save System] No cloud database: the save stays on this device", ConsoleLog::LogType::Warning);
    return;
  }
  Log("[Save System] Saving Online...");
  Log("[Save System] " + name + " | " + email);

  // Writes hold the database weakly: a write that waits must not keep it alive.
  std::weak_ptr<engine::online::DocumentStore> db = _database;
  auto s = _state;
  // Both documents are built now, so a write that has to wait sends the record as it was at this
  // save, not as the game has changed it since.
  Document account = AccountData::From(name, email, record).ToDocument();
  State::Enqueue(s, &State::Saves,
                 {[db, email, account] { return Database(db)->Set(kSavesCollection, email, account); },
                  [s](const Async<Unit>& result, bool newest) {
                    // A failed write is not repeated. The flag stays false, and the next save
                    // sends the whole record again.
                    if (result.IsFaulted()) {
                      Log("[Save System] Cloud save failed: " + result.ErrorMessage(), ConsoleLog::LogType::Warning);
                      return;
                    }
                    if (newest) s->FinishedSaving = true;
                    Log("[Save System] Saved!");
                  }});

  Document mirror = Document::object();
  mirror["accountName"] = name;
  mirror["accountEmail"] = email;
  mirror["currentLevel"] = record.CurrentLevel;
  mirror["softCurrency"] = record.SoftCurrency;
  mirror["hardCurrency"] = record.HardCurrency;
  mirror["softcurrencySpent"] = LowBits(record.SoftCurrencySpent);
  mirror["hardCurrencySpent"] = LowBits(record.HardCurrencySpent);
  mirror["data"] = json;
  // A channel of its own keeps a slow or failed mirror write from holding back the main document,
  // and its result has no effect on FinishedSaving.
  State::Enqueue(s, &State::Mirror,
                 {[db, email, mirror] { return Database(db)->Merge(kMirrorCollection, email, mirror); },
                  [](const Async<Unit>& result, bool) {
                    if (result.IsFaulted())
                      Log("[Save System] Additional bank save failed: " + result.ErrorMessage(),
                          ConsoleLog::LogType::Warning);
                    else
                      Log("[Save System] Additional Bank Saved!");
                  }});
}

Async<LocalData> SaveSystem::LoadGameAsync() {
  if (GameServicesController::IsGuestMode || GameServicesController::IsOfflineMode) {
    Log("[Save System] Guest or Offline Mode, loading only Locally!");
    DeviceRecord device = LocalSaveStore::ReadDeviceRecord();
    _storedSaveChecked = true;
    if (device.State == DeviceRecord::Kind::Missing) {
      Log("[Save System] No local save found! Getting Virgin instead!");
    } else {
      Log("[Save System] Got Save Result!");
      // An unreadable text has to stop here: OrNewPlayer below would turn it into a new player's
      // record, and the next save would write that over it.
      if (!device) return Failed("the save on this device could not be read (" + device.Error + ")");
    }
    LocalData record = std::move(device).OrNewPlayer();
    if (auto* loaded = LoadedData()) *loaded = record;
    FillPlayerData();
    return Async<LocalData>::FromValue(std::move(record));
  }

  Log("[Save System] Loading...");
  // Cleared before anything can fail, so a failed load leaves an empty record here and not the
  // previous account's.
  if (auto* loaded = LoadedData()) *loaded = LocalData{};
  if (!GameServicesController::User) return Failed("nobody is signed in");
  if (!_database) return Failed("there is no cloud database");
  // Copied now because User is static and may change before the cloud answers.
  const std::string email = GameServicesController::User->Email;
  const std::string name = GameServicesController::User->DisplayName;

  Async<LocalData> result;
  // A pending read must not keep the system alive, so each callback locks this again and fails the
  // load when the system is gone.
  std::weak_ptr<SaveSystem> self = weak_from_this();
  _database->Get(kSavesCollection, email).Then([self, result, email, name](const Async<std::optional<Document>>& got) {
    auto system = self.lock();
    if (!system) return Fail(result, "the save system was shut down");
    if (got.IsFaulted()) return Fail(result, "the cloud save could not be read (" + got.ErrorMessage() + ")");
    const std::optional<Document>& document = got.Value();
    DocumentRecord account;
    // A missing document leaves Account empty and goes to the older collection without a warning;
    // one that exists but is unusable is logged first.
    if (document) account = AccountOf(*document);
    Async<LocalData> cloud;
    if (!account.Account) {
      if (document)
        Log("[Save System] The \"saves\" document is not an account document (" + account.Why +
                "); reading the older collection",
            ConsoleLog::LogType::Warning);
      // This collection is keyed by display name, not e-mail. An empty name gives the new-player
      // record without a read.
      cloud = system->GetLoadedData(kOlderSavesCollection, name);
    } else {
      // Reads the same document again: here it was only checked, there its text is parsed and
      // migrated. A text that fails there fails the load, with no turn to the older collection.
      cloud = system->GetLoadedData(kSavesCollection, email);
    }
    cloud.Then([self, result](const Async<LocalData>& c) mutable {
      auto system = self.lock();
      if (!system) return Fail(result, "the save system was shut down");
      if (c.IsFaulted()) {
        result.SetError(c.Error());  // already logged
        return;
      }
      system->FinishAccountLoad(result, c.Value());
    });
  });
  return result;
}

void SaveSystem::FinishAccountLoad(Async<LocalData> result, LocalData cloud) {
  LocalData winner = std::move(cloud);
  DeviceRecord device = LocalSaveStore::ReadDeviceRecord();
  _storedSaveChecked = true;
  if (device.State != DeviceRecord::Kind::Missing) {
    if (!device) {
      Log("[Save System] The save on this device could not be read: the cloud save is used",
          ConsoleLog::LogType::Error);
    } else {
      // One clock reading serves both records, so two without a readable DateTime both get age 0
      // and the tie goes to the cloud.
      const auto now = Code::MainMenu::SaveClock::now();
      // In floating point: a saturated far-past or far-future stamp must not overflow.
      auto minutesOf = [](Code::MainMenu::SaveClock::time_point t) {
        return std::chrono::duration<double, std::ratio<60>>(t.time_since_epoch()).count();
      };
      auto ageInMinutes = [&](const LocalData& d) { return minutesOf(now) - minutesOf(d.SavedAt().value_or(now)); };
      LocalData& deviceRecord = *device.Record;
      // 500 XP beats 400 whatever the ages. At 500 each, a device copy 3 minutes old beats a cloud
      // copy 10 minutes old, since 3 < 10; equal ages keep the cloud's. A stamp in the future
      // gives a negative age and so counts as younger.
      const bool deviceWins = deviceRecord.CurrentXpAmount > winner.CurrentXpAmount ||
                              (deviceRecord.CurrentXpAmount == winner.CurrentXpAmount &&
                               ageInMinutes(deviceRecord) < ageInMinutes(winner));
      // When the device wins, this refers to winner itself, so its text must go to the history
      // before the move below replaces it.
      const LocalData& loser = deviceWins ? winner : deviceRecord;
      // Equal progress adds no history entry, yet a younger device copy still wins and is marked
      // for the cloud.
      if (!SameProgress(deviceRecord, winner)) {
        LocalSaveStore::AppendToHistory(Code::MainMenu::ToJson(loser));
        Log(std::string("[Save System] Kept the ") + (deviceWins ? "cloud's" : "device's") +
            " older copy in the save history");
      }
      if (deviceWins) {
        winner = std::move(deviceRecord);
        // The load itself writes nothing to the cloud, and this class only raises the flag;
        // lowering it is left to the caller.
        ShouldUpdateOnlineSave = true;
      }
    }
  }
  if (auto* loaded = LoadedData()) *loaded = winner;
  FillPlayerData();
  result.SetValue(std::move(winner));
}

Async<LocalData> SaveSystem::GetLoadedData(const std::string& collectionName, const std::string& accountId) {
  if (accountId.empty()) {
    Log("[Save System] No online save found! Getting Virgin instead!");
    return Async<LocalData>::FromValue(Code::MainMenu::GetVirginSaveData());
  }
  if (!_database) return Failed("there is no cloud database");
  Async<LocalData> result;
  // The callback does not capture the system, so this read can complete after the system is gone;
  // LoadGameAsync's own callback checks for that.
  _database->Get(collectionName, accountId).Then([result, collectionName](const Async<std::optional<Document>>& got) mutable {
    // A failed read must not pass for "no save": the new-player record would then stand in for a
    // cloud record that may well exist.
    if (got.IsFaulted()) return Fail(result, "the cloud save could not be read (" + got.ErrorMessage() + ")");
    const std::optional<Document>& document = got.Value();
    if (!document) {
      Log("[Save System] No online save found! Getting Virgin instead!");
      result.SetValue(Code::MainMenu::GetVirginSaveData());
      return;
    }
    Log("[Save System] Got Save Result!");
    DocumentRecord account = AccountOf(*document);
    if (!account.Account)
      return Fail(result, "the \"" + collectionName + "\" document is not an account document (" + account.Why + ")");
    CloudSavingService* holder = nullptr;
    // Handed over before parsing, so the holder has the raw text even when the record proves
    // unreadable. Without a holder the load simply goes on.
    if (taJect::Container::TryResolvePermanent(holder)) holder->SetLastReceivedJson(account.Account->data);
    auto record = Code::MainMenu::ReadStoredLocalData(account.Account->data);
    if (!record) return Fail(result, "the cloud save record could not be read (" + record.Error + ")");
    result.SetValue(std::move(*record.Value));
  });
  return result;
}

void SaveSystem::FillPlayerData() {
  Code::GlobalControllers::GameData* gameData = nullptr;
  // With no GameData bound, the load still succeeds and only this copy is skipped.
  if (!taJect::Container::TryResolvePermanent(gameData)) return;
  if (auto* loaded = LoadedData()) gameData->PlayerData.CopyFrom(*loaded);
}

}  // namespace Game::Systems::Boot

/*
 * Counts watched ads, keeps the count in the settings store and announces when the limit is
 * reached. Awake loads the saved state and starts the ads service; OnEnable then shares the
 * counter through the container and begins listening. Each watched ad goes through OnAdWatched,
 * which saves it, while Update watches for a change of day after a reward. The counter object and
 * the settings keys hold the same values, so they must be changed together.
 */
#include "framework/online/AdControllerEntity.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/online/Ads.h"
#include "engine/platform/SettingsStore.h"
#include "framework/signals/SceneBus.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/services/GetWebTimeService.h"
#include "framework/signals/AdSignals.h"

namespace Game::Ads {

using engine::SettingsStore;
using taConsole::ConsoleLog;

namespace {
int WebDayOfMonth() {
  engine::DateTime web = Game::Services::GetWebTimeService::Get();
  // A web time in year 1 counts as no answer, and the device's day is used instead.
  return web.Year() > 1 ? web.Day() : engine::Clock::Now().Day();
}
}  // namespace

void AdControllerEntity::Awake() {
  _adsRewardInfo = std::make_shared<AdsRewardInfo>();
  _adsRewardInfo->DailyWatchedAds = SettingsStore::GetInt(AdsRewardInfo::kDailyAdsWatchedKey, 0);
  _adsRewardInfo->GotReward = SettingsStore::GetInt(AdsRewardInfo::kAdsRewardedKey, 0) == 1;

  bool rewarded = SettingsStore::GetInt(AdsRewardInfo::kAdsRewardedKey, 0) == 1;
  // A missing key reads as 0, which is no day of the month, so a first run also goes through the
  // reset.
  bool otherDay = SettingsStore::GetInt(AdsRewardInfo::kAdsRewardedLastDayKey, 0) != WebDayOfMonth();
  if (otherDay) {
    if (rewarded) ConsoleLog::Log("[Ads] Resetting Counter...");
    // Needs _adsRewardInfo, which is why the object is created first. It runs on another day even
    // when the limit was not reached; only the log line depends on that.
    ResetCounter();
  }

  _gameId = _androidGameId;  // the desktop build uses the Android game id
  auto& ads = engine::online::Ads::Get();
  if (!ads.IsInitialized() && ads.IsSupported()) {
    engine::online::AdsInitializationListener listener;
    listener.OnInitializationComplete = [] { ConsoleLog::Log("[AdController] Ads initialization complete."); };
    listener.OnInitializationFailed = [](engine::online::AdsInitializationError e, const std::string& message) {
      ConsoleLog::Log(std::string("[AdController] Ads Initialization Failed: ") +
                      engine::online::AdsInitializationErrorName(e) + " - " + message);
    };
    ads.Initialize(_gameId, _testMode, std::move(listener));
  }

  _sceneLoadedId = engine::SceneManager::SceneLoaded().Add(
      [self = engine::Ref<AdControllerEntity>(this)](engine::Scene&, engine::LoadSceneMode) {
        if (self) self->ListenOnCurrentBus();
      });
}

void AdControllerEntity::OnEnable() {
  // The binding and the console command are made once, however often the component is enabled
  // again. Awake must have run before, since the binding hands out _adsRewardInfo.
  if (_enabledOnce) return;
  _enabledOnce = true;
  taJect::Container::BindPermanent<AdsRewardInfo>().To(_adsRewardInfo);
  if (auto* console = taConsole::TaConsole::Instance())
    console->SubscribeMethod("resetAds", *this, [this] { ResetAds(); });
  // Covers the bus bound right now; later ones are reached through the scene-loaded callback.
  ListenOnCurrentBus();
}

void AdControllerEntity::ListenOnCurrentBus() {
  auto* bus = Signals::SceneBus();
  if (!bus) return;
  // One handler per bus: an additive load keeps the bus, and must not count ads twice.
  auto& watched = bus->GetOrCreate<Signals::Ads::AdWatchedSignal>();
  watched.RemoveListener(this, &AdControllerEntity::OnAdWatched);
  bus->Listen<Signals::Ads::AdWatchedSignal>(this, &AdControllerEntity::OnAdWatched);
}

void AdControllerEntity::OnAdWatched() {
  auto& info = *_adsRewardInfo;
  info.DailyWatchedAds += 1;
  SettingsStore::SetInt(AdsRewardInfo::kDailyAdsWatchedKey, info.DailyWatchedAds);
  SettingsStore::SetInt(AdsRewardInfo::kAdsRewardedLastDayKey, engine::Clock::Now().Day());
  if (info.DailyWatchedAds >= info.DailyAdLimit) {
    // Read before GotReward is set below. With a limit of 3, the third ad finds it false and
    // raises the signal; the fourth gives 4 >= 3 but finds it true and is only counted.
    bool first = !info.GotReward;
    SettingsStore::SetInt(AdsRewardInfo::kAdsRewardedKey, 1);
    info.GotReward = true;
    // Today's limit is reached once: later ads of the day are counted, not rewarded again.
    if (first)
      if (auto* bus = Signals::SceneBus()) bus->Trigger<Signals::Ads::AdsRewardedSignal>();
  }
  SettingsStore::Save();
}

void AdControllerEntity::Update() {
  // Until a reward is reached this ends at once, which also spares a settings read on each frame.
  if (!_adsRewardInfo || !_adsRewardInfo->GotReward) return;
  if (SettingsStore::GetInt(AdsRewardInfo::kAdsRewardedLastDayKey, 0) == engine::Clock::Now().Day()) return;
  ConsoleLog::Log("[Ads] Resetting Counter...");
  // Clears GotReward, so the next frame stops at the first check and the reset happens once.
  ResetCounter();
  _adsRewardInfo->Reset = true;
}

// Leaves the last-day key and the Reset flag alone; Update sets that flag itself.
void AdControllerEntity::ResetCounter() {
  _adsRewardInfo->GotReward = false;
  _adsRewardInfo->DailyWatchedAds = 0;
  SettingsStore::SetInt(AdsRewardInfo::kDailyAdsWatchedKey, 0);
  SettingsStore::SetInt(AdsRewardInfo::kAdsRewardedKey, 0);
  SettingsStore::Save();
}

void AdControllerEntity::ResetAds() {
  ConsoleLog::Log("[Ads] Resetting Counter...");
  ResetCounter();
}

// Takes the callback out of the engine-wide event, which outlives this component.
void AdControllerEntity::OnDestroy() { engine::SceneManager::SceneLoaded().Remove(_sceneLoadedId); }

}  // namespace Game::Ads

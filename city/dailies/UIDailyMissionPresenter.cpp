/*
 * Runs the daily challenge panel and its rows. When the panel starts it keeps the saved challenges
 * or draws three new ones, then turns each saved record into a tracker and a row built from a
 * template. A row waits for its description, shows progress, and pays the reward on collection.
 * Panel and row share the tracker: flags the row sets on it reach the save record when the panel's
 * Save writes the list out. The money and ad rows refresh progress in their own Update, while the
 * generic row only updates the countdown.
 */
#include "city/dailies/UIDailyMissionPresenter.h"

#include <cmath>

#include "bike/player/PlayerLevelSystem.h"
#include "city/dailies/DailyBlueprint.h"
#include "city/dailies/DailyTrackerSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/audio/SfxTrigger.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/console/ConsoleLog.h"
#include "framework/console/TaConsole.h"
#include "framework/injection/Container.h"
#include "framework/services/GetWebTimeService.h"
#include "framework/services/ServicesController.h"
#include "framework/signals/AdSignals.h"
#include "framework/signals/SceneBus.h"
#include "framework/state/PlayerWallet.h"
#include "framework/state/SaveDateTime.h"

namespace Game::Presenters {

using Dailies::SavedDailyData;
using taConsole::ConsoleLog;

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (auto* text = t.Get()) text->SetText(s);
}
void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (auto* obj = o.Get()) obj->SetActive(active);
}
void SetIcon(const engine::Ref<engine::Image>& i, const Missions::RewardInfo& reward) {
  if (auto* image = i.Get()) {
    image->SetSprite(reward.Icon);
    image->SetColor(reward.Color);
  }
}
}  // namespace

// A progress of 0.125 is 12.5 and rounds to 12%, while 0.375 is 37.5 and rounds to 38%. NaN and
// infinity show as 0%, since converting them to an integer is undefined. Values above 1 are not
// clamped.
std::string PercentText(float progress) {
  double percent = std::nearbyint(static_cast<double>(progress) * 100.0);  // half to even
  if (!std::isfinite(percent)) percent = 0;
  return engine::Format("{0}%", static_cast<long long>(percent));
}

// Counts from localNow to the midnight that ends date. For a date on the 5th and a clock at
// 21:58:30 that day, 7290 seconds remain, giving 2 hours, 1 minute and 30 seconds. Whole days are
// dropped by the % 24.
std::string NextInText(const engine::DateTime& date, const engine::DateTime& localNow) {
  engine::DateTime nextMidnight = date.Date().AddDays(1);
  int64_t ms = nextMidnight.Milliseconds() - localNow.Milliseconds();
  long long totalSeconds = ms / 1000;  // toward zero, as a time span's parts are
  int hours = static_cast<int>(totalSeconds / 3600 % 24);
  int minutes = static_cast<int>(totalSeconds / 60 % 60);
  int seconds = static_cast<int>(totalSeconds % 60);
  return engine::Format("Próximo desafio em {0,0:00}:{1,0:00}:{2,0:00}", hours, minutes, seconds);
}

// ---- one row

void UIGenericDailyMissionPresenter::Start() { _date = Services::GetWebTimeService::Get(); }

void UIGenericDailyMissionPresenter::Update() { UpdateCountdown(); }

// _date is read once in Start, so the target midnight stays fixed while the clock moves.
void UIGenericDailyMissionPresenter::UpdateCountdown() { SetText(NextIn, NextInText(_date, engine::Clock::Now())); }

void UIGenericDailyMissionPresenter::ParseSavedData(std::shared_ptr<Dailies::Daily> daily, const SavedDailyData& record,
                                                    UIDailyMissionPresenter& presenter) {
  _daily = std::move(daily);
  _presenter = &presenter;
  engine::Log::Info("[DailyPresenter] Awaiting Translation...");
  StartRoutine(Fill(record));
}

// Polls until the description is ready, then fills the row. The record is taken by value because
// the routine can outlive the call that started it, and a reference could dangle after the first
// wait.
engine::Routine UIGenericDailyMissionPresenter::Fill(SavedDailyData record) {
  while (!CheckDailyTranslatedDescription()) co_await engine::WaitForSecondsRealtime{0.016f};
  try {
    engine::Log::Info("[DailyPresenter] Translated! " + _daily->ShortDescription());
    SetText(Title, _daily->ShortDescription());
    SetText(CollectTitle, _daily->ShortDescription());
    _rewardInfo = _daily->Reward();
    ShowProgress();
    SetIcon(RewardImage, _rewardInfo);
    SetIcon(CollectRewardImage, _rewardInfo);
    SetText(RewardAmount, std::to_string(_rewardInfo.RewardValue));
    SetText(CollectRewardAmount, std::to_string(_rewardInfo.RewardValue));
    // Either sign is enough: full progress or the saved flag. Completed is also set on the tracker
    // because SaveableRecord reads it from there.
    if (_daily->Progress() >= 1.f || record.Completed) {
      _completed = true;
      _daily->Completed = true;
      ShowCollectState();
    }
    // This comes after the completed case so that the collected state replaces the collect state
    // for a row already paid.
    if (record.Rewarded) {
      _rewarded = true;
      _daily->Rewarded = true;
      ShowCollectedState();
      UiSfxTrigger = nullptr;
    }
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("[DailyPresenter] ") + e.what());
  }
}

void UIGenericDailyMissionPresenter::ShowProgress() {
  if (!_daily) return;
  if (auto* bar = BarFillImage.Get()) bar->SetFillAmount(_daily->Progress());
  SetText(Counter, PercentText(_daily->Progress()));
}

void UIGenericDailyMissionPresenter::ShowCollectState() {
  SetActive(Complete, false);
  SetActive(Incomplete, false);
  SetActive(Collect, true);
}

void UIGenericDailyMissionPresenter::ShowCollectedState() {
  SetActive(Collect, false);
  SetActive(Incomplete, false);
  SetActive(Complete, true);
}

// Sets the row's own flag, which is what CollectReward checks, and leaves the tracker and its
// progress alone.
void UIGenericDailyMissionPresenter::ForceComplete() {
  _completed = true;
  ShowCollectState();
}

void UIGenericDailyMissionPresenter::ResolveUiSfxTrigger() {
  if (_rewarded) return;
  if (auto* sfx = UiSfxTrigger.Get()) sfx->SetPathAndTriggerUiSfx(IncompleteUiSfxPath);
}

// Pays at most once per row: it needs _completed and a tracker, and _rewarded blocks repeats. XP
// goes through the level service, whose new totals are then copied to the save record.
void UIGenericDailyMissionPresenter::CollectReward() {
  if (!_completed || _rewarded || !_daily) return;
  if (auto* image = FlashImage.Get()) {
    engine::Tweens::Complete(*image);
    engine::Tweens::ColorTo(*image, _rewardInfo.Color, 0.18f)
        .SetEase(engine::Ease::OutCirc)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  // Marked first: a failure while paying or saving never leaves a second payment open.
  _rewarded = true;
  _daily->Rewarded = true;
  ShowCollectedState();
  auto* saves = Services::SaveService();
  int value = _rewardInfo.RewardValue;
  switch (_rewardInfo.Type) {
    case Missions::RewardType::Experience: {
      Systems::PlayerLevelSystem* levels = nullptr;
      if (taJect::Container::TryResolvePermanent(levels)) {
        levels->AddXp(value);
        if (saves) {
          saves->Data.CurrentLevel = levels->CurrentLevel();
          saves->Data.CurrentXpOnThisLevel = levels->CurrentXpOnThisLevel();
          saves->Data.CurrentXpAmount = levels->CurrentXpAmount();
          saves->Data.XpToNextLevel = levels->XpToNextLevel();
        }
      } else {
        ConsoleLog::Log("[DailyPresenter] no player level service; the XP was not paid", ConsoleLog::LogType::Error);
      }
      break;
    }
    case Missions::RewardType::HardCurrency:
      // Hard currency is added to the record alone; soft currency goes to both the record and the
      // wallet.
      if (saves) saves->Data.HardCurrency += value;
      break;
    case Missions::RewardType::SoftCurrency: {
      if (saves) saves->Data.SoftCurrency += value;
      Code::GlobalControllers::PlayerWallet* wallet = nullptr;
      if (taJect::Container::TryResolvePermanent(wallet))
        wallet->OperatePlayerCurrency(Code::GlobalControllers::PlayerWallet::WalletOperation::Add, value);
      break;
    }
    case Missions::RewardType::Item:
      break;
  }
  if (auto* sfx = UiSfxTrigger.Get()) sfx->SetPathAndTriggerUiSfx(CompletedUiSfxPath);
  // This save stores the payment; the panel's Save then writes the Rewarded flag into SavedDailies
  // and saves again.
  if (saves) saves->Save();
  if (auto* panel = _presenter.Get()) panel->Save();
  Code::Services::ServicesController* services = nullptr;
  if (taJect::Container::TryResolvePermanent(services)) services->ReloadServices();
}

// ---- the money row

void UIDailyMissionGetMoneyPresenter::Start() { UIGenericDailyMissionPresenter::Start(); }

void UIDailyMissionGetMoneyPresenter::Update() {
  UpdateCountdown();
  if (!_daily || !CheckDailyTranslatedDescription()) return;
  ShowProgress();
  // The _completed test lets ShowCollectState run once; without it a paid row would go back to
  // offering its reward.
  if (_daily->Progress() >= 1.f && !_completed) {
    _completed = true;
    _daily->Completed = true;
    ShowCollectState();
  }
}

// ---- the ad row

void UIDailyMissionShowAdPresenter::Start() {
  UIGenericDailyMissionPresenter::Start();
  if (auto* bus = Signals::SceneBus()) {
    // The handler captures this, so a weak flag guards it against signals that arrive after the
    // row is gone.
    std::weak_ptr<bool> weak = _alive;
    bus->Listen<Signals::Ads::AdWatchedSignal>([this, weak] {
      if (auto a = weak.lock(); a && *a) OnAdWatched();
    });
  }
}

// Only asks for the ad. Progress moves later, when AdWatchedSignal reaches OnAdWatched.
void UIDailyMissionShowAdPresenter::ShowAd() {
  if (_completed || _rewarded) return;
  Signals::TriggerOnBus<Signals::Ads::ShowAdSignal>();
}

void UIDailyMissionShowAdPresenter::OnAdWatched() {
  auto* ads = dynamic_cast<Dailies::WatchAdsDaily*>(_daily.get());
  if (!ads) return;
  ads->OnAdWatched();
  if (auto* panel = _presenter.Get()) panel->Save();
}

void UIDailyMissionShowAdPresenter::Update() {
  UpdateCountdown();
  if (!_daily || !CheckDailyTranslatedDescription()) return;
  ShowProgress();
  if (_daily->Progress() >= 1.f && !_completed) _completed = true;
}

// ---- the panel

void UIDailyMissionPresenter::Start() {
  auto* saves = Services::SaveService();
  if (!saves) {
    ConsoleLog::Log("[UIDailyMissionPresenter] no save record; no dailies", ConsoleLog::LogType::Error);
    return;
  }
  auto& data = saves->Data;
  // New challenges are drawn when the list is missing or empty, when the save has no time stamp,
  // or when the stamp is from an earlier day: a save on day 40 opened on day 41 is redrawn.
  if (!data.SavedDailies || data.SavedDailies->empty()) {
    ConsoleLog::Log("[UIDailyMissionPresenter] Player has no dailies! Get new ones and save them");
    GetNewDailies();
  } else {
    engine::DateTime web = Services::GetWebTimeService::Get();
    auto savedAt = data.SavedAt();
    if (!savedAt) {
      ConsoleLog::Log("[UIDailyMissionPresenter] The save has no time stamp; dailies for a new day");
      GetNewDailies();
    } else {
      engine::DateTime stamp = Code::MainMenu::ToDateTime(*savedAt);
      // A stamp later than the web date (a save after midnight) keeps today's challenges.
      if (stamp.DayOfYear() != web.DayOfYear() && stamp < web) {
        ConsoleLog::Log("[UIDailyMissionPresenter] Dailies have changed due to new day!");
        GetNewDailies();
      }
    }
  }
  // data refers to the live record, so a list just written by GetNewDailies is the one read here.
  // Nothing called in this loop may replace SavedDailies, since that would invalidate the
  // iteration.
  for (const auto& text : *data.SavedDailies) {
    try {
      ParseSavedDailies(SavedDailyData::FromJson(text));
    } catch (const std::exception& e) {
      ConsoleLog::Log(std::string("[UIDailyMissionPresenter] skipped a saved daily that does not read: ") + e.what(),
                      ConsoleLog::LogType::Error);
    }
  }
  if (auto* console = taConsole::TaConsole::Instance()) {
    console->SubscribeMethod("getNewDailies", *this, [this] { GetNewDailies(); });
    console->SubscribeMethod("completeDailies", *this, [this] { CompleteDailies(); });
  }
}

void UIDailyMissionPresenter::GetNewDailies() {
  // Dropping the old trackers releases their wallet subscriptions.
  _currentDailies.clear();
  // Rows share ownership of the trackers, so they are destroyed as well. Going from last to first
  // keeps the remaining indices valid.
  if (auto* parent = _presenterParent.Get()) {
    auto& t = parent->GetTransform();
    for (int i = t.ChildCount() - 1; i >= 0; --i) engine::Destroy(t.GetChild(i).GetSceneObject());
  }
  _presenters.clear();
  // Seeding with the day makes repeated draws on one day give the same three ids.
  engine::Random::InitState(static_cast<uint32_t>(Dailies::WebDayOfYear()));
  std::vector<std::string> names(std::begin(Dailies::kDailyTypeNames), std::end(Dailies::kDailyTypeNames));
  for (int i = 0; i < 3; ++i) {
    int index = engine::Random::Range(0, static_cast<int>(names.size()));
    std::string id = names[index];
    // Erasing a drawn name rules out duplicates: if Range gives 2 twice, the second draw takes
    // what was entry 3.
    names.erase(names.begin() + index);
    // Each name in the table needs a tracker, because SaveableRecords dereferences these pointers.
    _currentDailies.push_back(std::shared_ptr<Dailies::Daily>(Dailies::GetDailyFromId::Get(id)));
  }
  if (auto* saves = Services::SaveService()) {
    saves->Data.SavedDailies = Dailies::SaveableRecords(_currentDailies, std::nullopt);
    saves->Save();
  }
}

void UIDailyMissionPresenter::ParseSavedDailies(const SavedDailyData& record) {
  std::shared_ptr<Dailies::Daily> tracker;
  // Reuses the tracker if GetNewDailies has just made it; otherwise one is created from the id and
  // kept for later saves.
  for (auto& d : _currentDailies)
    if (d->Id() == record.DailyId) tracker = d;
  if (!tracker) {
    tracker = Dailies::GetDailyFromId::Get(record.DailyId);
    if (!tracker) {
      ConsoleLog::Log("[UIDailyMissionPresenter] skipped a saved daily with the unknown id \"" + record.DailyId + "\"",
                      ConsoleLog::LogType::Error);
      return;
    }
    _currentDailies.push_back(tracker);
  }
  // A failure here is logged but the row is still built, unlike in DailyTrackerSystem, which drops
  // such a record.
  try {
    tracker->ParseSaveableData(record);
  } catch (const std::exception& e) {
    ConsoleLog::Log("[UIDailyMissionPresenter] the saved " + record.DailyId + " does not read: " + e.what(),
                    ConsoleLog::LogType::Error);
  }
  const std::string& prefab = record.DailyId == "WatchAds"   ? _adsDailyMissionPresenter
                              : record.DailyId == "GetMoney" ? _moneyDailyMissionPresenter
                                                             : _genericDailyMissionPresenter;
  auto* row = engine::Instantiate(prefab, _presenterParent ? &_presenterParent->GetTransform() : nullptr);
  // Money and ad rows derive from the generic presenter, so one lookup by base type serves the
  // three templates.
  auto* presenter = row ? row->GetComponent<UIGenericDailyMissionPresenter>() : nullptr;
  if (!presenter) {
    ConsoleLog::Log("[UIDailyMissionPresenter] the row template \"" + prefab + "\" has no row", ConsoleLog::LogType::Error);
    return;
  }
  row->SetName(record.DailyId);
  presenter->ParseSavedData(tracker, record, *this);
  _presenters.push_back(presenter);
}

void UIDailyMissionPresenter::CompleteDailies() {
  for (auto& p : _presenters)
    if (auto* row = p.Get()) row->ForceComplete();
}

// Rewrites the whole list from _currentDailies, so a tracker missing there is lost from the
// record. Without a save service it throws, leaving the failure to the caller.
void UIDailyMissionPresenter::Save() {
  auto* saves = Services::SaveService();
  if (!saves) throw std::runtime_error("no save service");
  saves->Data.SavedDailies = Dailies::SaveableRecords(_currentDailies, std::to_string(Dailies::WebDayOfYear()));
  saves->Save();
}

}  // namespace Game::Presenters

// The hub's daily challenges panel. At start it makes sure the save record holds
// today's three challenges (a new draw when there are none, or on the first start of a
// new web day), then builds one row per saved record under _presenterParent: title,
// bar, percentage, reward, a countdown to the next day, and Collect once the challenge
// is done. Collecting pays the reward (money, diamonds or player XP) once.
//
// The draw is fixed by the web date's day of the year: every player gets the same
// three ids, in the same order, on the same day. Rows are made from three prefabs
// (names set where the panel is built): the generic row, the ad row and the money row.
// Console: "getNewDailies" (a new draw), "completeDailies" (every row collectable).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "city/dailies/Daily.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
class Transform;
class SceneObject;
}  // namespace engine
namespace Game::Audio {
class UISfxTrigger;
}

namespace Game::Presenters {

class UIDailyMissionPresenter;

// The text of the countdown from now (device local time) to the midnight after date.
std::string NextInText(const engine::DateTime& date, const engine::DateTime& localNow);
// "{0}%" of progress x 100, rounded half to even.
std::string PercentText(float progress);

class UIGenericDailyMissionPresenter : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Incomplete;
  engine::Ref<engine::Image> BarFillImage;
  std::string IncompleteUiSfxPath;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::Text> RewardAmount;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Counter;
  engine::Ref<engine::SceneObject> Collect;
  engine::Ref<engine::Text> CollectTitle;
  engine::Ref<engine::Image> CollectRewardImage;
  engine::Ref<engine::Text> CollectRewardAmount;
  engine::Ref<engine::SceneObject> Complete;
  engine::Ref<engine::Text> NextIn;
  std::string CompletedUiSfxPath;
  engine::Ref<Audio::UISfxTrigger> UiSfxTrigger;
  engine::Ref<engine::Image> FlashImage;  // the row's own image, flashed on collection

  // Fills the row from its tracker once the description is there (checked every 16 ms).
  void ParseSavedData(std::shared_ptr<Dailies::Daily> daily, const Dailies::SavedDailyData& record,
                      UIDailyMissionPresenter& presenter);
  // The Collect button: pays once, only from the collect state.
  void CollectReward();
  // Pressing an unfinished row plays its sound.
  void ResolveUiSfxTrigger();
  // Collect state at once (console); the tracker's Completed is left as it is.
  void ForceComplete();
  bool CheckDailyTranslatedDescription() const { return _daily && !_daily->ShortDescription().empty(); }

  void Start() override;
  void Update() override;

  bool IsCompleted() const { return _completed; }
  bool IsRewarded() const { return _rewarded; }
  const Dailies::Daily* Tracker() const { return _daily.get(); }

 protected:
  void ShowProgress();
  void ShowCollectState();
  void ShowCollectedState();
  void UpdateCountdown();

  std::shared_ptr<Dailies::Daily> _daily;
  Missions::RewardInfo _rewardInfo;
  bool _completed = false;
  bool _rewarded = false;
  engine::Ref<UIDailyMissionPresenter> _presenter;
  engine::DateTime _date;

 private:
  engine::Routine Fill(Dailies::SavedDailyData record);
};

// The "GetMoney" row: follows the wallet while the hub is open.
class UIDailyMissionGetMoneyPresenter : public UIGenericDailyMissionPresenter {
 public:
  void Start() override;
  void Update() override;
};

// The "WatchAds" row: its button asks for a rewarded ad; every ad watched counts.
class UIDailyMissionShowAdPresenter : public UIGenericDailyMissionPresenter {
 public:
  engine::Ref<engine::SceneObject> AdButton;

  void ShowAd();
  void OnAdWatched();
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

 public:
  void OnDestroy() override { *_alive = false; }
};

class UIDailyMissionPresenter : public engine::Component {
 public:
  std::string _genericDailyMissionPresenter;  // prefab names of the three row templates
  std::string _adsDailyMissionPresenter;
  std::string _moneyDailyMissionPresenter;
  engine::Ref<engine::SceneObject> _presenterParent;  // the rows go under it

  void Start() override;
  // Today's draw of three challenges into the save record (no rows).
  void GetNewDailies();
  void ParseSavedDailies(const Dailies::SavedDailyData& record);
  void CompleteDailies();
  // One record per tracker, stamped with today, into the save record; then saved.
  void Save();

  const std::vector<std::shared_ptr<Dailies::Daily>>& CurrentDailies() const { return _currentDailies; }
  const std::vector<engine::Ref<UIGenericDailyMissionPresenter>>& Presenters() const { return _presenters; }

 private:
  std::vector<std::shared_ptr<Dailies::Daily>> _currentDailies;
  std::vector<engine::Ref<UIGenericDailyMissionPresenter>> _presenters;
};

}  // namespace Game::Presenters

// Starts the ads service and keeps today's ad counter (AdsRewardInfo, bound
// permanently). It lives for the whole run and, after every scene load, listens to
// AdWatchedSignal on the bus bound then (once per bus, however often a scene loads
// additively). The third ad of a day sets "AdsRewarded" and raises AdsRewardedSignal
// once; the counter starts again on another day of the month (at start against the
// web time, while running against the device clock) or by the "resetAds" command.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "framework/online/AdsRewardInfo.h"

namespace Game::Ads {

class AdControllerEntity : public engine::Component {
 public:
  std::string _androidGameId = "ridecity-desktop";
  std::string _iOSGameId = "ridecity-ios";
  bool _testMode = true;

  const std::shared_ptr<AdsRewardInfo>& RewardInfo() const { return _adsRewardInfo; }
  const std::string& GameId() const { return _gameId; }

  void OnAdWatched();
  void ResetAds();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ResetCounter();
  void ListenOnCurrentBus();

  std::string _gameId;
  std::shared_ptr<AdsRewardInfo> _adsRewardInfo;
  int _sceneLoadedId = 0;
  bool _enabledOnce = false;
};

}  // namespace Game::Ads
